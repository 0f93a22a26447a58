/*
 * Tests of JsonDoc that write each document onto a memory stream and check the bytes that stream
 * received. The helper document runs json_doc_begin, the caller's fill and json_doc_end, then
 * closes the stream before reading it. One test compares a whole document of every kind of value,
 * one writes 32- and 64-bit integers at their limits, and one parses back a document many times
 * the 512-byte buffer.
 */
#include "json_doc.h"

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

#include "json_check.h"

namespace {

// A document written by fill, as the stream received it.
template <typename Fill>
std::string document(Fill fill) {
  char *buf = nullptr;
  size_t len = 0;
  // open_memstream grows buf as the stream is written, but buf and len hold the final text only
  // after the stream is flushed or closed.
  FILE *f = open_memstream(&buf, &len);
  EXPECT_NE(f, nullptr);
  JsonDoc d;
  json_doc_begin(&d, f);
  fill(&d);
  json_doc_end(&d);
  // The close comes before buf is read so that the last bytes json_doc_end wrote reach buf and
  // len.
  fclose(f);
  std::string out(buf, len);
  free(buf);
  return out;
}

// Every kind of value, as member and as item, nested; the example of
// json_doc.h among them.
TEST(JsonDoc, WritesEveryKindOfValue) {
  std::string out = document([](JsonDoc *d) {
    json_doc_string(d, "file", "a \"b\"\n");
    json_doc_string(d, "decoder", nullptr);
    json_doc_open(d, "sum", '{');
    json_doc_uint(d, "stored", 7);
    json_doc_close(d);
    json_doc_open(d, "list", '[');
    json_doc_bool(d, nullptr, true);
    json_doc_null(d, nullptr);
    json_doc_int(d, nullptr, -3);
    json_doc_bytes(d, nullptr, "x\0y", 3);
    json_doc_json(d, nullptr, "2.5");
    json_doc_close(d);
    json_doc_open(d, "empty", '{');
    json_doc_close(d);
    json_doc_bool(d, "intact", false);
    json_doc_key(d, "own");
    // Room for four bytes is asked but only two are used; json_doc_put takes p + 2, so "12" alone
    // goes out.
    char *p = json_doc_room(d, 4);
    p[0] = '1';
    p[1] = '2';
    json_doc_put(d, p + 2);
    // json_doc_end closes both this array and the outer object, giving "]}" before the newline.
    json_doc_open(d, "open", '[');  // left open: the end closes it
    json_doc_uint(d, nullptr, 1);
  });
  EXPECT_EQ(out,
            "{\"file\":\"a \\\"b\\\"\\n\",\"decoder\":null,"
            "\"sum\":{\"stored\":7},"
            "\"list\":[true,null,-3,\"x\\u0000y\",2.5],\"empty\":{},"
            "\"intact\":false,\"own\":12,\"open\":[1]}\n");
}

// 4294967295 is the last value json_put_u64 writes through its 32-bit path; 4294967296 is the
// first that goes through snprintf. INT64_MIN is negated as 0u - (uint64_t)v, giving
// 9223372036854775808 without overflow.
TEST(JsonDoc, NumbersAtTheirEdges) {
  const struct {
    uint64_t u;
    const char *want;
  } us[] = {
      {0, "0"},
      {4294967295u, "4294967295"},
      {4294967296u, "4294967296"},
      {18446744073709551615u, "18446744073709551615"},
  };
  for (const auto &c : us)
    EXPECT_EQ(document([&](JsonDoc *d) { json_doc_uint(d, "v", c.u); }),
              std::string("{\"v\":") + c.want + "}\n");
  const struct {
    int64_t i;
    const char *want;
  } is[] = {
      {-1, "-1"},
      {INT64_MIN, "-9223372036854775808"},
      {INT64_MAX, "9223372036854775807"},
  };
  for (const auto &c : is)
    EXPECT_EQ(document([&](JsonDoc *d) { json_doc_int(d, "v", c.i); }),
              std::string("{\"v\":") + c.want + "}\n");
}

// A document many times the buffer: strings of every byte and values longer
// than the buffer come out whole and in order.
TEST(JsonDoc, DocumentsLongerThanTheBuffer) {
  std::string all;
  for (int b = 0; b < 256; b++)
    all += (char)b;
  // 1536 z's between quotes, three times the buffer, so json_doc_json must copy a value longer
  // than its buffer.
  std::string long_json = "\"" + std::string(3 * JSON_DOC_BUF, 'z') + "\"";
  std::string out = document([&](JsonDoc *d) {
    json_doc_open(d, "names", '[');
    for (int i = 0; i < 20; i++)
      json_doc_bytes(d, nullptr, all.data(), all.size());
    json_doc_close(d);
    json_doc_json(d, "long", long_json.c_str());
    json_doc_uint(d, "after", 9);
  });
  JsonValue v;
  std::string err, bytes;
  // The trailing newline is cut off before parsing and checked on its own.
  ASSERT_TRUE(json_parse(out.substr(0, out.size() - 1), &v, &err)) << err;
  EXPECT_EQ(out.back(), '\n');
  const JsonValue *names = v.get("names");
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->items.size(), 20u);
  for (const JsonValue &n : names->items) {
    ASSERT_TRUE(json_latin1_bytes(n.str, &bytes));
    EXPECT_EQ(bytes, all);
  }
  ASSERT_NE(v.get("long"), nullptr);
  EXPECT_EQ(v.get("long")->str, long_json.substr(1, long_json.size() - 2));
  ASSERT_NE(v.get("after"), nullptr);
  EXPECT_EQ(v.get("after")->number, "9");
}

}  // namespace
