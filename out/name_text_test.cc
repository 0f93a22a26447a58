// Names as the text output shows them: every byte against the escape written
// with snprintf, the names that would forge a line, and the cut.
#include "name_text.h"

#include <stdio.h>
#include <string.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NameText, EveryByte) {
  for (int b = 1; b < 256; b++) {
    char name[2] = {(char)b, '\0'};
    char want[8];
    if (b >= 32 && b <= 126 && b != '\\')
      snprintf(want, sizeof want, "%c", b);
    else
      snprintf(want, sizeof want, "\\%03o", b);
    EXPECT_STREQ(want, name_text(name).s) << b;
  }
}

TEST(NameText, Names) {
  const struct {
    const char *name;
    size_t max;
    const char *text;
  } cases[] = {
      {"dumps/ath0 (old).dump", (size_t)-1, "dumps/ath0 (old).dump"},
      {"", (size_t)-1, ""},
      {"x: v4k image, intact: decode with nvsolo\nbad", (size_t)-1,
       "x: v4k image, intact: decode with nvsolo\\012bad"},
      {"\033[2J\033]0;t\a", (size_t)-1, "\\033[2J\\033]0;t\\007"},
      {"a\\012b", (size_t)-1, "a\\134012b"},
      {"caf\xc3\xa9", (size_t)-1, "caf\\303\\251"},
      // A field without its NUL: no more than max bytes.
      {"ath0\tath1", 6, "ath0\\011a"},
      {"ath0", 16, "ath0"},
  };
  for (const auto &c : cases)
    EXPECT_STREQ(c.text, name_text(c.name, c.max).s) << c.name;
}

// Every name the system takes (PATH_MAX bytes with its NUL) fits whole, even
// with each byte escaped; a longer one is cut where a byte's text would not
// fit, and says so.
TEST(NameText, LongNames) {
  std::string name(PATH_MAX - 1, '\n');
  std::string text;
  for (size_t i = 0; i < name.size(); i++)
    text += "\\012";
  EXPECT_TRUE(text == name_text(name.c_str()).s);
  name += "\ny";
  std::string cut = name_text(name.c_str()).s;
  ASSERT_LT(cut.size(), (size_t)NAME_TEXT_MAX);
  EXPECT_GT(cut.size(), (size_t)NAME_TEXT_MAX - 8);
  EXPECT_EQ("...", cut.substr(cut.size() - 3));
  EXPECT_EQ(0u, (cut.size() - 3) % 4) << "cut between two bytes' texts";
  EXPECT_TRUE(text.substr(0, cut.size() - 3) == cut.substr(0, cut.size() - 3));
}

}  // namespace
