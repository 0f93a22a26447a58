/*
 * Checks write_eeprom_dump against the exact text it writes: an index and eight four-digit hex
 * words per line, then one empty line. A stream that cannot take the data gives -1.
 */
#include "dump_write.h"

#include <stdio.h>

#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

TEST(DumpWrite, LinesOfEightWordsAndTheClosingEmptyLine) {
  TempDir dir;
  std::string path = dir.path() + "/d";
  uint16_t words[16] = {0x0001, 0xabcd, 0, 0xffff, 0x0100, 0x1234, 0x00ff, 0x8000,
                        9, 10, 11, 12, 13, 14, 15, 16};
  FILE *f = fopen(path.c_str(), "w");
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(0, write_eeprom_dump(f, words, 16));
  fclose(f);
  EXPECT_EQ("0000: 0001 abcd 0000 ffff 0100 1234 00ff 8000\n"
            "0008: 0009 000a 000b 000c 000d 000e 000f 0010\n"
            "\n",
            read_file(path));
}

TEST(DumpWrite, ACompleteDumpIs2048LinesAnd94209Bytes) {
  TempDir dir;
  std::string path = dir.path() + "/d";
  static uint16_t words[DUMP_WORDS];
  FILE *f = fopen(path.c_str(), "w");
  ASSERT_NE(nullptr, f);
  EXPECT_EQ(0, write_eeprom_dump(f, words, DUMP_WORDS));
  fclose(f);
  std::string text = read_file(path);
  // Each line is 46 bytes: six for "iiii: ", 39 for eight words with seven spaces, and one
  // newline. 2048 lines make 94208 bytes, plus one for the closing empty line.
  EXPECT_EQ(94209u, text.size());
  EXPECT_EQ("3ff8: 0000 0000 0000 0000 0000 0000 0000 0000\n\n",
            text.substr(text.size() - 47));
}

TEST(DumpWrite, AFullDiskIsReported) {
  // Writes to /dev/full fail for lack of space, so the result must be -1. The test is skipped
  // where the device is missing.
  FILE *f = fopen("/dev/full", "w");
  if (f == nullptr)
    GTEST_SKIP() << "no /dev/full";
  uint16_t words[8] = {0};
  EXPECT_EQ(-1, write_eeprom_dump(f, words, 8));
  fclose(f);
}

}  // namespace
