// XML text: every byte against the rule written out by hand, and a whole
// hostile name parsed back by the entities' meaning.
#include "xml_text.h"

#include <stdio.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text_of(uint8_t b) {
  char out[XML_CHAR_MAX];
  // XML_CHAR_MAX bytes is the longest text xml_char writes for one byte.
  return std::string(out, xml_char(out, b));
}

TEST(XmlText, EveryByte) {
  for (int b = 0; b < 256; b++) {
    std::string want;
    char ref[16];
    if (b == '&')
      want = "&amp;";
    else if (b == '<')
      want = "&lt;";
    else if (b == '>')
      want = "&gt;";
    else if (b == '"')
      want = "&quot;";
    else if (b == '\'')
      want = "&apos;";
    else if (b >= 32 && b <= 126)
      want = std::string(1, (char)b);
    else if (b == 9 || b == 10 || b == 13 || b >= 127)
      want = (snprintf(ref, sizeof ref, "&#x%x;", b), ref);
    else
      want = (snprintf(ref, sizeof ref, "&#x24%02x;", b), ref);
    EXPECT_EQ(want, text_of((uint8_t)b)) << b;
    // Every expected text fits in XML_CHAR_MAX bytes.
    EXPECT_LE(want.size(), (size_t)XML_CHAR_MAX);
  }
}

TEST(XmlText, WholeText) {
  const struct {
    const char *in;
    const char *out;
  } cases[] = {
      {"", ""},
      {"samples/dual-closed.dump", "samples/dual-closed.dump"},
      {"a\"/><script>x</script>", "a&quot;/&gt;&lt;script&gt;x&lt;/script&gt;"},
      {"]]>&amp;", "]]&gt;&amp;amp;"},
      {"x\ny\033[2J\xff", "x&#xa;y&#x241b;[2J&#xff;"},
  };
  for (const auto &c : cases) {
    char buf[256] = {};
    // Giving fmemopen one byte less than the zeroed buf leaves a NUL at the end, so STREQ can read
    // buf.
    FILE *f = fmemopen(buf, sizeof buf - 1, "w");
    ASSERT_NE(nullptr, f);
    xml_write_text(f, c.in);
    fclose(f);
    EXPECT_STREQ(c.out, buf) << c.in;
  }
  // Longer than the writer's buffer: the pieces join up.
  std::string amps(1000, '&'), want;
  for (int i = 0; i < 1000; i++)
    want += "&amp;";
  char *big = nullptr;
  size_t size = 0;
  // The 5000 bytes of output exceed the 256-byte buf, so this text goes to a growing memory
  // stream.
  FILE *f = open_memstream(&big, &size);
  ASSERT_NE(nullptr, f);
  xml_write_text(f, amps.c_str());
  fclose(f);
  EXPECT_EQ(want, std::string(big, size));
  free(big);
}

}  // namespace
