// Names as the text output shows them: every byte against the escape written
// with snprintf, the names that would forge a line, and the cut.
#include "name_text.h"

#include <limits.h>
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

// A name is escaped into a bounded buffer, small enough for a router's
// stack even twice in one message: a text that fits is whole, a longer one
// is cut where a byte's text would not fit, and says so. A name as long as
// the system takes (PATH_MAX bytes) is cut the same way.
TEST(NameText, LongNames) {
  EXPECT_LE(sizeof(NameText), 1024u);
  const struct {
    std::string name, one;  // the name, and the text of each of its bytes
  } cases[] = {
      {std::string(NAME_TEXT_MAX - 1, 'a'), "a"},
      {std::string((NAME_TEXT_MAX - 1) / OCTAL_ESCAPE_MAX, '\n'), "\\012"},
      {std::string(NAME_TEXT_MAX, 'a'), "a"},
      {std::string(PATH_MAX - 1, '\n'), "\\012"},
      {std::string(PATH_MAX - 1, 'a') + "\n", "a"},
  };
  for (const auto &c : cases) {
    std::string text;
    for (size_t i = 0; i < c.name.size(); i++)
      text += c.name[i] == '\n' ? "\\012" : std::string(1, c.name[i]);
    std::string got = name_text(c.name.c_str()).s;
    if (text.size() < (size_t)NAME_TEXT_MAX) {
      EXPECT_TRUE(got == text) << c.name.size() << " bytes: whole";
      continue;
    }
    ASSERT_LT(got.size(), (size_t)NAME_TEXT_MAX) << c.name.size();
    EXPECT_GT(got.size(), (size_t)NAME_TEXT_MAX - 8) << c.name.size();
    EXPECT_EQ("...", got.substr(got.size() - 3));
    EXPECT_EQ(0u, (got.size() - 3) % c.one.size()) << "cut between two bytes' texts";
    EXPECT_TRUE(text.substr(0, got.size() - 3) == got.substr(0, got.size() - 3));
  }
}

}  // namespace
