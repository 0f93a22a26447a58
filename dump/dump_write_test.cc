/*
 * Checks the dump writer's exact text by writing through a temporary file and reading it back
 * whole, and checks that a write to a full device is reported as -1.
 */
#include "dump_write.h"

#include <stdio.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// What write_eeprom_dump writes for the n words, read back from a temporary
// file.
std::string written(const uint16_t *words, size_t n) {
  FILE *f = tmpfile();
  if (f == nullptr) {
    ADD_FAILURE() << "tmpfile";
    return "";
  }
  EXPECT_EQ(0, write_eeprom_dump(f, words, n));
  rewind(f);
  std::string text;
  char buf[4096];
  for (size_t got; (got = fread(buf, 1, sizeof buf, f)) > 0;)
    text.append(buf, got);
  fclose(f);
  return text;
}

TEST(DumpWrite, LinesOfEightWordsAndTheClosingEmptyLine) {
  uint16_t words[16] = {0x0001, 0xabcd, 0, 0xffff, 0x0100, 0x1234, 0x00ff, 0x8000,
                        9, 10, 11, 12, 13, 14, 15, 16};
  EXPECT_EQ("0000: 0001 abcd 0000 ffff 0100 1234 00ff 8000\n"
            "0008: 0009 000a 000b 000c 000d 000e 000f 0010\n"
            "\n",
            written(words, 16));
}

TEST(DumpWrite, ACompleteDumpIs2048LinesAnd94209Bytes) {
  static uint16_t words[DUMP_WORDS];
  std::string text = written(words, DUMP_WORDS);
  // Each line is 6 bytes of index and colon plus eight words of 4 digits and a separator, 46
  // bytes; 2048 lines make 94208, and the closing newline makes 94209.
  EXPECT_EQ(94209u, text.size());
  // The last 47 bytes are the final line, whose index 0x3ff8 is 16384 - 8, and the empty line.
  EXPECT_EQ("3ff8: 0000 0000 0000 0000 0000 0000 0000 0000\n\n",
            text.substr(text.size() - 47));
}

TEST(DumpWrite, AFullDiskIsReported) {
  // Writes to /dev/full fail, but stdio holds the eight words in its buffer, so the error shows
  // only at the flush inside write_eeprom_dump.
  FILE *f = fopen("/dev/full", "w");
  if (f == nullptr)
    GTEST_SKIP() << "no /dev/full";
  uint16_t words[8] = {0};
  EXPECT_EQ(-1, write_eeprom_dump(f, words, 8));
  fclose(f);
}

}  // namespace
