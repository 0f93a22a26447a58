/*
 * Tests the simulated adapter through diag_ioctl, one request at a time, and checks three things:
 * the errno it returns, the bytes it fills and the files it leaves behind. Each test points
 * WLANDIAG_SIMDIR at its own temporary root holding the adapter directory ath0, then issues
 * requests on an ordinary socket. The SimDriver fixture builds zeroed request records and reads
 * the adapter's files (requests, eeprom, radar, fail and the temporary .radar.tmp). Tests cover
 * lookup of the adapter, refused records, fault lines, EEPROM and radar reads and writes, symbolic
 * links and concurrent sets.
 */
#include <dirent.h>
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <thread>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "diag_driver.h"
#include "radar_params.h"
#include "run_program.h"
#include "simdir.h"

namespace {

// The radar record as the tests fill it: 15 words in host byte order.
struct RadarWords {
  int32_t word[RADAR_WORDS];
};
// Fifteen 32-bit words with no padding make 60 bytes, so &in or &radar can stand for the record
// whose size the requests give as 60.
static_assert(sizeof(RadarWords) == RADAR_BYTES, "the record's size");

// The codes as the log prints them.
const std::string kDevice = sim_code(false);
const std::string kRadar = sim_code(true);

// Every test gets a fresh root from root_ and a fresh ath0, so files written by one test never
// reach another.
class SimDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver looks the root up on each request: AdapterNotFound changes this variable mid-test
    // and sees the effect at once.
    setenv("WLANDIAG_SIMDIR", root_.path().c_str(), 1);
    ASSERT_EQ(mkdir(adapter().c_str(), 0755), 0);
    // Any open descriptor will do; BadDescriptor shows that a closed one fails with EBADF.
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd_, 0);
  }
  void TearDown() override {
    // After BadDescriptor fd_ is -1, and close(-1) just fails, so no descriptor that was reused is
    // closed.
    close(fd_);
    unsetenv("WLANDIAG_SIMDIR");
  }

  // Names containing '/' give nested paths, as AdapterNotFound needs for "a/b".
  std::string adapter(const std::string &name = "ath0") const {
    return root_.path() + "/" + name;
  }
  void put(const std::string &file, const std::string &content) const {
    root_.write("ath0/" + file, content);
  }
  std::string get(const std::string &file) const { return read_file(adapter() + "/" + file); }
  bool exists(const std::string &path) const {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
  }
  // Skips "." and ".." so that tests can compare against exactly the files the adapter keeps,
  // which shows no temporary file was left behind.
  std::set<std::string> listing() const {
    std::set<std::string> names;
    DIR *d = opendir(adapter().c_str());
    while (struct dirent *e = readdir(d))
      if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
        names.insert(e->d_name);
    closedir(d);
    return names;
  }

  // Issues the request; its errno, or 0.
  int issue(unsigned long code, DiagRequest *req) {
    // Cleared first so that a stale errno is never taken for the request's own; any failure must
    // also return exactly -1.
    errno = 0;
    int rc = diag_ioctl(fd_, code, req);
    if (rc == 0)
      return 0;
    EXPECT_EQ(rc, -1);
    return errno;
  }
  static DiagRequest request(const char *name, uint16_t id, void *in, uint16_t in_size,
                             void *out, uint32_t out_size) {
    DiagRequest req;
    // Zeroing the whole record first leaves every field the caller does not set at zero or null,
    // including the rest of the name field.
    memset(&req, 0, sizeof req);
    diag_set_name(&req, name);
    req.id = id;
    req.in_data = in;
    req.in_size = in_size;
    req.out_data = out;
    req.out_size = out_size;
    return req;
  }

  TempDir root_;
  int fd_ = -1;
};

TEST_F(SimDriver, AdapterNotFound) {
  uint8_t out[16];
  ASSERT_EQ(mkdir(adapter("a").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(adapter("a/b").c_str(), 0755), 0);
  root_.write("file0", "not a directory");
  // Each of these must be refused with ENXIO: a missing adapter, an empty name, the dot entries, a
  // nested directory, a plain file and a trailing slash.
  for (const char *name : {"ath1", "", ".", "..", "a/b", "file0", "ath0/"}) {
    DiagRequest req = request(name, DIAG_ID_PROBE, nullptr, 0, out, sizeof out);
    EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), ENXIO) << name;
  }
  DiagRequest req = request("ath0", DIAG_ID_PROBE, nullptr, 0, out, sizeof out);
  setenv("WLANDIAG_SIMDIR", "", 1);
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), ENXIO);
  unsetenv("WLANDIAG_SIMDIR");
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), ENXIO);
  setenv("WLANDIAG_SIMDIR", (root_.path() + "/nowhere").c_str(), 1);
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), ENXIO);
  // A root of 5000 bytes is longer than SIM_PATH_MAX (4096) on its own, so no adapter path can be
  // built from it.
  setenv("WLANDIAG_SIMDIR", std::string(5000, '/').c_str(), 1);
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), ENXIO);
  // No refused name leaves a requests log, either in ath0 or in the nested directory.
  EXPECT_FALSE(exists(adapter() + "/requests"));
  EXPECT_FALSE(exists(adapter("a/b") + "/requests"));
}

// The name is at most 16 bytes: a full, unterminated field names the
// adapter by its 16 characters, whatever follows in the record.
TEST_F(SimDriver, SixteenByteName) {
  // The request names 20 characters, but only the first 16 ("abcdefghijklmnop") choose the
  // adapter.
  ASSERT_EQ(mkdir(adapter("abcdefghijklmnop").c_str(), 0755), 0);
  uint8_t out[16];
  DiagRequest req =
      request("abcdefghijklmnopqrst", DIAG_ID_PROBE, nullptr, 0, out, sizeof out);
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), 0);
  EXPECT_TRUE(exists(adapter("abcdefghijklmnop") + "/requests"));
}

TEST_F(SimDriver, BadDescriptor) {
  uint8_t out[16];
  DiagRequest req = request("ath0", DIAG_ID_PROBE, nullptr, 0, out, sizeof out);
  close(fd_);
  fd_ = -1;
  // The bad descriptor is reported before the adapter is touched: no log is written.
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), EBADF);
  EXPECT_FALSE(exists(adapter() + "/requests"));
}

// Every request for an existing adapter is logged first, whatever becomes of
// it; a radar set also shows its 15 words.
TEST_F(SimDriver, RequestLog) {
  uint8_t probe[16];
  // Static, to keep 32 KiB off the test's stack.
  static uint8_t eeprom[32768];
  RadarWords radar;
  RadarWords in;
  for (int i = 0; i < RADAR_WORDS; i++)
    in.word[i] = RADAR_UNCHANGED;
  in.word[0] = -30;
  in.word[12] = 1;
  // The log prints words signed: this shows up as -2147483648, and RADAR_UNCHANGED shows up as
  // 65535.
  in.word[14] = INT32_MIN;
  DiagRequest reqs[] = {
      request("ath0", DIAG_ID_PROBE, nullptr, 0, probe, 16),
      request("ath0", DIAG_ID_EEPROM, nullptr, 0, eeprom, sizeof eeprom),
      request("ath0", DIAG_ID_RADAR_GET, nullptr, 0, &radar, 60),
      request("ath0", DIAG_ID_RADAR_SET, &in, 60, nullptr, 0),
      request("ath0", DIAG_ID_RADAR_SET, &in, 59, nullptr, 0),
      request("ath0", 7, nullptr, 0, nullptr, 0),
  };
  const unsigned long codes[] = {DIAG_REQ_DEVICE, DIAG_REQ_DEVICE, DIAG_REQ_RADAR,
                                 DIAG_REQ_RADAR, DIAG_REQ_RADAR, 0xc0206901ul};
  // Probe fails through the fault line; the eeprom read passes because the file exists but is
  // empty; the radar get passes without a radar file; the 59-byte set is refused; the unknown code
  // gives ENOTTY. Each one is still logged.
  const int expect_errno[] = {EIO, 0, 0, 0, EINVAL, ENOTTY};
  put("eeprom", "");
  put("fail", "probe EIO\n");
  for (size_t i = 0; i < sizeof reqs / sizeof reqs[0]; i++)
    EXPECT_EQ(issue(codes[i], &reqs[i]), expect_errno[i]) << i;
  std::string expect =
      std::string("code=") + kDevice +
      " id=0x0000 in_size=0 in_data=null out_size=16 out_data=set\n"
      "code=" + kDevice + " id=0x0001 in_size=0 in_data=null out_size=32768 out_data=set\n"
      "code=" + kRadar + " id=0x8003 in_size=0 in_data=null out_size=60 out_data=set\n"
      "code=" + kRadar + " id=0x4002 in_size=60 in_data=set out_size=0 out_data=null"
      " words=-30,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535,1,65535,"
      "-2147483648\n"
      "code=" + kRadar + " id=0x4002 in_size=59 in_data=set out_size=0 out_data=null\n"
      "code=0xc0206901 id=0x0007 in_size=0 in_data=null out_size=0 out_data=null\n";
  // The ids print as four hex digits: radar get is 0x8003 and radar set is 0x4002. Only the valid
  // 60-byte set has its words appended.
  EXPECT_EQ(get("requests"), expect);
}

// Ids outside each code's requests, and records whose sizes or pointers do
// not fit the request, are refused with EINVAL before anything is done.
TEST_F(SimDriver, MalformedRecords) {
  uint8_t buf[128];
  RadarWords in;
  for (int32_t &w : in.word)
    w = 5;
  struct Case {
    unsigned long code;
    DiagRequest req;
  } cases[] = {
      {DIAG_REQ_DEVICE, request("ath0", 2, nullptr, 0, buf, 16)},
      {DIAG_REQ_DEVICE, request("ath0", DIAG_ID_RADAR_GET, nullptr, 0, buf, 60)},
      {DIAG_REQ_RADAR, request("ath0", DIAG_ID_EEPROM, nullptr, 0, buf, 60)},
      {DIAG_REQ_RADAR, request("ath0", 3, nullptr, 0, buf, 60)},
      {DIAG_REQ_RADAR, request("ath0", 2, &in, 60, nullptr, 0)},
      // probe
      {DIAG_REQ_DEVICE, request("ath0", DIAG_ID_PROBE, nullptr, 0, buf, 15)},
      {DIAG_REQ_DEVICE, request("ath0", DIAG_ID_PROBE, nullptr, 0, nullptr, 16)},
      {DIAG_REQ_DEVICE, request("ath0", DIAG_ID_PROBE, buf, 0, buf, 16)},
      {DIAG_REQ_DEVICE, request("ath0", DIAG_ID_PROBE, nullptr, 4, buf, 16)},
      // eeprom
      {DIAG_REQ_DEVICE, request("ath0", DIAG_ID_EEPROM, nullptr, 0, buf, 0)},
      {DIAG_REQ_DEVICE, request("ath0", DIAG_ID_EEPROM, nullptr, 0, nullptr, 32768)},
      {DIAG_REQ_DEVICE, request("ath0", DIAG_ID_EEPROM, buf, 4, buf, 128)},
      // radar get
      {DIAG_REQ_RADAR, request("ath0", DIAG_ID_RADAR_GET, nullptr, 0, buf, 59)},
      {DIAG_REQ_RADAR, request("ath0", DIAG_ID_RADAR_GET, nullptr, 0, nullptr, 60)},
      {DIAG_REQ_RADAR, request("ath0", DIAG_ID_RADAR_GET, &in, 60, buf, 60)},
      // radar set
      {DIAG_REQ_RADAR, request("ath0", DIAG_ID_RADAR_SET, &in, 59, nullptr, 0)},
      {DIAG_REQ_RADAR, request("ath0", DIAG_ID_RADAR_SET, &in, 61, nullptr, 0)},
      {DIAG_REQ_RADAR, request("ath0", DIAG_ID_RADAR_SET, nullptr, 60, nullptr, 0)},
      {DIAG_REQ_RADAR, request("ath0", DIAG_ID_RADAR_SET, &in, 60, buf, 0)},
      {DIAG_REQ_RADAR, request("ath0", DIAG_ID_RADAR_SET, &in, 60, nullptr, 60)},
  };
  put("eeprom", "abc");
  for (Case &c : cases) {
    // Poisoned with 0xee so that any byte the driver writes before refusing shows up.
    memset(buf, 0xee, sizeof buf);
    EXPECT_EQ(issue(c.code, &c.req), EINVAL) << c.req.id << " " << c.req.in_size;
    for (uint8_t b : buf)
      ASSERT_EQ(b, 0xee) << "nothing is filled";
  }
  // A refused set must not create the radar file.
  EXPECT_FALSE(exists(adapter() + "/radar"));
  DiagRequest req = request("ath0", DIAG_ID_PROBE, nullptr, 0, buf, 16);
  // A code the driver does not know is ENOTTY, not EINVAL, even when the code is right next to a
  // known one.
  EXPECT_EQ(issue(DIAG_REQ_DEVICE + 1, &req), ENOTTY);
  EXPECT_EQ(issue(0, &req), ENOTTY);
}

// Each request fails with the errno its fault line names; the others pass.
TEST_F(SimDriver, FaultInjection) {
  uint8_t probe[16];
  static uint8_t eeprom[32768];
  RadarWords radar, in;
  for (int32_t &w : in.word)
    w = RADAR_UNCHANGED;
  struct Req {
    const char *kind;
    unsigned long code;
    DiagRequest req;
  } reqs[] = {
      {"probe", DIAG_REQ_DEVICE, request("ath0", DIAG_ID_PROBE, nullptr, 0, probe, 16)},
      {"eeprom", DIAG_REQ_DEVICE, request("ath0", DIAG_ID_EEPROM, nullptr, 0, eeprom, 32768)},
      {"radar-get", DIAG_REQ_RADAR, request("ath0", DIAG_ID_RADAR_GET, nullptr, 0, &radar, 60)},
      {"radar-set", DIAG_REQ_RADAR, request("ath0", DIAG_ID_RADAR_SET, &in, 60, nullptr, 0)},
  };
  // An empty eeprom file, so that the eeprom read passes unless its fault line fails it;
  // EepromOddFiles shows that a missing file is EIO.
  put("eeprom", "");
  struct Fault {
    const char *name;
    int value;
  } faults[] = {{"EIO", EIO}, {"EPERM", EPERM}, {"EBUSY", EBUSY}, {"ENXIO", ENXIO},
                {"EINVAL", EINVAL}, {"ENODEV", ENODEV}, {"EACCES", EACCES}, {"35", 35}};
  for (const Req &failing : reqs) {
    for (const Fault &f : faults) {
      // The leading comment line checks that '#' lines are skipped. The fail file names only one
      // kind, so every other request must return 0. The last fault, "35", checks a decimal errno.
      put("fail", std::string("# faults\n") + failing.kind + " " + f.name + "\n");
      for (Req &r : reqs)
        EXPECT_EQ(issue(r.code, &r.req), &r == &failing ? f.value : 0)
            << failing.kind << " " << f.name << ": " << r.kind;
    }
  }
}

TEST_F(SimDriver, Probe) {
  uint8_t out[32];
  memset(out, 0xee, sizeof out);
  DiagRequest req = request("ath0", DIAG_ID_PROBE, nullptr, 0, out, sizeof out);
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), 0);
  // A 32-byte buffer is accepted, but only the first 16 bytes are written.
  for (size_t i = 16; i < sizeof out; i++)
    EXPECT_EQ(out[i], 0xee) << "the probe fills 16 bytes only";
}

// The EEPROM read copies the file up to the buffer's size and zero-fills the
// rest; it never writes past out_size.
TEST_F(SimDriver, EepromRead) {
  struct Case {
    size_t file_size;
    uint32_t out_size;
  } cases[] = {{0, 32768}, {3, 32768}, {8192, 32768}, {32768, 32768},
               {40000, 32768}, {40000, 1}, {5, 4}};
  for (const Case &c : cases) {
    std::string content(c.file_size, '\0');
    for (size_t i = 0; i < c.file_size; i++)
      content[i] = (char)(i * 7 + 1);
    put("eeprom", content);
    std::vector<uint8_t> buf(c.out_size + 64, 0xee);
    DiagRequest req = request("ath0", DIAG_ID_EEPROM, nullptr, 0, buf.data(), c.out_size);
    ASSERT_EQ(issue(DIAG_REQ_DEVICE, &req), 0) << c.file_size;
    for (size_t i = 0; i < buf.size(); i++) {
      // Worked cases. A file of 5 with out_size 4 gives 1, 8, 15, 22 and then 0xee. A file of 3
      // with out_size 32768 gives 1, 8, 15 and then zeros up to 32767. A file of 40000 with
      // out_size 1 fills byte 0 only.
      uint8_t expect = i >= c.out_size ? 0xee : i < c.file_size ? (uint8_t)(i * 7 + 1) : 0;
      ASSERT_EQ(buf[i], expect) << "file " << c.file_size << " out " << c.out_size << " byte " << i;
    }
  }
}

// A missing EEPROM, or something in its place that is not a file, is EIO.
TEST_F(SimDriver, EepromOddFiles) {
  static uint8_t buf[32768];
  DiagRequest req = request("ath0", DIAG_ID_EEPROM, nullptr, 0, buf, sizeof buf);
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), EIO);
  // A FIFO would block a plain open for reading; the request must give EIO at once.
  ASSERT_EQ(mkfifo((adapter() + "/eeprom").c_str(), 0644), 0);
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), EIO);  // and does not hang
  ASSERT_EQ(unlink((adapter() + "/eeprom").c_str()), 0);
  ASSERT_EQ(mkdir((adapter() + "/eeprom").c_str(), 0755), 0);
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), EIO);
  ASSERT_EQ(rmdir((adapter() + "/eeprom").c_str()), 0);
  // A symbolic link is refused even when it points at a readable device.
  ASSERT_EQ(symlink("/dev/zero", (adapter() + "/eeprom").c_str()), 0);
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), EIO);
}

TEST_F(SimDriver, RadarGet) {
  const int32_t words[RADAR_WORDS] = {1, -2, 3, 65535, INT32_MIN, INT32_MAX, 7, 8, 9, 10,
                                      11, 12, 13, 14, -15};
  uint8_t out[80];
  DiagRequest req = request("ath0", DIAG_ID_RADAR_GET, nullptr, 0, out, sizeof out);

  memset(out, 0xee, sizeof out);
  // A missing radar file is not an error for a get, and the buffer is left alone.
  EXPECT_EQ(issue(DIAG_REQ_RADAR, &req), 0) << "no radar file: nothing filled";
  for (uint8_t b : out)
    ASSERT_EQ(b, 0xee);

  put("radar", word_bytes(words, RADAR_WORDS));
  EXPECT_EQ(issue(DIAG_REQ_RADAR, &req), 0);
  // The record comes back equal to the host-order array. The 20 spare bytes of the 80-byte buffer
  // stay untouched.
  EXPECT_EQ(memcmp(out, words, 60), 0);
  for (size_t i = 60; i < sizeof out; i++)
    ASSERT_EQ(out[i], 0xee);

  // Any radar file that is not exactly 60 bytes, whether shorter or longer, is EIO and fills
  // nothing.
  for (size_t size : {0, 1, 56, 59, 61, 64, 120}) {
    put("radar", std::string(size, '\x01'));
    memset(out, 0xee, sizeof out);
    EXPECT_EQ(issue(DIAG_REQ_RADAR, &req), EIO) << size;
    for (uint8_t b : out)
      ASSERT_EQ(b, 0xee);
  }
}

// A set replaces the words not equal to 65535 (-1 is a value), starting from
// zeros without a radar file; the file is replaced whole.
TEST_F(SimDriver, RadarSet) {
  RadarWords in;
  for (int32_t &w : in.word)
    w = RADAR_UNCHANGED;
  // -1 is an ordinary value, so the set writes it; only 65535 means unchanged.
  in.word[3] = -1;
  in.word[12] = 1;
  DiagRequest req = request("ath0", DIAG_ID_RADAR_SET, &in, 60, nullptr, 0);
  ASSERT_EQ(issue(DIAG_REQ_RADAR, &req), 0);
  const int32_t first[RADAR_WORDS] = {0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(get("radar"), word_bytes(first, RADAR_WORDS));

  const int32_t start[RADAR_WORDS] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  put("radar", word_bytes(start, RADAR_WORDS));
  for (int32_t &w : in.word)
    w = RADAR_UNCHANGED;
  in.word[0] = -30;
  in.word[14] = 0;
  // 65534 is one below the marker and is written as a value.
  in.word[7] = 65534;
  ASSERT_EQ(issue(DIAG_REQ_RADAR, &req), 0);
  const int32_t second[RADAR_WORDS] = {-30, 11, 12, 13, 14, 15, 16, 65534, 18, 19, 20, 21, 22, 23, 0};
  EXPECT_EQ(get("radar"), word_bytes(second, RADAR_WORDS));

  for (int32_t &w : in.word)
    w = RADAR_UNCHANGED;
  ASSERT_EQ(issue(DIAG_REQ_RADAR, &req), 0);
  // A set in which every word is 65535 still succeeds and rewrites the same 60 bytes.
  EXPECT_EQ(get("radar"), word_bytes(second, RADAR_WORDS)) << "all 65535 changes nothing";
  // No .radar.tmp is left beside the record after the rename.
  EXPECT_EQ(listing(), (std::set<std::string>{"radar", "requests"})) << "no file left beside it";
}

// A fault for one word fails only a set that changes that word, and leaves
// the record as it was; a set of other words goes through.
TEST_F(SimDriver, RadarSetWordFault) {
  const int32_t start[RADAR_WORDS] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  put("radar", word_bytes(start, RADAR_WORDS));
  // Fails only sets that change word 7; other sets on the same adapter go through.
  put("fail", "radar-set:7 EINVAL\n");
  RadarWords in;
  DiagRequest req = request("ath0", DIAG_ID_RADAR_SET, &in, 60, nullptr, 0);
  struct Case {
    int words[2];  // the words changed (-1: none)
    int expect;
  } cases[] = {{{7, -1}, EINVAL}, {{0, 7}, EINVAL}, {{6, 8}, 0}, {{-1, -1}, 0}};
  for (const Case &c : cases) {
    for (int32_t &w : in.word)
      w = RADAR_UNCHANGED;
    int32_t expect[RADAR_WORDS];
    memcpy(expect, start, sizeof expect);
    for (int w : c.words) {
      if (w >= 0) {
        in.word[w] = -5;
        if (c.expect == 0)
          expect[w] = -5;
      }
    }
    // Restored before each case, because a passing case rewrites the file.
    put("radar", word_bytes(start, RADAR_WORDS));
    EXPECT_EQ(issue(DIAG_REQ_RADAR, &req), c.expect) << c.words[0] << "," << c.words[1];
    EXPECT_EQ(get("radar"), word_bytes(expect, RADAR_WORDS)) << c.words[0] << "," << c.words[1];
  }
}

// A radar file that is not 60 bytes, or not a file, is EIO and stays as it
// was; nothing is left beside it.
TEST_F(SimDriver, RadarSetOddFiles) {
  RadarWords in;
  for (int32_t &w : in.word)
    w = 1;
  DiagRequest req = request("ath0", DIAG_ID_RADAR_SET, &in, 60, nullptr, 0);
  // A 5-byte record is refused with EIO and its content is kept.
  put("radar", "short");
  EXPECT_EQ(issue(DIAG_REQ_RADAR, &req), EIO);
  EXPECT_EQ(get("radar"), "short");
  ASSERT_EQ(unlink((adapter() + "/radar").c_str()), 0);
  ASSERT_EQ(mkdir((adapter() + "/radar").c_str(), 0755), 0);
  EXPECT_EQ(issue(DIAG_REQ_RADAR, &req), EIO);
  ASSERT_EQ(rmdir((adapter() + "/radar").c_str()), 0);
  // A FIFO in place of the record must not block the set.
  ASSERT_EQ(mkfifo((adapter() + "/radar").c_str(), 0644), 0);
  EXPECT_EQ(issue(DIAG_REQ_RADAR, &req), EIO);
  // None of the refused sets leaves a temporary file.
  EXPECT_EQ(listing(), (std::set<std::string>{"radar", "requests"}));
}

// Without a usable request log the request fails rather than go unrecorded.
TEST_F(SimDriver, LogNotWritable) {
  uint8_t out[16];
  DiagRequest req = request("ath0", DIAG_ID_PROBE, nullptr, 0, out, sizeof out);
  // A directory where the log should be makes every request fail with EIO.
  ASSERT_EQ(mkdir((adapter() + "/requests").c_str(), 0755), 0);
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), EIO);
  ASSERT_EQ(rmdir((adapter() + "/requests").c_str()), 0);
  // A FIFO log must not block the append either.
  ASSERT_EQ(mkfifo((adapter() + "/requests").c_str(), 0644), 0);
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), EIO);  // and does not hang
}

// A symbolic link planted in place of one of the adapter's files is never
// followed: the request fails with EIO and the file it points at is neither
// created, read nor written.
TEST_F(SimDriver, SymlinkedFilesAreNotFollowed) {
  uint8_t probe[16];
  static uint8_t eeprom[32768];
  RadarWords radar, in;
  for (int32_t &w : in.word)
    w = 7;
  struct Case {
    const char *file;  // replaced by a symlink
    const char *kind;  // the request that then fails
  } cases[] = {
      {"requests", "probe"}, {"requests", "radar-set"}, {"fail", "probe"},
      {"eeprom", "eeprom"},  {"radar", "radar-get"},    {"radar", "radar-set"},
  };
  for (const Case &c : cases) {
    TempDir outside;
    const std::string target = outside.path() + "/OUTSIDE";
    for (bool target_exists : {false, true}) {
      // A fresh adapter with its files; then the symlink in place of one.
      for (const std::string &f : listing())
        unlink((adapter() + "/" + f).c_str());
      put("eeprom", "\x01\x02");
      put("radar", std::string(60, '\x05'));
      if (target_exists)
        outside.write("OUTSIDE", std::string(60, '\x09'));
      // The file may already be gone after the cleanup (fail and requests are never put), so
      // ENOENT is accepted.
      ASSERT_EQ(unlink((adapter() + "/" + c.file).c_str()) == 0 || errno == ENOENT, true);
      ASSERT_EQ(symlink(target.c_str(), (adapter() + "/" + c.file).c_str()), 0);
      struct {
        const char *kind;
        unsigned long code;
        DiagRequest req;
      } reqs[] = {
          {"probe", DIAG_REQ_DEVICE, request("ath0", DIAG_ID_PROBE, nullptr, 0, probe, 16)},
          {"eeprom", DIAG_REQ_DEVICE,
           request("ath0", DIAG_ID_EEPROM, nullptr, 0, eeprom, sizeof eeprom)},
          {"radar-get", DIAG_REQ_RADAR,
           request("ath0", DIAG_ID_RADAR_GET, nullptr, 0, &radar, 60)},
          {"radar-set", DIAG_REQ_RADAR, request("ath0", DIAG_ID_RADAR_SET, &in, 60, nullptr, 0)},
      };
      for (auto &r : reqs) {
        if (strcmp(r.kind, c.kind) == 0) {
          // Only the request that uses the linked file is checked. A linked log fails every
          // request, and a linked fail file gives EIO as well.
          EXPECT_EQ(issue(r.code, &r.req), EIO) << c.file << " " << c.kind;
        }
      }
      // The target keeps its 60 bytes of 0x09, or is never created at all.
      if (target_exists) {
        EXPECT_EQ(read_file(target), std::string(60, '\x09')) << c.file;
      } else {
        EXPECT_FALSE(exists(target)) << c.file;
      }
      // When the link is not the record itself, the radar file must keep its 60 bytes of 0x05, so
      // a failed set has not touched it.
      if (strcmp(c.file, "radar") != 0) {
        EXPECT_EQ(get("radar"), std::string(60, '\x05')) << c.file;
      }
    }
  }
}

// The adapter's directory itself may be a symlink: an alias of another
// adapter, which answers for both names.
TEST_F(SimDriver, SymlinkedAdapterIsAnAlias) {
  // wlan0 is a link to the ath0 directory; a link at this level is followed, unlike links to the
  // files inside.
  ASSERT_EQ(symlink(adapter().c_str(), adapter("wlan0").c_str()), 0);
  put("eeprom", "\x34\x12");
  uint8_t out[4] = {0xee, 0xee, 0xee, 0xee};
  DiagRequest req = request("wlan0", DIAG_ID_EEPROM, nullptr, 0, out, sizeof out);
  EXPECT_EQ(issue(DIAG_REQ_DEVICE, &req), 0);
  EXPECT_EQ(out[0], 0x34);
  EXPECT_EQ(out[1], 0x12);
  // The 2-byte file fills bytes 0 and 1; the rest of the 4-byte buffer is zeroed.
  EXPECT_EQ(out[2], 0);
  RadarWords in;
  for (int32_t &w : in.word)
    w = RADAR_UNCHANGED;
  in.word[2] = 9;
  req = request("wlan0", DIAG_ID_RADAR_SET, &in, 60, nullptr, 0);
  EXPECT_EQ(issue(DIAG_REQ_RADAR, &req), 0);
  const int32_t expect[RADAR_WORDS] = {0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // A set through the alias writes ath0's radar file, starting from zeros because there was no
  // file.
  EXPECT_EQ(get("radar"), word_bytes(expect, RADAR_WORDS));
}

// The set writes under one fixed temporary name: one left by a killed run,
// or a symlink planted there, is replaced and never written through.
TEST_F(SimDriver, RadarSetReusesItsTemporaryName) {
  TempDir outside;
  const std::string target = outside.path() + "/OUTSIDE";
  RadarWords in;
  for (int32_t &w : in.word)
    w = RADAR_UNCHANGED;
  in.word[0] = 3;
  DiagRequest req = request("ath0", DIAG_ID_RADAR_SET, &in, 60, nullptr, 0);
  // A stale temporary file from a killed run is simply overwritten by the next set.
  put(".radar.tmp", "left by a killed set");
  ASSERT_EQ(issue(DIAG_REQ_RADAR, &req), 0);
  EXPECT_EQ(listing(), (std::set<std::string>{"radar", "requests"}));
  // A link at the temporary name is replaced, not written through, so the target is never created.
  ASSERT_EQ(symlink(target.c_str(), (adapter() + "/.radar.tmp").c_str()), 0);
  in.word[1] = 4;
  ASSERT_EQ(issue(DIAG_REQ_RADAR, &req), 0);
  EXPECT_FALSE(exists(target));
  // Word 0 is still 3 in the request, so the second set writes 3 again along with 4.
  const int32_t expect[RADAR_WORDS] = {3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(get("radar"), word_bytes(expect, RADAR_WORDS));
  EXPECT_EQ(listing(), (std::set<std::string>{"radar", "requests"}));
}

// Two sets on one adapter at once, each from its own thread and descriptors
// (as two processes would be), with a get beside them: both changes stay,
// and the get sees a whole record, before or after each set.
TEST_F(SimDriver, ConcurrentSetsKeepBothChanges) {
  enum { PAIRS = 200 };
  for (int i = 1; i <= PAIRS; i++) {
    int errs[3] = {-1, -1, -1};
    RadarWords got;
    memset(&got, 0, sizeof got);
    // Round i: thread a sets word 0 to i, thread b sets word 1 to -i, and thread c reads the
    // record. Each thread writes its own slot of errs, and the slots are read only after the
    // joins.
    auto set = [this, i, &errs](int word) {
      RadarWords in;
      for (int32_t &w : in.word)
        w = RADAR_UNCHANGED;
      in.word[word] = word == 0 ? i : -i;
      DiagRequest req = request("ath0", DIAG_ID_RADAR_SET, &in, 60, nullptr, 0);
      errs[word] = diag_ioctl(fd_, DIAG_REQ_RADAR, &req);
    };
    std::thread a(set, 0), b(set, 1), c([this, &errs, &got] {
      DiagRequest req = request("ath0", DIAG_ID_RADAR_GET, nullptr, 0, &got, 60);
      errs[2] = diag_ioctl(fd_, DIAG_REQ_RADAR, &req);
    });
    a.join();
    b.join();
    c.join();
    ASSERT_EQ(errs[0], 0) << i;
    ASSERT_EQ(errs[1], 0) << i;
    ASSERT_EQ(errs[2], 0) << i;
    // The record carries over between rounds, so before round i it holds i-1 and 1-i. Round 1
    // starts with no file and reads zeros, which fits both checks.
    EXPECT_TRUE(got.word[0] == i - 1 || got.word[0] == i) << i;
    EXPECT_TRUE(got.word[1] == 1 - i || got.word[1] == -i) << i;
    const int32_t expect[RADAR_WORDS] = {i, -i, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Both words must be there. If one set's read and rewrite had overlapped the other's, one of
    // the two changes would be lost.
    ASSERT_EQ(get("radar"), word_bytes(expect, RADAR_WORDS)) << "pair " << i << " lost a change";
  }
  EXPECT_EQ(listing(), (std::set<std::string>{"radar", "requests"}));
}

}  // namespace
