// The strict reader itself: what it must refuse, and every prefix of a valid
// text (none of which is a whole value, but for the bare numbers).
#include "json_check.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonCheck, RefusesWhatIsNotStrictJson) {
  const char *bad[] = {
      "NaN", "Infinity", "-Infinity", "[1,]", "{\"a\":1,}", "01", "-", "1.",
      ".5", "1e", "\"a\nb\"", "\"\\x41\"", "\"\\ud800\"", "\"\\udc00\"",
      "\"\xe9\"", "\"\xc0\x80\"", "{\"a\":1,\"a\":2}", "{} {}", "[1 2]",
      "{\"a\" 1}", "tru", "nul", "",
  };
  for (const char *t : bad) {
    JsonValue v;
    EXPECT_FALSE(json_parse(t, &v, nullptr)) << t;
  }
}

TEST(JsonCheck, ReadsValuesAndEveryPrefixFails) {
  const std::string text =
      " {\"file\": \"a\\\"\\u00e9\\n\", \"n\": [-2, 30.5, 1e3, true, false, null],"
      " \"o\": {\"\": {}}, \"e\": []} ";
  JsonValue v;
  std::string err;
  ASSERT_TRUE(json_parse(text, &v, &err)) << err;
  ASSERT_NE(v.get("file"), nullptr);
  std::string bytes;
  ASSERT_TRUE(json_latin1_bytes(v.get("file")->str, &bytes));
  EXPECT_EQ(bytes, "a\"\xe9\n");
  const JsonValue *n = v.get("n");
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(n->items.size(), 6u);
  EXPECT_EQ(n->items[0].num(), -2);
  EXPECT_EQ(n->items[1].num(), 30.5);
  EXPECT_EQ(n->items[2].num(), 1000);
  for (size_t len = 0; len + 1 < text.size(); len++) {
    JsonValue p;
    EXPECT_FALSE(json_parse(text.substr(0, len), &p, nullptr)) << len;
  }
}

}  // namespace
