/*
 * Checks that the text form of out_uint, out_str and out_begin, which the writer builds without
 * printf, matches byte for byte what snprintf writes for the same format and arguments. Formats,
 * strings and values come from tables, and printf is the reference for each pair. text_of runs one
 * writer call on an in-memory stream and returns its bytes. ifmon_json keeps its default of false
 * here, so every call takes the text path.
 */
#include "writer.h"

#include <gtest/gtest.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

// The formats under test come from tables: printf is the reference.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

namespace {

// What a writer call puts on a stream, in the text form.
template <typename F>
std::string text_of(F write) {
  char *out = nullptr;
  size_t size = 0;
  FILE *f = open_memstream(&out, &size);
  write(f);
  // The stream is closed before out and size are read, because open_memstream updates them only on
  // a flush or a close.
  fclose(f);
  std::string s(out, size);
  free(out);
  return s;
}

// Every value up to 65536, then each power of two from 2^17 to 2^31 with its two neighbours, so
// the digit count changes in both bases, then the top of the unsigned range.
std::vector<unsigned> some_values() {
  std::vector<unsigned> v;
  for (unsigned i = 0; i <= 65536; i++)
    v.push_back(i);
  for (unsigned b = 17; b < 32; b++)
    for (int d : {-1, 0, 1})
      v.push_back((1u << b) + (unsigned)d);
  v.push_back(0x20140);
  v.push_back(UINT_MAX - 1);
  v.push_back(UINT_MAX);
  return v;
}

// The text pieces are written without printf: each as printf writes its
// format, over the value range.
TEST(Writer, NumbersAsPrintf) {
  const char *const formats[] = {"%u", " cipher %u", " (%u MHz", " flags 0x%x)",
                                 "%x", " flags 0x%x) ", "what: #%u"};
  std::vector<unsigned> values = some_values();
  for (const char *fmt : formats) {
    for (unsigned v : values) {
      char want[64];
      snprintf(want, sizeof want, fmt, v);
      std::string got = text_of([&](FILE *f) { out_uint(f, "k", fmt, v); });
      ASSERT_EQ(got, want) << fmt << " " << v;
    }
  }
}

TEST(Writer, StringsAndLeadAsPrintf) {
  const char *const formats[] = {"%s", "%s ", " with %s", "link: %s", ": src %s"};
  const char *const strings[] = {"", "a", "00:1b:2c:d0:e1:ff", "channel switch announcement",
                                 "100%s%u"};
  for (const char *fmt : formats) {
    for (const char *s : strings) {
      char want[128];
      snprintf(want, sizeof want, fmt, s);
      EXPECT_EQ(text_of([&](FILE *f) { out_str(f, "k", fmt, s); }), want) << fmt;
    }
  }
  // The "%.19s" in out_begin's text keeps at most 19 bytes: the third entry is cut before its
  // year, and the empty and short ones are kept whole.
  const char *const whens[] = {"", "Tue Mar  5 14:07:09", "Tue Mar  5 14:07:09 2024\n",
                               "short"};
  for (const char *when : whens) {
    for (unsigned index : {0u, 7u, 65535u, 65536u, UINT_MAX}) {
      char want[128];
      snprintf(want, sizeof want, "%.19s %s: if# %u, ", when, "RTM_IFINFO", index);
      EXPECT_EQ(text_of([&](FILE *f) { out_begin(f, when, "RTM_IFINFO", index); }), want)
          << when << " " << index;
    }
  }
}

}  // namespace
