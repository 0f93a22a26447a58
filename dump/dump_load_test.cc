#include "dump_load.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct Loaded {
  EepromImage img;
  std::string warnings;
};

// Loads text through the memory buffer entry, as a dump named "d", and
// returns the image and what the loader said on standard error.
Loaded load(const std::string &text) {
  Loaded r = {};
  testing::internal::CaptureStderr();
  load_eeprom_dump_buffer(reinterpret_cast<const uint8_t *>(text.data()),
                          text.size(), "d", &r.img);
  r.warnings = testing::internal::GetCapturedStderr();
  return r;
}

// The same through the stream entry, over a temporary regular file.
Loaded load_stream(const std::string &text) {
  Loaded r = {};
  FILE *f = tmpfile();
  if (f == nullptr) {
    ADD_FAILURE() << "tmpfile";
    return r;
  }
  EXPECT_EQ(text.size(), fwrite(text.data(), 1, text.size(), f));
  rewind(f);
  testing::internal::CaptureStderr();
  LoadResult res = load_eeprom_dump_stream(f, "d", &r.img);
  r.warnings = testing::internal::GetCapturedStderr();
  EXPECT_EQ(LOAD_OK, res.status);
  EXPECT_EQ(0, res.error);
  fclose(f);
  return r;
}

struct Word {
  size_t index;
  uint16_t value;
};

struct LoadCase {
  const char *name;
  std::string text;
  std::vector<Word> words;  // the nonzero words; every other word is zero
  const char *warnings;     // after "<program>: "; lines joined
};

const LoadCase kLoadCases[] = {
    {"one line", "0000: 0001 0002 0003 0004 0005 0006 0007 0008\n\n",
     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}}, ""},
    {"lines out of order, gap stays zero",
     "0010: 1111 0 0 0 0 0 0 2222\n0000: aaaa 0 0 0 0 0 0 bbbb\n\n",
     {{0, 0xaaaa}, {7, 0xbbbb}, {16, 0x1111}, {23, 0x2222}}, ""},
    {"a repeated index keeps the later line",
     "0008: 1 1 1 1 1 1 1 1\n0008: 0 0 0 0 0 0 0 9\n\n", {{15, 9}}, ""},
    {"the usage text's form", "0x0010: 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD\n",
     {{16, 0xdd}, {17, 0xdd}, {18, 0xdd}, {19, 0xdd}, {20, 0xdd}, {21, 0xdd},
      {22, 0xdd}, {23, 0xdd}},
     ""},
    {"values wider than 16 bits keep their low 16 bits",
     "0000: 12345 fffff 0 0 0 0 0 abcd1234\n", {{0, 0x2345}, {1, 0xffff}, {7, 0x1234}}, ""},
    {"a magnitude past 32 bits saturates to ffffffff, either sign; -ffffffff fits",
     "0000: 100000000 -100000000 -1ffffffff 123456789abc -ffffffff ffffffff -80000000 7\n",
     {{0, 0xffff}, {1, 0xffff}, {2, 0xffff}, {3, 0xffff}, {4, 0x0001}, {5, 0xffff}, {7, 7}},
     ""},
    {"an index of 2^32 or more is passed over like any beyond the image",
     "0000: 1 2 3 4 5 6 7 8\n100000000: aaaa bbbb 0 0 0 0 0 0\n"
     "-100000000: cccc 0 0 0 0 0 0 0\n0x10000000000000000: dddd 0 0 0 0 0 0 0\n",
     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}}, ""},
    {"an index not a multiple of 8, upper case, tabs",
     "0003:\tA B C D E F 10 11\n",
     {{3, 0xa}, {4, 0xb}, {5, 0xc}, {6, 0xd}, {7, 0xe}, {8, 0xf}, {9, 0x10}, {10, 0x11}}, ""},
    {"CRLF line ends, the lone CR line ends the dump",
     "0000: 1 2 3 4 5 6 7 8\r\n\r\n0008: 9 9 9 9 9 9 9 9\r\n",
     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}},
     "d: line 3: dump line after the end of the dump (the empty line 2) ignored\n"},
    {"an empty line ends the dump, the dump line after it is named",
     "0000: 1 0 0 0 0 0 0 0\n\n0008: 2 0 0 0 0 0 0 0\n", {{0, 1}},
     "d: line 3: dump line after the end of the dump (the empty line 2) ignored\n"},
    {"a blank line ends the dump, the dump line after it is named",
     "0000: 1 0 0 0 0 0 0 0\n \t \n0008: 2 0 0 0 0 0 0 0\n", {{0, 1}},
     "d: line 3: dump line after the end of the dump (the empty line 2) ignored\n"},
    {"after the end, only the first dump line is named, whatever its form",
     "0000: 1 0 0 0 0 0 0 0\n\n# note\n0008: 1 2 3\n\n"
     "0x0010: 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD\n0018: 1 1 1 1 1 1 1 1\n",
     {{0, 1}},
     "d: line 6: dump line after the end of the dump (the empty line 2) ignored\n"},
    {"after the end, a line beyond the image is named too",
     "\n3ff8: 0000 0000 0000 0000 0000 0000 0000 0000\n", {},
     "d: line 2: dump line after the end of the dump (the empty line 1) ignored\n"},
    {"an empty line followed by no dump line: nothing to say",
     "0000: 1 0 0 0 0 0 0 0\n\nhello\n0008: 1 2 3\n \n\n", {{0, 1}}, ""},
    {"a line starting with NUL ends the dump",
     "0000: 1 0 0 0 0 0 0 0\n\0\n0008: 2 0 0 0 0 0 0 0\n"s,
     {{0, 1}}, ""},
    {"a line starting with NUL ends the look past the end",
     "0000: 1 0 0 0 0 0 0 0\n\n\0\n0008: 2 0 0 0 0 0 0 0\n"s,
     {{0, 1}}, ""},
    {"an overlong line starting with NUL ends the dump",
     "0000: 1 0 0 0 0 0 0 0\n"s + std::string(2000, '\0') + "\n0008: 2 0 0 0 0 0 0 0\n",
     {{0, 1}}, ""},
    {"NULs to the end of the input, no newline",
     "0000: 1 0 0 0 0 0 0 0\n"s + std::string(40000, '\0'), {{0, 1}}, ""},
    {"an empty file", "", {}, ""},
    {"lines beyond the image are skipped, loading goes on",
     "1000: 1 1 1 1 1 1 1 1\n3ff8: 2 2 2 2 2 2 2 2\n0000: 3 0 0 0 0 0 0 0\n", {{0, 3}}, ""},
    {"a line running past the image stores the words that fit",
     "0ffc: 1 2 3 4 5 6 7 8\n", {{4092, 1}, {4093, 2}, {4094, 3}, {4095, 4}}, ""},
    {"a last line without its newline is stored",
     "0000: 1 0 0 0 0 0 0 0\n0008: 0 0 0 0 0 0 0 2", {{0, 1}, {15, 2}}, ""},
    {"too few values: skipped with a warning, no values left over",
     "0000: 1 2 3 4 5 6 7 8\n0008: 9 9 9\n0010: 0 0 0 0 0 0 0 5\n",
     {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {23, 5}},
     "d: line 2: not a dump line, skipped\n"},
    {"no index, no colon, a blank before the colon, garbage",
     "1 2 3 4 5 6 7 8\n0008 1 2 3 4 5 6 7 8\n0008 : 1 2 3 4 5 6 7 8\nhello\n0xg: 1 2 3 4 5 6 7 8\n",
     {},
     "d: line 1: not a dump line, skipped\nd: line 2: not a dump line, skipped\n"
     "d: line 3: not a dump line, skipped\nd: line 4: not a dump line, skipped\n"
     "d: line 5: not a dump line, skipped\n"},
    {"a line without newline that does not scan", "0000: 1 0 0 0 0 0 0 0\n0008: 1 2",
     {{0, 1}}, "d: line 2: not a dump line, skipped\n"},
    {"a malformed line beyond the image is skipped silently", "2000: zz\n", {}, ""},
    {"a NUL inside a line", "0000: 1 2\0 3 4 5 6 7 8\n0008: 7 0 0 0 0 0 0 0\n"s,
     {{8, 7}}, "d: line 1: not a dump line, skipped\n"},
};

class LoadTest : public testing::TestWithParam<LoadCase> {};

// Both entries, the buffer and the stream, load the same words and say the
// same.
TEST_P(LoadTest, StoresExactlyTheWordsOfItsLines) {
  const LoadCase &c = GetParam();
  std::vector<uint16_t> want(EEPROM_WORDS, 0);
  for (const Word &w : c.words)
    want[w.index] = w.value;
  for (Loaded (*entry)(const std::string &) : {load, load_stream}) {
    const char *how = entry == load ? "buffer" : "stream";
    Loaded r = entry(c.text);
    for (size_t i = 0; i < EEPROM_WORDS; i++)
      ASSERT_EQ(want[i], r.img.words[i]) << c.name << ", " << how << ": word " << i;
    // Each warning line starts with the program's name.
    std::string got;
    for (size_t start = 0; start < r.warnings.size();) {
      size_t end = r.warnings.find('\n', start);
      std::string line = r.warnings.substr(start, end - start);
      got += line.substr(line.find(": ") + 2) + "\n";
      start = end + 1;
    }
    EXPECT_EQ(c.warnings, got) << c.name << ", " << how;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadTest, testing::ValuesIn(kLoadCases));

TEST(Load, OverlongLineIsSkippedWithAWarning) {
  std::string longline = "0000: 1 1 1 1 1 1 1 1" + std::string(2000, ' ') + "\n";
  Loaded r = load(longline + "0008: 2 0 0 0 0 0 0 0\n");
  EXPECT_EQ(0, r.img.words[0]);
  EXPECT_EQ(2, r.img.words[8]);
  EXPECT_NE(std::string::npos,
            r.warnings.find("d: line 1: longer than 1023 bytes, skipped\n"));
  EXPECT_EQ(std::string::npos, r.warnings.find("line 2"));
}

// An overlong last line without its newline, in a file larger than one read
// of the loader: no piece of it is taken for a line of its own, wherever the
// reads happen to cut it (here, among other places, right before a piece that
// reads as a dump line, at every multiple of 4 KiB up to 36 KiB).
TEST(Load, NoPieceOfAnOverlongLastLineLoads) {
  const std::string first = "0000: 1 0 0 0 0 0 0 0\n";
  std::vector<size_t> pads;
  for (size_t pad = 1024; pad <= 40000; pad += 997)
    pads.push_back(pad);
  for (size_t k = 1; k <= 9; k++)
    pads.push_back(4096 * k - first.size());
  for (size_t pad : pads) {
    std::string text = first + std::string(pad, 'x') + "0008: 9 9 9 9 9 9 9 9";
    Loaded r = load_stream(text);
    EXPECT_EQ(1, r.img.words[0]) << pad;
    EXPECT_EQ(0, r.img.words[8]) << pad;
    EXPECT_NE(std::string::npos,
              r.warnings.find("d: line 2: longer than 1023 bytes, skipped\n"))
        << pad;
    EXPECT_EQ(std::string::npos, r.warnings.find("line 3")) << pad;
  }
}

TEST(Load, ALineOfExactlyTheBufferLoads) {
  // 1022 characters and the newline fill the buffer exactly.
  std::string line = "0000: 1 2 3 4 5 6 7 8";
  line += std::string(1022 - line.size(), ' ') + "\n";
  Loaded r = load(line + "0008: 9 0 0 0 0 0 0 0\n");
  EXPECT_EQ(8, r.img.words[7]);
  EXPECT_EQ(9, r.img.words[8]);
  EXPECT_EQ("", r.warnings);
}

// A complete dump as the fetch writes it: every word of the image comes back
// and nothing beyond it matters.
TEST(Load, CompleteDumpLoadsEveryWord) {
  std::string text;
  char buf[16];
  for (unsigned i = 0; i < 16384; i++) {
    if (i % 8 == 0) {
      snprintf(buf, sizeof buf, "%.4x: ", i);
      text += buf;
    }
    snprintf(buf, sizeof buf, "%.4x%s", (i * 40503u + 7) & 0xffff, i % 8 != 7 ? " " : "\n");
    text += buf;
  }
  text += "\n";
  ASSERT_EQ(94209u, text.size());
  Loaded r = load(text);
  for (unsigned i = 0; i < EEPROM_WORDS; i++)
    ASSERT_EQ((i * 40503u + 7) & 0xffff, r.img.words[i]) << i;
  EXPECT_EQ("", r.warnings);

  // Every prefix: the lines that are complete in it are loaded, nothing else
  // is disturbed, and nothing is read or written out of bounds. (Lines 0-7
  // of the dump suffice: the rest is the same shape.)
  std::string head = text.substr(0, 8 * 46);
  for (size_t len = 0; len <= head.size(); len++) {
    Loaded p = load(head.substr(0, len));
    size_t complete_lines = len / 46;
    for (unsigned i = 0; i < 8 * complete_lines; i++)
      ASSERT_EQ(r.img.words[i], p.img.words[i]) << "prefix " << len << " word " << i;
    for (unsigned i = 8 * (complete_lines + 1); i < EEPROM_WORDS; i++)
      ASSERT_EQ(0, p.img.words[i]) << "prefix " << len << " word " << i;
  }
}

// A device that gives NULs for ever: the first line starts with a NUL and
// ends the dump at once (the alarm ends a loader that would look on).
TEST(Load, AnEndlessStreamOfNulsEndsAtOnce) {
  FILE *f = fopen("/dev/zero", "r");
  if (f == nullptr)
    GTEST_SKIP() << "no /dev/zero";
  EepromImage img = {};
  img.words[5] = 0x5555;
  alarm(10);
  testing::internal::CaptureStderr();
  LoadResult r = load_eeprom_dump_stream(f, "zero", &img);
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  alarm(0);
  fclose(f);
  EXPECT_EQ(LOAD_OK, r.status);
  EXPECT_EQ(0x5555, img.words[5]);  // nothing stored
}

// A pipe may never end: after the empty line nothing more is looked at.
TEST(Load, APipeIsNotReadPastTheEnd) {
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  const char text[] = "0000: 1 0 0 0 0 0 0 0\n\n0008: 2 0 0 0 0 0 0 0\n";
  ASSERT_EQ((ssize_t)strlen(text), write(fds[1], text, strlen(text)));
  close(fds[1]);
  FILE *f = fdopen(fds[0], "r");
  ASSERT_NE(nullptr, f);
  EepromImage img = {};
  testing::internal::CaptureStderr();
  LoadResult r = load_eeprom_dump_stream(f, "p", &img);
  EXPECT_EQ("", testing::internal::GetCapturedStderr());
  fclose(f);
  EXPECT_EQ(LOAD_OK, r.status);
  EXPECT_EQ(1, img.words[0]);
  EXPECT_EQ(0, img.words[8]);
}

// The loader returns its failures; the caller reports them.
TEST(Load, FailuresAreReturned) {
  struct {
    const char *path;
    LoadStatus status;
    int error;
  } const cases[] = {
      {"/dev/null/d", LOAD_OPEN_FAILED, ENOTDIR},
      {"/", LOAD_READ_FAILED, EISDIR},
  };
  for (const auto &c : cases) {
    EepromImage img = {};
    testing::internal::CaptureStderr();
    LoadResult r = load_eeprom_dump(c.path, &img);
    EXPECT_EQ("", testing::internal::GetCapturedStderr()) << c.path;
    EXPECT_EQ(c.status, r.status) << c.path;
    EXPECT_EQ(c.error, r.error) << c.path;
  }
}

// A number whose magnitude does not fit in 32 bits converts as on the 32-bit
// target, whatever the host: to ffffffff, with either sign.
TEST(ScanLine, HugeNumbersConvertAsOnTheTarget) {
  struct Case {
    const char *line;
    int n;
    uint32_t items[3];
  } cases[] = {
      {"ffffffff: 0 1", 3, {0xffffffff, 0, 1}},
      {"100000000: 0 1", 3, {0xffffffff, 0, 1}},
      {"-100000000: 0 1", 3, {0xffffffff, 0, 1}},
      {"-ffffffff: -1 +1", 3, {1, 0xffffffff, 1}},
      {"0: 00000000ffffffff 000000100000000", 3, {0, 0xffffffff, 0xffffffff}},
      {"0: 0x123456789 -0X123456789", 3, {0, 0xffffffff, 0xffffffff}},
      {"0: 10000000000000000000000000000000000 -80000001", 3, {0, 0xffffffff, 0x7fffffff}},
      {"fffffffff0 1", 1, {0xffffffff}},
  };
  for (const Case &c : cases) {
    uint32_t got[9] = {0};
    EXPECT_EQ(c.n, dump_scan_line(c.line, &got[0], &got[1])) << c.line;
    for (int i = 0; i < c.n; i++)
      EXPECT_EQ(c.items[i], got[i]) << "[" << c.line << "] item " << i;
  }
}

// The loader's scanner against the C library's scan of the same format (with
// numbers that fit in 32 bits: past that a 64-bit host's library differs
// from the target's, see above).
TEST(ScanLine, AgreesWithSscanf) {
  const char *lines[] = {
      "0000: 1234 abcd 0000 ffff 0001 0002 0003 0004",
      "0x0010: 0xDD 0xdd 0XdD 0x0 0 00 000 0000",
      "  0008: 1 2 3 4 5 6 7 8",
      "0008:1 2 3 4 5 6 7 8",
      "0008:\t1\v2\f3\r4 5 6 7 8",
      "0008 : 1 2 3 4 5 6 7 8",
      "0008: 1 2 3",
      "0008: 1 2 3 4 5 6 7 8 9 10",
      "0008: 1 2 3 4 5 6 7 8junk",
      "0008: 1 2 3 4g 5 6 7 8",
      "-1: 2 3 4 5 6 7 8 9",
      "+5: -2 +3 4 5 6 7 8 9",
      "-0x10: 1 2 3 4 5 6 7 8",
      "10: 0x 5 6",
      "0x: 1",
      "0xg: 1",
      "x5: 1",
      "10:",
      "10: -",
      "10: + 5",
      "ffffffff: ffffffff 1 2 3 4 5 6 7",
      "",
      "   ",
      "zz",
      ":",
  };
  for (const char *line : lines) {
    uint32_t want[9] = {0}, got[9] = {0};
    int want_n = sscanf(line, "%x: %x %x %x %x %x %x %x %x\n", &want[0], &want[1],
                        &want[2], &want[3], &want[4], &want[5], &want[6],
                        &want[7], &want[8]);
    if (want_n < 0)
      want_n = 0;
    int got_n = dump_scan_line(line, &got[0], &got[1]);
    EXPECT_EQ(want_n, got_n) << "[" << line << "]";
    for (int i = 0; i < want_n && i < got_n; i++)
      EXPECT_EQ(want[i], got[i]) << "[" << line << "] item " << i;
  }
}

}  // namespace
