#include <stdio.h>
#include <string.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "dfstune.h"

namespace {

// The table as the record and the driver define it: every word once, its
// radarset number, in the order "get" prints and "set" looks up.
TEST(RadarTable, WordsNamesAndNumbers) {
  struct Row {
    const char *name;
    int word;
    int number;
  } expect[] = {
      {"enabled", 12, 32},   {"firpwr", 0, 1},       {"rrssi", 1, 2},
      {"height", 2, 3},      {"prssi", 3, 4},        {"inband", 4, 5},
      {"relpwr", 5, 10},     {"relstep", 6, 8},      {"maxlen", 7, 11},
      {"usefir128", 8, 12},  {"blockradar", 9, 13},  {"enmaxrssi", 10, 14},
      {"extchannel", 11, 33}, {"enrelpwr", 13, 9},   {"en_relstep_check", 14, 7},
  };
  std::set<int> words;
  for (int i = 0; i < RADAR_WORDS; i++) {
    const RadarParam &p = radar_param_table[i];
    EXPECT_STREQ(p.name, expect[i].name);
    EXPECT_EQ(std::string(p.label), std::string("pe_") + expect[i].name);
    EXPECT_EQ(p.word, expect[i].word) << p.name;
    EXPECT_EQ(p.number, expect[i].number) << p.name;
    words.insert(p.word);
    EXPECT_EQ(radar_param_by_name(p.name), &p);
    EXPECT_EQ(radar_param_by_number(p.number), &p);
  }
  EXPECT_EQ(words.size(), (size_t)RADAR_WORDS);
}

TEST(RadarTable, NamesMatchExactly) {
  for (const char *name : {"FIRPWR", "Firpwr", "firpwr ", "", "pe_firpwr", "fir", "firpwrx"})
    EXPECT_EQ(radar_param_by_name(name), nullptr) << name;
  for (int number : {0, 6, 15, 31, 34, -1})
    EXPECT_EQ(radar_param_by_number(number), nullptr) << number;
}

}  // namespace
