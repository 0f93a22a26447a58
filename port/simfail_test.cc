#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "run_program.h"
#include "simdriver.h"
#include "text.h"

namespace {

TEST(SimFailLine, NamesAndNumbers) {
  struct Case {
    const char *line;
    const char *kind;
    int expect;
  } cases[] = {
      {"eeprom EIO", "eeprom", EIO},
      {"probe EBUSY", "probe", EBUSY},
      {"radar-get EPERM", "radar-get", EPERM},
      {"radar-set ENODEV", "radar-set", ENODEV},
      {"radar-set EACCES", "radar-set", EACCES},
      {"eeprom ENXIO", "eeprom", ENXIO},
      {"eeprom EINVAL", "eeprom", EINVAL},
      {"eeprom 5", "eeprom", 5},
      {"eeprom 0042", "eeprom", 42},
      {"  \teeprom \t EIO \t\r", "eeprom", EIO},
      // Not for this kind, or not a fault.
      {"eeprom EIO", "probe", 0},
      {"radar-get EIO", "radar-set", 0},
      {"radar EIO", "radar-get", 0},
      {"eepromEIO", "eeprom", 0},
      {"EEPROM EIO", "eeprom", 0},
      {"eeprom eio", "eeprom", 0},
      {"eeprom", "eeprom", 0},
      {"eeprom ", "eeprom", 0},
      {"eeprom EIO EBUSY", "eeprom", 0},
      {"eeprom EFOO", "eeprom", 0},
      {"eeprom 0", "eeprom", 0},
      {"eeprom -5", "eeprom", 0},
      {"eeprom 5x", "eeprom", 0},
      {"eeprom 99999999999999999999", "eeprom", 0},
      {"# eeprom EIO", "eeprom", 0},
      {"", "eeprom", 0},
      // A set that changes one word of the radar record: words 0 to 14.
      {"radar-set:7 EINVAL", "radar-set:7", EINVAL},
      {"radar-set:0 EIO", "radar-set:0", EIO},
      {"radar-set:14 EIO", "radar-set:14", EIO},
      {"radar-set:7 EINVAL", "radar-set", 0},
      {"radar-set EINVAL", "radar-set:7", 0},
      {"radar-set:7 EINVAL", "radar-set:1", 0},
      {"radar-set:15 EIO", "radar-set:15", 0},
      {"radar-set:07 EIO", "radar-set:07", 0},
      {"radar-set: EIO", "radar-set:", 0},
      {"radar-set:1x EIO", "radar-set:1x", 0},
      {"radar-get:7 EIO", "radar-get:7", 0},
  };
  for (const auto &c : cases)
    EXPECT_EQ(sim_fail_line(c.line, c.kind), c.expect) << '"' << c.line << '"';
}

// Only the whole line injects the fault.
TEST(SimFailLine, EveryPrefix) {
  const std::string full = "radar-set EBUSY";
  for (size_t n = 0; n < full.size(); n++)
    EXPECT_EQ(sim_fail_line(full.substr(0, n).c_str(), "radar-set"), 0) << n;
  EXPECT_EQ(sim_fail_line(full.c_str(), "radar-set"), EBUSY);
}

// The fault file: first matching line wins; odd lines and odd files inject
// nothing and never stop the reading of the lines after them.
TEST(SimFailFile, OddContent) {
  TempDir dir;
  struct Case {
    std::string content;
    int expect;
  } cases[] = {
      {"", 0},
      {"eeprom EIO", EIO},
      {"eeprom EIO\n", EIO},
      {"eeprom EIO\r\n", EIO},
      {"probe EBUSY\neeprom EPERM\neeprom EIO\n", EPERM},
      {"garbage\n\n\neeprom 7\n", 7},
      {std::string(500, 'x') + "\neeprom EIO\n", EIO},
      {"eeprom " + std::string(500, ' ') + "EIO\nprobe EIO\n", 0},
      {std::string("eeprom EIO\0junk\n", 16), 0},
      {std::string("junk\0\neeprom ENODEV\n", 20), ENODEV},
      {std::string(10000, '\n') + "eeprom EIO", EIO},
  };
  for (const auto &c : cases) {
    dir.write("fail", c.content);
    EXPECT_EQ(sim_fail_errno(dir.path().c_str(), "eeprom"), c.expect)
        << c.content.substr(0, 40);
  }
}

TEST(SimFailFile, MissingOrNotAFile) {
  TempDir dir;
  EXPECT_EQ(sim_fail_errno(dir.path().c_str(), "eeprom"), 0);
  ASSERT_EQ(mkdir((dir.path() + "/fail").c_str(), 0755), 0);
  EXPECT_EQ(sim_fail_errno(dir.path().c_str(), "eeprom"), 0);
  TempDir fifo_dir;
  ASSERT_EQ(mkfifo((fifo_dir.path() + "/fail").c_str(), 0644), 0);
  EXPECT_EQ(sim_fail_errno(fifo_dir.path().c_str(), "eeprom"), 0);  // no hang
}

// Lines that are neither faults, blank nor comments: each is reported once
// on standard error with the file and its line number, the first time the
// file is read, and injects nothing; the known lines still do.
TEST(SimFailFile, UnknownLinesAreReported) {
  struct Case {
    std::string content;
    int expect;         // errno injected into an eeprom request
    const char *lines;  // numbers of the lines reported, comma-separated
  } cases[] = {
      {"eeprom EWHATEVER\n", 0, "1"},
      {"EEPROM EBUSY\neeprom EIO\n", EIO, "1"},
      {"# faults\n\n  \t\n#eeprom EFOO\nprobe EIO\n", 0, ""},
      {"eeprom EIO\nradar-get EPERM\nprobe eio\nradar EIO\neeprom\n", EIO, "3,4,5"},
      {"eeprom EIO EBUSY\neeprom 0\neeprom -5\nradar-set 5x\n", 0, "1,2,3,4"},
      {std::string(500, 'x') + "\neeprom EIO\n", EIO, "1"},
      {std::string("eeprom EIO\0junk\nprobe EIO", 25), 0, "1"},
      {"probe EIO\nfrob", 0, "2"},
  };
  int n = 0;
  for (const Case &c : cases) {
    // A new directory each time: a file is reported once per process.
    TempDir dir;
    dir.write("fail", c.content);
    const std::string file = dir.path() + "/fail";
    std::string expect;
    for (const char *p = c.lines; *p != '\0'; p++) {
      if (*p == ',')
        continue;
      std::string num;
      for (; *p >= '0' && *p <= '9'; p++)
        num += *p;
      p--;
      expect += "simdriver_test: " + file + ":" + num +
                ": line ignored: expected REQUEST ERRNO (REQUEST: probe, eeprom, radar-get or "
                "radar-set; ERRNO: an errno name such as EIO, or a number)\n";
    }
    int got = -1;
    EXPECT_EQ(captured(2, [&] { got = sim_fail_errno(dir.path().c_str(), "eeprom"); }), expect)
        << n;
    EXPECT_EQ(got, c.expect) << n;
    // The next request of the same run reads the file again, silently.
    EXPECT_EQ(captured(2, [&] { got = sim_fail_errno(dir.path().c_str(), "radar-get"); }), "")
        << n;
    n++;
  }
}

// A symbolic link as the fault file is not followed: the request fails with
// EIO, whatever it points at.
TEST(SimFailFile, SymlinkIsAnError) {
  TempDir dir;
  dir.write("real", "eeprom EBUSY\n");
  ASSERT_EQ(symlink((dir.path() + "/real").c_str(), (dir.path() + "/fail").c_str()), 0);
  EXPECT_EQ(sim_fail_errno(dir.path().c_str(), "eeprom"), EIO);
  EXPECT_EQ(sim_fail_errno(dir.path().c_str(), "probe"), EIO);
  TempDir dangling;
  ASSERT_EQ(symlink((dangling.path() + "/nowhere").c_str(),
                    (dangling.path() + "/fail").c_str()), 0);
  EXPECT_EQ(sim_fail_errno(dangling.path().c_str(), "eeprom"), EIO);
  struct stat st;
  EXPECT_NE(lstat((dangling.path() + "/nowhere").c_str(), &st), 0);
}

}  // namespace
