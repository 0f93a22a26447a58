/*
 * Tests of the json_out.h pieces. Each byte's escape is checked against a table, and every byte is
 * parsed back through a strict reader and Latin-1. Strings of lengths around json_write_string's
 * 64-byte pieces are checked whole, the integer and step writers at their edges, and JsonNest's
 * punctuation for nested objects and arrays.
 */
#include "json_out.h"

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include <gtest/gtest.h>

#include "json_check.h"

namespace {

std::string chars(const std::string &in) {
  // JSON_CHAR_MAX bytes per input byte is the most json_put_chars can write; the string is then
  // cut to the returned end.
  std::string out(in.size() * JSON_CHAR_MAX, '\0');
  char *end = json_put_chars(&out[0], (const uint8_t *)in.data(), in.size());
  out.resize((size_t)(end - &out[0]));
  return out;
}

TEST(JsonOut, EscapesAsDocumented) {
  const struct {
    std::string in, want;
  } cases[] = {
      {"plain name.dump", "plain name.dump"},
      {"q\"b\\s/", "q\\\"b\\\\s/"},
      {std::string("\b\f\n\r\t", 5), "\\b\\f\\n\\r\\t"},
      {std::string("\0\x01\x1f\x7f", 4), "\\u0000\\u0001\\u001f\\u007f"},
      {"\x80\xe9\xff", "\\u0080\\u00e9\\u00ff"},
      {"caf\xc3\xa9", "caf\\u00c3\\u00a9"},  // UTF-8 too: byte by byte
  };
  for (const auto &c : cases)
    EXPECT_EQ(chars(c.in), c.want);
}

TEST(JsonOut, EveryByteGivesStrictAsciiAndComesBack) {
  std::string all;
  for (int b = 0; b < 256; b++)
    all += (char)b;
  // Each byte alone, and all of them in one string, twice over (odd order).
  std::vector<std::string> inputs;
  for (int b = 0; b < 256; b++)
    inputs.push_back(std::string(1, (char)b));
  // All 256 bytes forward and then backward: one 512-byte string.
  inputs.push_back(all + std::string(all.rbegin(), all.rend()));
  for (const std::string &in : inputs) {
    std::string body = chars(in);
    for (char c : body)
      ASSERT_TRUE(c >= 0x20 && c < 0x7f) << (int)(unsigned char)in[0];
    JsonValue v;
    std::string err, bytes;
    ASSERT_TRUE(json_parse("\"" + body + "\"", &v, &err)) << err;
    ASSERT_TRUE(json_latin1_bytes(v.str, &bytes));
    ASSERT_EQ(bytes, in);
  }
}

TEST(JsonOut, WholeStringOfAnyLength) {
  // Lengths around the pieces it is escaped in.
  for (size_t n : {0u, 1u, 63u, 64u, 65u, 200u, 5000u}) {
    std::string in;
    for (size_t i = 0; i < n; i++)
      in += (char)(1 + i * 7 % 255);  // no NUL: it ends the string
    char *buf = nullptr;
    size_t len = 0;
    FILE *f = open_memstream(&buf, &len);
    ASSERT_NE(f, nullptr);
    json_write_string(f, in.c_str());
    fclose(f);
    std::string out(buf, len);
    free(buf);
    JsonValue v;
    std::string err, bytes;
    ASSERT_TRUE(json_parse(out, &v, &err)) << n << " " << err;
    ASSERT_EQ(v.kind, JsonValue::STRING);
    ASSERT_TRUE(json_latin1_bytes(v.str, &bytes));
    EXPECT_EQ(bytes, in) << n;
  }
}

std::string put(char *(*fn)(char *, int32_t, unsigned), int32_t c, unsigned s) {
  char buf[32];
  return std::string(buf, fn(buf, c, s));
}

TEST(JsonOut, Numbers) {
  char buf[32];
  EXPECT_EQ(std::string(buf, json_put_uint(buf, 4294967294u)), "4294967294");
  EXPECT_EQ(std::string(buf, json_put_int(buf, -2)), "-2");
  EXPECT_EQ(std::string(buf, json_put_int(buf, 0)), "0");
  EXPECT_EQ(std::string(buf, json_put_int(buf, INT32_MIN)), "-2147483648");
  EXPECT_EQ(std::string(buf, json_put_int(buf, INT32_MAX)), "2147483647");

  // put_fixed2 gives "30.00" and one trailing zero is dropped, leaving "30.0"; for "15.75" the
  // last digit is 5, so nothing goes.
  EXPECT_EQ(put(json_put_steps, 60, 2), "30.0");
  EXPECT_EQ(put(json_put_steps, -5, 2), "-2.5");
  EXPECT_EQ(put(json_put_steps, 63, 4), "15.75");
  EXPECT_EQ(put(json_put_steps, -1, 4), "-0.25");
  // "0.00" loses only its last zero, so one digit stays after the point.
  EXPECT_EQ(put(json_put_steps, 0, 4), "0.0");
}

TEST(JsonOut, StepsAreStrictNumbersOfTheExactValue) {
  // Halves and quarters are exact in a double, so each parsed value must equal count / steps
  // exactly, for every count in the range and both step sizes.
  for (int32_t count = -32768; count <= 65535; count++)
    for (unsigned steps : {2u, 4u}) {
      std::string text = put(json_put_steps, count, steps);
      JsonValue v;
      std::string err;
      ASSERT_TRUE(json_parse(text, &v, &err)) << text << " " << err;
      ASSERT_EQ(v.kind, JsonValue::NUMBER);
      ASSERT_EQ(v.num(), (double)count / steps) << text;
    }
}

// The structure: commas between members and items only, keys in objects
// only, nesting closed in order, and the example of json_out.h.
TEST(JsonOut, NestWritesTheStructure) {
  JsonNest n = {};
  char buf[256];
  char *p = buf;
  p = json_open(&n, p, nullptr, '{');
  p = json_key(&n, p, "file");
  p = json_put_uint(p, 3);
  p = json_open(&n, p, "list", '[');
  p = json_key(&n, p, nullptr);
  p = json_put_uint(p, 1);
  p = json_close(&n, p);
  p = json_open(&n, p, "empty", '[');
  p = json_close(&n, p);
  p = json_open(&n, p, "objs", '[');
  for (int i = 0; i < 2; i++) {
    p = json_open(&n, p, nullptr, '{');
    // With len 1, only the first byte of "a.b" is written as the key.
    p = json_key_n(&n, p, "a.b", 1);  // a key's first len bytes
    p = json_put_int(p, -i);
    p = json_close(&n, p);
  }
  p = json_close(&n, p);
  p = json_open(&n, p, "o", '{');
  p = json_close(&n, p);
  p = json_close(&n, p);
  // At depth 0 json_close writes nothing, so this extra close leaves the text unchanged.
  p = json_close(&n, p);  // nothing open: nothing written
  EXPECT_EQ(std::string(buf, p),
            "{\"file\":3,\"list\":[1],\"empty\":[],"
            "\"objs\":[{\"a\":0},{\"a\":-1}],\"o\":{}}");
  EXPECT_EQ(n.depth, 0);
}

}  // namespace
