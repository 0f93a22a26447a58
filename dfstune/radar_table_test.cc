#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "dfstune.h"
#include "text.h"

namespace {

// The table as the record defines it: every word once, in the order "get"
// prints and "set" looks up, each on its line of the listing.
TEST(RadarTable, WordsNamesAndLines) {
  struct Row {
    const char *name;
    int word;
  } expect[] = {
      {"enabled", 12},   {"firpwr", 0},      {"rrssi", 1},     {"height", 2},
      {"prssi", 3},      {"inband", 4},      {"relpwr", 5},    {"relstep", 6},
      {"maxlen", 7},     {"usefir128", 8},   {"blockradar", 9}, {"enmaxrssi", 10},
      {"extchannel", 11}, {"enrelpwr", 13},  {"en_relstep_check", 14},
  };
  std::set<int> words;
  for (int i = 0; i < RADAR_WORDS; i++) {
    const RadarParam &p = radar_param_table[i];
    EXPECT_STREQ(p.name, expect[i].name);
    EXPECT_EQ(std::string(p.label), std::string("pe_") + expect[i].name);
    EXPECT_EQ(p.offset, (size_t)expect[i].word * 4) << p.name;
    EXPECT_EQ(radar_param_line(&p), (unsigned)i + 2) << "the heading is line 1";
    words.insert((int)p.offset);
    EXPECT_EQ(radar_param_by_name(p.name), &p);
    EXPECT_EQ(radar_param_by_name(p.label), &p) << "set takes the name get prints";
  }
  EXPECT_EQ(words.size(), (size_t)RADAR_WORDS);
}

// The page's table of the words gives each parameter's word, names and
// line as the program has them (the lines restore's messages number).
TEST(RadarTable, PageTableAgrees) {
  FILE *f = fopen(WL_SOURCE_DIR "/man/dfstune.8", "r");
  ASSERT_NE(f, nullptr);
  char line[256];
  int rows = 0;
  while (fgets(line, sizeof line, f) != nullptr) {
    int word;
    unsigned lineno;
    char label[64], name[64];
    if (sscanf(line, ".It %d Ta %63s Ta %63s Ta %u", &word, label, name, &lineno) != 4)
      continue;
    const RadarParam *p = radar_param_by_name(name);
    ASSERT_NE(p, nullptr) << line;
    EXPECT_STREQ(p->label, label) << line;
    EXPECT_EQ(p->offset, (size_t)word * 4) << line;
    EXPECT_EQ(radar_param_line(p), lineno) << line;
    rows++;
  }
  fclose(f);
  EXPECT_EQ(rows, RADAR_WORDS);
}

TEST(RadarTable, NamesMatchExactly) {
  for (const char *name : {"FIRPWR", "Firpwr", "firpwr ", "", "fir", "firpwrx", "pe_FIRPWR",
                           "PE_firpwr", "pe_", "pe_pe_firpwr", "pe_firpwr "})
    EXPECT_EQ(radar_param_by_name(name), nullptr) << name;
}

// get prints each word of the record the driver filled, by the offsets the
// table holds: a record whose word w holds 100 + w, then one cut short.
TEST(RadarTable, PrintsTheRecordByField) {
  uint8_t rec[60];
  for (int w = 0; w < 15; w++) {
    int32_t v = w == 14 ? -2147483647 - 1 : 100 + w;
    memcpy(rec + 4 * w, &v, 4);  // host byte order, as the driver writes it
  }
  const char expect[] =
      "Radar parameters (raw):\n"
      "    pe_enabled: 112\n"
      "    pe_firpwr: 100\n"
      "    pe_rrssi: 101\n"
      "    pe_height: 102\n"
      "    pe_prssi: 103\n"
      "    pe_inband: 104\n"
      "    pe_relpwr: 105\n"
      "    pe_relstep: 106\n"
      "    pe_maxlen: 107\n"
      "    pe_usefir128: 108\n"
      "    pe_blockradar: 109\n"
      "    pe_enmaxrssi: 110\n"
      "    pe_extchannel: 111\n"
      "    pe_enrelpwr: 113\n"
      "    pe_en_relstep_check: -2147483648\n";
  for (size_t len : {sizeof rec, (size_t)52}) {
    std::string got = captured(1, [&] { radar_print(rec, len); });
    if (len == sizeof rec) {
      EXPECT_EQ(got, expect);
    } else {
      // Words past the end print 0: pe_enrelpwr and pe_en_relstep_check.
      EXPECT_NE(got.find("    pe_extchannel: 111\n    pe_enrelpwr: 0\n"
                         "    pe_en_relstep_check: 0\n"), std::string::npos) << got;
    }
  }
}

}  // namespace
