// The saved listing's reader: what "get" prints comes back as the values it
// printed, each with its line; anything else is refused with the line and
// what was expected there.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>

#include <string>

#include <gtest/gtest.h>

#include "dfstune.h"

namespace {

// A listing as "get" prints it: the heading and the fifteen lines, in the
// table's order (pe_enabled first), the values 1 to 15 but for the ones
// replaced.
std::string listing(const char *sep = ": ", const std::string &tail = "") {
  const char *labels[] = {"pe_enabled",  "pe_firpwr",    "pe_rrssi",      "pe_height",
                          "pe_prssi",    "pe_inband",    "pe_relpwr",     "pe_relstep",
                          "pe_maxlen",   "pe_usefir128", "pe_blockradar", "pe_enmaxrssi",
                          "pe_extchannel", "pe_enrelpwr", "pe_en_relstep_check"};
  std::string s = "Radar parameters (raw):\n";
  int v = 1;
  for (const char *l : labels)
    s += std::string("    ") + l + sep + std::to_string(v++) + "\n";
  return s + tail;
}

std::string crlf(std::string s) {
  for (size_t i = 0; (i = s.find('\n', i)) != std::string::npos; i += 2)
    s.insert(i, "\r");
  return s;
}

// Every newline of s a carriage return.
std::string cr_only(std::string s) {
  for (char &c : s)
    if (c == '\n')
      c = '\r';
  return s;
}

const char kCrEnds[] =
    "lines end in a carriage return alone: they must end in a newline "
    "(or a carriage return and a newline)";

RadarSavedStatus read(const std::string &text, RadarSaved *saved, RadarSavedError *e) {
  FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
  if (f == nullptr)
    ADD_FAILURE() << "fmemopen";
  RadarSavedStatus st = radar_saved_read(f, saved, e);
  fclose(f);
  return st;
}

std::string repeat(const std::string &s, int n) {
  std::string r;
  for (int i = 0; i < n; i++)
    r += s;
  return r;
}

// Replaces line n (from 1) of text with repl.
std::string with_line(const std::string &text, int n, const std::string &repl) {
  size_t start = 0;
  for (int i = 1; i < n; i++)
    start = text.find('\n', start) + 1;
  size_t end = text.find('\n', start);
  return text.substr(0, start) + repl + text.substr(end);
}

TEST(RadarSaved, ReadsWhatGetPrints) {
  struct Case {
    const char *what;
    std::string text;
  } cases[] = {
      {"as printed", listing()},
      {"blank lines after", listing(": ", "\n  \n\t\n")},
      {"no blank after the colon", listing(":")},
      {"carriage returns", crlf(listing(": \t"))},
      {"the short name", with_line(listing(), 10, "maxlen: 9")},
      {"blanks around", with_line(listing(), 3, "\tpe_firpwr:  2 \r")},
      {"heading with a carriage return", with_line(listing(), 1, "Radar parameters (raw):\r")},
  };
  for (const Case &c : cases) {
    RadarSaved saved;
    RadarSavedError e;
    ASSERT_EQ(read(c.text, &saved, &e), RADAR_SAVED_OK) << c.what << ": " << e.text;
    for (int i = 0; i < RADAR_WORDS; i++)
      EXPECT_EQ(saved.value[i], i + 1) << c.what;
  }
  // The last line without its newline; extreme values and the driver's
  // leave-unchanged mark, which get prints when the driver holds it.
  std::string text = listing();
  text = with_line(text, 3, "    pe_firpwr: -2147483648");
  text = with_line(text, 4, "    pe_rrssi: 2147483647");
  text = with_line(text, 5, "    pe_height: 65535");
  text.pop_back();
  RadarSaved saved;
  RadarSavedError e;
  ASSERT_EQ(read(text, &saved, &e), RADAR_SAVED_OK) << e.text;
  EXPECT_EQ(saved.value[1], INT32_MIN);
  EXPECT_EQ(saved.value[2], INT32_MAX);
  EXPECT_EQ(saved.value[3], RADAR_UNCHANGED);
  EXPECT_EQ(saved.value[14], 15);
}

// Anything but a whole listing is refused, at the first line that is wrong.
TEST(RadarSaved, RefusesAnythingElse) {
  const std::string full = listing();
  struct Case {
    std::string text;
    unsigned line;
    std::string message;
  } cases[] = {
      {"", 1, "the listing ends before its heading"},
      {"\n", 1, "expected the heading Radar parameters (raw):"},
      {"radar parameters (raw):\n", 1, "expected the heading Radar parameters (raw):"},
      {"Radar parameters (raw):\n", 2, "the listing ends before pe_enabled"},
      {full.substr(0, full.find("    pe_extchannel")), 14,
       "the listing ends before pe_extchannel"},
      {with_line(full, 1, "Radar parameters (raw): x"), 1,
       "expected the heading Radar parameters (raw):"},
      // Out of order, unknown, misspelt, case changed, twice.
      {with_line(full, 3, "    pe_rrssi: 2"), 3, "expected the line of pe_firpwr"},
      {with_line(full, 6, "    pe_bogus: 5"), 6, "expected the line of pe_prssi"},
      {with_line(full, 10, "    PE_MAXLEN: 9"), 10, "expected the line of pe_maxlen"},
      {with_line(full, 10, "    pe_maxlen 9"), 10, "expected the line of pe_maxlen"},
      {with_line(full, 4, "    pe_firpwr: 3"), 4, "expected the line of pe_rrssi"},
      // Values.
      {with_line(full, 5, "    pe_height:"), 5, ": not a decimal integer (an optional sign and digits only)"},
      {with_line(full, 5, "    pe_height: 0x10"), 5,
       "0x10: not a decimal integer (an optional sign and digits only)"},
      {with_line(full, 5, "    pe_height: 2147483648"), 5,
       "2147483648: value out of range (-2147483648 to 2147483647)"},
      {with_line(full, 5, "    pe_height: 4 4"), 5, "expected one value after pe_height"},
      // A value quoted in the message shows control bytes and backslashes
      // escaped, a line's longest value whole.
      {with_line(full, 5, "    pe_height: 1\033[31m\\x"), 5,
       "1\\033[31m\\134x: not a decimal integer (an optional sign and digits only)"},
      {with_line(full, 5, "    pe_height: " + std::string(112, '\033')), 5,
       repeat("\\033", 112) + ": not a decimal integer (an optional sign and digits only)"},
      // After the last parameter: blank lines only.
      {full + "Radar parameters (raw):\n", 17, "a line after the last parameter"},
      {full + "\n\n    pe_enabled: 1\n", 19, "a line after the last parameter"},
      // A line too long or with a NUL byte.
      {with_line(full, 7, "    pe_inband: " + std::string(200, '1')), 7,
       "a line too long or holding a NUL byte, expected pe_inband"},
      {with_line(full, 7, std::string("    pe_inband: 6\0", 17)), 7,
       "a line too long or holding a NUL byte, expected pe_inband"},
      // The longest line taken is 127 characters (above: 15 + 112); one
      // more, a line past what the dump's reader hands out, a NUL first or
      // last on the last line (no newline after it).
      {with_line(full, 5, "    pe_height: " + std::string(113, '1')), 5,
       "a line too long or holding a NUL byte, expected pe_height"},
      {with_line(full, 5, "    pe_height: " + std::string(2000, '1')), 5,
       "a line too long or holding a NUL byte, expected pe_height"},
      {with_line(full, 7, std::string("\0    pe_inband: 6", 17)), 7,
       "a line too long or holding a NUL byte, expected pe_inband"},
      {full.substr(0, full.size() - 1) + std::string(1, '\0'), 16,
       "a line too long or holding a NUL byte, expected pe_en_relstep_check"},
      // Lines that end in a carriage return alone: the whole file, or one
      // line's end; not a line too long.
      {cr_only(full), 1, kCrEnds},
      {with_line(full, 5, "    pe_height: 4\r    pe_prssi: 5"), 5, kCrEnds},
  };
  for (const Case &c : cases) {
    RadarSaved saved;
    RadarSavedError e;
    EXPECT_EQ(read(c.text, &saved, &e), RADAR_SAVED_MALFORMED) << c.message;
    EXPECT_EQ(e.line, c.line) << c.message;
    EXPECT_EQ(std::string(e.text), c.message);
  }
}

}  // namespace
