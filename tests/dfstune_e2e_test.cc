// dfstune end to end, against a simulated adapter: the usage text, get and
// set with the records they exchange, and every failure with its message and
// exit status.
#include <errno.h>
#include <signal.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"
#include "simdir.h"
#include "text.h"

namespace {

const std::string kProbe =
    "code=" + sim_code(false) + " id=0x0000 in_size=0 in_data=null out_size=16 out_data=set\n";
const std::string kGet =
    "code=" + sim_code(true) + " id=0x8003 in_size=0 in_data=null out_size=60 out_data=set\n";
const std::string kSetHead =
    "code=" + sim_code(true) + " id=0x4002 in_size=60 in_data=set out_size=0 out_data=null words=";

std::string usage_text() {
  const std::string p = WL_DFSTUNE;
  return "Usage:\n"
         "\t" + p + ": [-i <interface>] <cmd> (<arg>)\n"
         "\t" + p + ": [-h]\n"
         "\n"
         "Valid commands:\n"
         "\tget:\t\tGet current radar parameters\n"
         "\tset <param> <value>:\t\tSet radar parameter\n"
         "\trestore <file>:\t\tSet the parameters saved by get in <file> (- for standard input)\n"
         "\n"
         "Options:\n"
         "\t-h, -?, --help:\t\tPrint this text\n"
         "\t--version:\t\tPrint the version\n"
         "\n"
         "Parameters (<param>, or pe_<param> as get prints it):\n"
         "\tenabled firpwr rrssi height prssi inband relpwr relstep\n"
         "\tmaxlen usefir128 blockradar enmaxrssi extchannel enrelpwr en_relstep_check\n";
}

// An adapter ath0: its radar record written and read back, its request log,
// and dfstune run against it.
struct Fixture {
  SimDir sim;
  Fixture() { sim.add("ath0"); }
  void radar(const int32_t *w) const { sim.put("ath0", "radar", word_bytes(w, 15)); }
  std::string radar() const { return sim.get("ath0", "radar"); }
  std::string log() const { return sim.get("ath0", "requests"); }
  RunResult run(const std::vector<std::string> &args, const std::string &stdout_path = "") const {
    RunOptions opts;
    opts.env = {sim.env()};
    opts.stdout_path = stdout_path;
    return run_program(WL_DFSTUNE, args, opts);
  }
};

// Starts dfstune on the fixture's adapter without waiting for it, output
// discarded; "" when it runs.
std::string start_dfstune(Child *c, const Fixture &f, const std::vector<std::string> &args) {
  RunOptions opts;
  opts.env = {f.sim.env()};
  opts.stdout_path = "/dev/null";
  return c->start(WL_DFSTUNE, args, opts);
}

// Words 0 to 14 of the record: pe_firpwr, pe_rrssi, pe_height, pe_prssi,
// pe_inband, pe_relpwr, pe_relstep, pe_maxlen, pe_usefir128, pe_blockradar,
// pe_enmaxrssi, pe_extchannel, pe_enabled, pe_enrelpwr, pe_en_relstep_check.
const int32_t kStart[15] = {-33, 40, 6, 7, 4, 8, 31, 55, 0, 0, 1, 0, 1, 1, -2147483647 - 1};

const char kStartText[] =
    "Radar parameters (raw):\n"
    "    pe_enabled: 1\n"
    "    pe_firpwr: -33\n"
    "    pe_rrssi: 40\n"
    "    pe_height: 6\n"
    "    pe_prssi: 7\n"
    "    pe_inband: 4\n"
    "    pe_relpwr: 8\n"
    "    pe_relstep: 31\n"
    "    pe_maxlen: 55\n"
    "    pe_usefir128: 0\n"
    "    pe_blockradar: 0\n"
    "    pe_enmaxrssi: 1\n"
    "    pe_extchannel: 0\n"
    "    pe_enrelpwr: 1\n"
    "    pe_en_relstep_check: -2147483648\n";

TEST(DfstuneGet, PrintsTheRecord) {
  for (const char *cmd : {"get", "GET", "Get"}) {
    Fixture f;
    f.radar(kStart);
    RunResult r = f.run({"-i", "ath0", cmd});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, kStartText);
    EXPECT_EQ(f.log(), kProbe + kGet);
  }
}

// The default interface is ath0; a word the driver leaves unfilled prints 0.
TEST(DfstuneGet, DefaultInterfaceAndUnfilledRecord) {
  Fixture f;
  RunResult r = f.run({"get"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Radar parameters (raw):\n"
            "    pe_enabled: 0\n    pe_firpwr: 0\n    pe_rrssi: 0\n    pe_height: 0\n"
            "    pe_prssi: 0\n    pe_inband: 0\n    pe_relpwr: 0\n    pe_relstep: 0\n"
            "    pe_maxlen: 0\n    pe_usefir128: 0\n    pe_blockradar: 0\n"
            "    pe_enmaxrssi: 0\n    pe_extchannel: 0\n    pe_enrelpwr: 0\n"
            "    pe_en_relstep_check: 0\n");
  EXPECT_EQ(f.log(), kProbe + kGet);
}

std::string set_line(int word, const std::string &value) {
  std::string s = kSetHead;
  for (int i = 0; i < 15; i++)
    s += (i ? "," : "") + (i == word ? value : std::string("65535"));
  return s + "\n";
}

// Each name changes exactly its own word: the record sent holds the value in
// that word and 65535 in all others; get then shows it.
TEST(DfstuneSet, EachNameChangesOneWord) {
  struct Case {
    const char *name;
    int word;
    const char *label;
  } cases[] = {
      {"enabled", 12, "pe_enabled"},     {"firpwr", 0, "pe_firpwr"},
      {"rrssi", 1, "pe_rrssi"},          {"height", 2, "pe_height"},
      {"prssi", 3, "pe_prssi"},          {"inband", 4, "pe_inband"},
      {"relpwr", 5, "pe_relpwr"},        {"relstep", 6, "pe_relstep"},
      {"maxlen", 7, "pe_maxlen"},        {"usefir128", 8, "pe_usefir128"},
      {"blockradar", 9, "pe_blockradar"}, {"enmaxrssi", 10, "pe_enmaxrssi"},
      {"extchannel", 11, "pe_extchannel"}, {"enrelpwr", 13, "pe_enrelpwr"},
      {"en_relstep_check", 14, "pe_en_relstep_check"},
  };
  for (const Case &c : cases) {
    // Under the name set always took, and under the label get prints.
    for (const char *name : {c.name, c.label}) {
      Fixture f;
      f.radar(kStart);
      RunResult r = f.run({"-i", "ath0", "set", name, "-30"});
      EXPECT_EQ(r.status, 0) << name << r.err;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "");
      int32_t expect[15];
      memcpy(expect, kStart, sizeof expect);
      expect[c.word] = -30;
      EXPECT_EQ(f.radar(), word_bytes(expect, 15)) << name;
      EXPECT_EQ(f.log(), kProbe + set_line(c.word, "-30")) << name;

      r = f.run({"-i", "ath0", "get"});
      EXPECT_NE(r.out.find(std::string("    ") + c.label + ": -30\n"), std::string::npos)
          << r.out;
    }
  }
}

// Whole decimal integers are sent as the signed 32-bit word.
TEST(DfstuneSet, Values) {
  struct Case {
    const char *cmd;
    const char *value;
    const char *sent;  // word 7 (maxlen) in the record sent
    int32_t stored;
  } cases[] = {
      {"SET", "+12", "12", 12},
      {"Set", "-1", "-1", -1},
      {"set", "-0", "0", 0},
      {"set", "007", "7", 7},
      {"set", "2147483647", "2147483647", 2147483647},
      {"set", "-2147483648", "-2147483648", -2147483647 - 1},
      {"set", "65534", "65534", 65534},
      {"set", "65536", "65536", 65536},
      {"set", "-65535", "-65535", -65535},
  };
  for (const Case &c : cases) {
    Fixture f;
    f.radar(kStart);
    RunResult r = f.run({"-i", "ath0", c.cmd, "maxlen", c.value});
    EXPECT_EQ(r.status, 0) << c.value << r.err;
    int32_t expect[15];
    memcpy(expect, kStart, sizeof expect);
    expect[7] = c.stored;
    EXPECT_EQ(f.radar(), word_bytes(expect, 15)) << c.value;
    EXPECT_EQ(f.log(), kProbe + set_line(7, c.sent)) << c.value;
  }
}

// Without a radar record the driver starts from zeros.
TEST(DfstuneSet, NoRecordYet) {
  Fixture f;
  ASSERT_EQ(f.run({"set", "enabled", "1"}).status, 0);
  const int32_t expect[15] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(f.radar(), word_bytes(expect, 15));
}

// Values outside the signed 32-bit range are refused, after the probe and
// before any set request.
TEST(DfstuneSet, ValueOutOfRange) {
  for (const char *value : {"2147483648", "-2147483649", "4294967295", "99999999999999999999"}) {
    Fixture f;
    f.radar(kStart);
    RunResult r = f.run({"set", "firpwr", value});
    EXPECT_EQ(r.status, 127) << value;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("dfstune: ") + value +
                         ": value out of range (-2147483648 to 2147483647)\n");
    EXPECT_EQ(f.radar(), word_bytes(kStart, 15));
    EXPECT_EQ(f.log(), kProbe);
  }
}

// A value that is not a whole decimal integer, or is the driver's
// leave-unchanged mark 65535, is refused after the probe: one message naming
// it, status 127, no set request, the record unchanged.
TEST(DfstuneSet, ValueRefused) {
  const std::string not_decimal = ": not a decimal integer (an optional sign and digits only)\n";
  const std::string reserved = ": value reserved (the driver's leave-unchanged mark)\n";
  struct Case {
    const char *value;
    std::string err;
  } cases[] = {
      {"abc", "abc" + not_decimal},
      {"  +12abc", "  +12abc" + not_decimal},
      {"12abc", "12abc" + not_decimal},
      {"0x10", "0x10" + not_decimal},
      {"", not_decimal},
      {"-", "-" + not_decimal},
      {"1e3", "1e3" + not_decimal},
      {" 7", " 7" + not_decimal},
      {"7 ", "7 " + not_decimal},
      {"65535", "65535" + reserved},
      {"+065535", "+065535" + reserved},
      // Control bytes and a backslash in the text, escaped.
      {"1\n\033[2J\\", "1\\012\\033[2J\\134" + not_decimal},
  };
  for (const Case &c : cases) {
    Fixture f;
    f.radar(kStart);
    RunResult r = f.run({"set", "maxlen", c.value});
    EXPECT_EQ(r.status, 127) << c.value;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "dfstune: " + c.err);
    EXPECT_EQ(f.radar(), word_bytes(kStart, 15)) << c.value;
    EXPECT_EQ(f.log(), kProbe) << c.value;
  }
}

// Another set of values, differing from kStart in words 0 (firpwr), 1
// (rrssi), 7 (maxlen) and 14 (en_relstep_check); "get" prints them on lines
// 3, 4, 10 and 16 of its listing, in the table's order.
const int32_t kOther[15] = {-20, 25, 6, 7, 4, 8, 31, 255, 0, 0, 1, 0, 1, 1, 1};

// A listing saved by get comes back exactly: only the parameters that
// differ are set, one request each in the order get prints them; from a
// file or from standard input.
TEST(DfstuneRestore, SavedSetComesBack) {
  for (bool from_stdin : {false, true}) {
    Fixture f;
    f.radar(kStart);
    TempDir tmp;
    const std::string saved = tmp.path() + "/saved";
    ASSERT_EQ(f.run({"get"}, saved).status, 0);
    f.radar(kOther);
    f.sim.put("ath0", "requests", "");
    RunOptions opts;
    opts.env = {f.sim.env()};
    if (from_stdin)
      opts.stdin_data = kStartText;
    RunResult r = run_program(WL_DFSTUNE, {"-i", "ath0", "RESTORE", from_stdin ? "-" : saved},
                              opts);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(f.radar(), word_bytes(kStart, 15));
    EXPECT_EQ(f.log(), kProbe + kGet + set_line(0, "-33") + set_line(1, "40") +
                           set_line(7, "55") + set_line(14, "-2147483648"));
    // Restored again: nothing differs, nothing is set.
    f.sim.put("ath0", "requests", "");
    EXPECT_EQ(f.run({"restore", saved}).status, 0);
    EXPECT_EQ(f.log(), kProbe + kGet);
  }
}

// Every newline of s a carriage return.
std::string cr_only(std::string s) {
  for (char &c : s)
    if (c == '\n')
      c = '\r';
  return s;
}

// The driver refuses a value: restore stops there with the file and the
// line, status 1; the parameters before it are set, none after it is.
TEST(DfstuneRestore, RefusedValueStopsAtItsLine) {
  Fixture f;
  f.radar(kOther);
  TempDir tmp;
  const std::string saved = tmp.write("saved", kStartText);
  f.sim.put("ath0", "fail", "radar-set:7 EINVAL\n");  // pe_maxlen, line 10
  RunResult r = f.run({"restore", saved});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "dfstune: " + saved + ":10: ath0: " + errtext(EINVAL) + "\n");
  int32_t expect[15];
  memcpy(expect, kOther, sizeof expect);
  expect[0] = kStart[0];
  expect[1] = kStart[1];
  EXPECT_EQ(f.radar(), word_bytes(expect, 15));
  EXPECT_EQ(f.log(), kProbe + kGet + set_line(0, "-33") + set_line(1, "40") + set_line(7, "55"));
}

// A listing that is not whole, or a value the driver cannot be sent, is
// refused before anything is set: one message with the file and the line,
// status 127. A file that cannot be read, or a failed get: status 1.
TEST(DfstuneRestore, RefusedBeforeAnythingIsSet) {
  const std::string text = kStartText;
  const std::string reserved =
      text.substr(0, text.find("    pe_rrssi")) + "    pe_rrssi: 65535\n" +
      text.substr(text.find("    pe_height"));
  struct Case {
    std::string content;  // "" and no file: the file is missing
    const char *fail;
    int status;
    std::string err;  // after "dfstune: FILE"
    std::string log;
  } cases[] = {
      {"\n", nullptr, 127, ":1: expected the heading Radar parameters (raw):\n", kProbe},
      {"empty", nullptr, 127, ":1: the listing ends before its heading\n", kProbe},
      {text.substr(0, text.find("    pe_maxlen")), nullptr, 127,
       ":10: the listing ends before pe_maxlen\n", kProbe},
      {text + "    pe_enabled: 0\n", nullptr, 127, ":17: a line after the last parameter\n",
       kProbe},
      {text.substr(0, text.find("-33")) + "x33" + text.substr(text.find("-33") + 3), nullptr,
       127, ":3: x33: not a decimal integer (an optional sign and digits only)\n", kProbe},
      {reserved, nullptr, 127,
       ":4: 65535: value reserved (the driver's leave-unchanged mark)\n", kProbe + kGet},
      {"", nullptr, 1, ": " + errtext(ENOENT) + "\n", kProbe},
      // Lines that end in a carriage return alone are named as such.
      {cr_only(text), nullptr, 127,
       ":1: lines end in a carriage return alone: they must end in a newline (or a carriage "
       "return and a newline)\n",
       kProbe},
      {text, "radar-get EIO\n", 1, "", kProbe + kGet},
  };
  for (const Case &c : cases) {
    Fixture f;
    f.radar(kOther);
    if (c.fail)
      f.sim.put("ath0", "fail", c.fail);
    TempDir tmp;
    std::string path = tmp.path() + "/saved";
    if (c.content == "empty")
      tmp.write("saved", "");
    else if (!c.content.empty())
      tmp.write("saved", c.content);
    RunResult r = f.run({"restore", path});
    EXPECT_EQ(r.status, c.status) << c.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.fail ? "dfstune: ath0: " + errtext(EIO) + "\n"
                            : "dfstune: " + path + c.err);
    EXPECT_EQ(f.radar(), word_bytes(kOther, 15)) << c.err;
    EXPECT_EQ(f.log(), c.log) << c.err;
  }
  // The same, from standard input: named -, as the operand.
  Fixture f;
  f.radar(kOther);
  RunOptions opts;
  opts.env = {f.sim.env()};
  opts.stdin_data = "Radar parameters (raw):\n    pe_firpwr: 1\n";
  RunResult r = run_program(WL_DFSTUNE, {"restore", "-"}, opts);
  EXPECT_EQ(r.status, 127);
  EXPECT_EQ(r.err, "dfstune: -:2: expected the line of pe_enabled\n");
  EXPECT_EQ(f.radar(), word_bytes(kOther, 15));
  // A file's name with a newline and an escape cannot forge a message line.
  r = f.run({"restore", "/nonexistent/a\nb\033[2J"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dfstune: /nonexistent/a\\012b\\033[2J: " + errtext(ENOENT) + "\n");
}

// Two sets on one adapter at the same time both take effect: each pair sets
// two different words at once, and both new values must be in the record.
TEST(DfstuneSet, ConcurrentSetsKeepBothChanges) {
  Fixture f;
  f.radar(kStart);
  const char *env = getenv("WLANDIAG_CONCURRENT_PAIRS");
  const int pairs = env != nullptr && atoi(env) > 0 ? atoi(env) : 40;
  for (int i = 1; i <= pairs; i++) {
    const std::string a = std::to_string(i), b = std::to_string(-i);
    Child pa, pb;
    ASSERT_EQ(start_dfstune(&pa, f, {"set", "firpwr", a}), "");
    ASSERT_EQ(start_dfstune(&pb, f, {"set", "maxlen", b}), "");
    EXPECT_EQ(pa.wait(), 0) << i << ": " << pa.err();
    EXPECT_EQ(pb.wait(), 0) << i << ": " << pb.err();
    int32_t expect[15];
    memcpy(expect, kStart, sizeof expect);
    expect[0] = i;
    expect[7] = -i;
    ASSERT_EQ(f.radar(), word_bytes(expect, 15)) << "pair " << i << " lost a change";
  }
  // Nothing is left beside the record.
  EXPECT_FALSE(f.sim.has("ath0/.radar.tmp"));
}

// The usage text on standard output: -h or -? first gives 0; the other
// usage errors 127. With a command present the device is opened first. An
// unknown parameter is named on standard error (err) before the usage text.
TEST(DfstuneUsage, Cases) {
  struct Case {
    std::vector<std::string> args;
    int status;
    bool probed;
    std::string err;
  } cases[] = {
      {{}, 127, false, ""},
      {{"-h"}, 0, false, ""},
      {{"-?"}, 0, false, ""},
      {{"-h", "get"}, 0, false, ""},
      {{"-i"}, 127, false, ""},
      {{"-i", "ath0"}, 127, false, ""},
      {{"-i", "ath0", "-h"}, 127, true, ""},
      {{"-i", "ath0", "frob"}, 127, true, ""},
      {{"frob"}, 127, true, ""},
      {{"-i", "ath0", "set"}, 127, true, ""},
      {{"-i", "ath0", "set", "firpwr"}, 127, true, ""},
      {{"-i", "ath0", "set", "FIRPWR", "3"}, 127, true, "dfstune: FIRPWR: no such parameter\n"},
      {{"set", "firpw", "-30"}, 127, true, "dfstune: firpw: no such parameter\n"},
      {{"set", "a\nb", "1"}, 127, true, "dfstune: a\\012b: no such parameter\n"},
      {{"--help"}, 0, false, ""},
      {{"--help", "get"}, 0, false, ""},
      {{"get", "--help"}, 127, true, ""},
      {{"-i", "ath0", "get", "ignored"}, 127, true, ""},
      {{"get", "-i", "ath9"}, 127, true, ""},
      {{"set", "firpwr", "-31", "-i", "ath9"}, 127, true, ""},
      {{"-i", "ath0", "set", "maxlen", "3", "extra"}, 127, true, ""},
      {{"set", "maxlen", "abc", ""}, 127, true, ""},
      {{"-i", "ath0", "set", "pe_FIRPWR", "3"}, 127, true, "dfstune: pe_FIRPWR: no such parameter\n"},
      {{"set", "Enabled", "1"}, 127, true, "dfstune: Enabled: no such parameter\n"},
      {{"-I", "ath0", "get"}, 127, true, ""},
      {{"gets"}, 127, true, ""},
      {{"restore"}, 127, true, ""},
      {{"restore", "saved", "extra"}, 127, true, ""},
  };
  for (const Case &c : cases) {
    Fixture f;
    f.radar(kStart);
    RunResult r = f.run(c.args);
    std::string what = c.args.empty() ? "(none)" : c.args.back();
    EXPECT_EQ(r.status, c.status) << what;
    EXPECT_EQ(r.out, usage_text()) << what;
    EXPECT_EQ(r.err, c.err) << what;
    EXPECT_EQ(f.sim.has("ath0/requests") ? f.log() : "", c.probed ? kProbe : "") << what;
    EXPECT_EQ(f.radar(), word_bytes(kStart, 15));
  }
}

// The device is opened before the command is examined: a bad interface gives
// the probe's warning, even with a wrong command. A name longer than 16
// characters is refused before any request, also when cut to fit it would name
// an adapter (here ath0_backup_adap, an alias of ath0).
TEST(DfstuneFailure, ProbeFails) {
  struct Case {
    std::vector<std::string> args;
    const char *fail;  // fault file of ath0
    std::string err;
  } cases[] = {
      {{"-i", "ath9", "get"}, nullptr, "dfstune: ath9: " + errtext(ENXIO) + "\n"},
      {{"-i", "ath9", "frob"}, nullptr, "dfstune: ath9: " + errtext(ENXIO) + "\n"},
      {{"-i", "", "get"}, nullptr, "dfstune: : " + errtext(ENXIO) + "\n"},
      {{"-i", "ath\n9", "get"}, nullptr, "dfstune: ath\\0129: " + errtext(ENXIO) + "\n"},
      {{"-i", "ath0_backup\033[2J9", "get"}, nullptr,
       "dfstune: ath0_backup\\033[2J9: " + errtext(ENXIO) + "\n"},
      {{"-i", "ath0_backup_ad\033[2J9", "get"}, nullptr,
       "dfstune: ath0_backup_ad\\033[2J9: interface name longer than 16 characters\n"},
      {{"-i", "abcdefghijklmnop", "get"}, nullptr,
       "dfstune: abcdefghijklmnop: " + errtext(ENXIO) + "\n"},
      {{"-i", "abcdefghijklmnopqrstuvwxyz", "get"}, nullptr,
       "dfstune: abcdefghijklmnopqrstuvwxyz: interface name longer than 16 characters\n"},
      {{"-i", "ath0_backup_adapter9", "set", "firpwr", "5"}, nullptr,
       "dfstune: ath0_backup_adapter9: interface name longer than 16 characters\n"},
      {{"-i", "ath0_backup_adapter9", "frob"}, nullptr,
       "dfstune: ath0_backup_adapter9: interface name longer than 16 characters\n"},
      {{"get"}, "probe EBUSY\n", "dfstune: ath0: " + errtext(EBUSY) + "\n"},
      {{"set", "firpwr", "1"}, "probe ENODEV\n", "dfstune: ath0: " + errtext(ENODEV) + "\n"},
      {{"frob"}, "probe 5\n", "dfstune: ath0: " + errtext(EIO) + "\n"},
  };
  for (const Case &c : cases) {
    Fixture f;
    f.radar(kStart);
    ASSERT_EQ(symlink("ath0", (f.sim.path() + "/ath0_backup_adap").c_str()), 0);
    if (c.fail)
      f.sim.put("ath0", "fail", c.fail);
    RunResult r = f.run(c.args);
    EXPECT_EQ(r.status, 127) << c.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(f.sim.has("ath0/requests") ? f.log() : "", c.fail ? kProbe : "");
  }
}

// A failed get or set ends the program with the interface name, status 1;
// get prints nothing and set changes nothing.
TEST(DfstuneFailure, RequestFails) {
  struct Case {
    std::vector<std::string> args;
    const char *fail;
    int err;
    std::string log;
  } cases[] = {
      {{"get"}, "radar-get EIO\n", EIO, kProbe + kGet},
      {{"-i", "ath0", "get"}, "radar-set EIO\nradar-get EPERM\n", EPERM, kProbe + kGet},
      {{"set", "firpwr", "1"}, "radar-set EPERM\n", EPERM, kProbe + set_line(0, "1")},
      {{"set", "enabled", "0"}, "radar-get EIO\nradar-set EBUSY\n", EBUSY,
       kProbe + set_line(12, "0")},
  };
  for (const Case &c : cases) {
    Fixture f;
    f.radar(kStart);
    f.sim.put("ath0", "fail", c.fail);
    RunResult r = f.run(c.args);
    EXPECT_EQ(r.status, 1) << c.fail;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "dfstune: ath0: " + errtext(c.err) + "\n");
    EXPECT_EQ(f.log(), c.log);
    EXPECT_EQ(f.radar(), word_bytes(kStart, 15));
  }
  // A radar record the driver cannot read.
  Fixture f;
  f.sim.put("ath0", "radar", "short");
  RunResult r = f.run({"get"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "dfstune: ath0: " + errtext(EIO) + "\n");
}

// Standard output that cannot be written is reported, status 1.
TEST(DfstuneFailure, StdoutFull) {
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"get"}, std::vector<std::string>{"-h"}}) {
    Fixture f;
    f.radar(kStart);
    RunResult r = f.run(args, "/dev/full");
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.err, "dfstune: stdout: " + errtext(ENOSPC) + "\n");
  }
}

// --version names the program and the suite's version.
TEST(Dfstune, Version) {
  Fixture f;
  RunResult r = f.run({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("dfstune (wlandiag) ") + WLANDIAG_VERSION + "\n");
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(f.sim.has("ath0/requests"));
}

// Without the driver and without WLANDIAG_SIMDIR (unset or empty) the probe's
// warning is followed by one line that says so; with it, only the warning.
TEST(DfstuneFailure, NoDriverNote) {
  const std::string note =
      "dfstune: this host has no ath driver; WLANDIAG_SIMDIR names the directory of "
      "simulated adapters to use instead (one subdirectory per interface)\n";
  for (const char *env : {"WLANDIAG_SIMDIR", "WLANDIAG_SIMDIR="}) {
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"get"}, std::vector<std::string>{"set", "firpwr", "1"}}) {
      RunOptions opts;
      opts.env = {env};
      RunResult r = run_program(WL_DFSTUNE, args, opts);
      EXPECT_EQ(r.status, 127) << env;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "dfstune: ath0: " + errtext(ENXIO) + "\n" + note) << env;
    }
  }
}

// The simulated adapter's fault file: a line it does not know is reported
// once, with the file and the line number, and injects nothing; the known
// lines still do.
TEST(DfstuneFailure, UnknownFaultLines) {
  Fixture f;
  f.radar(kStart);
  f.sim.put("ath0", "fail", "# comment\n\nEEPROM EBUSY\nradar-set EBUSY\nradar-get EWHATEVER\n");
  RunResult r = f.run({"get"});
  const std::string file = f.sim.path() + "/ath0/fail";
  const std::string what =
      ": line ignored: expected REQUEST ERRNO (REQUEST: probe, eeprom, radar-get or "
      "radar-set; ERRNO: an errno name such as EIO, or a number)\n";
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kStartText);
  EXPECT_EQ(r.err, "dfstune: " + file + ":3" + what + "dfstune: " + file + ":5" + what);
  r = f.run({"set", "firpwr", "1"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "dfstune: " + file + ":3" + what + "dfstune: " + file + ":5" + what +
                       "dfstune: ath0: " + errtext(EBUSY) + "\n");
}

// A socket that cannot be created: the warning "socket", status 127; the
// usage cases that come before the device is opened need no socket.
TEST(DfstuneFailure, NoSocket) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"get"}, 127, "", "dfstune: socket: " + errtext(EMFILE) + "\n"},
      {{"-i", "ath0", "set", "firpwr", "3"}, 127, "", "dfstune: socket: " + errtext(EMFILE) + "\n"},
      {{"frob"}, 127, "", "dfstune: socket: " + errtext(EMFILE) + "\n"},
      {{"-h"}, 0, usage_text(), ""},
      {{"-i", "ath0"}, 127, usage_text(), ""},
  };
  for (const Case &c : cases) {
    Fixture f;
    f.radar(kStart);
    RunOptions opts;
    opts.env = {f.sim.env()};
    RunResult r;
    if (!run_without_socket(WL_DFSTUNE, c.args, opts, &r))
      GTEST_SKIP() << "socket() cannot be made to fail here: " << r.err;
    EXPECT_EQ(r.status, c.status) << c.args[0];
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_FALSE(f.sim.has("ath0/requests"));
    EXPECT_EQ(f.radar(), word_bytes(kStart, 15));
  }
}

}  // namespace
