// End-to-end tests of nvdiff: pairs of raw dual-band images made from the
// sample generator's image, B changed in one place per kind of difference;
// the expected lines written from the output formats and the listing's own
// formats of the fields changed. Then -x, identical images of every layout
// and byte order, images found in a flash copy, and trouble.
//
// nvdiff finds its decoder beside itself or along PATH: the build tree has
// each program in a folder of its own, so every run here puts the decoders'
// folders on PATH, as an installed layout has them in one.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "json_check.h"
#include "run_program.h"

namespace {

// The dual-closed sample's raw image (8192 bytes, little-endian fields).
std::string sample_raw(bool big = false) {
  std::vector<std::string> args = {"--raw"};
  if (big)
    args.push_back("--big");
  args.push_back("dual-closed");
  RunResult r = run_program(WL_MKSAMPLE, args);
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

std::string folder_of(const std::string &path) {
  return path.substr(0, path.rfind('/'));
}

// PATH=: the decoders' build folders, then the system's.
std::string decoders_path() {
  return "PATH=" + folder_of(WL_NVDUAL) + ":" + folder_of(WL_NVSOLO) + ":" +
         folder_of(WL_NVTMPL) + ":/usr/bin:/bin";
}

RunOptions with_decoders() {
  RunOptions o;
  o.env = {decoders_path()};
  return o;
}

RunResult nvdiff(const std::vector<std::string> &args,
                 const std::string &stdin_data = "") {
  RunOptions o = with_decoders();
  o.stdin_data = stdin_data;
  return run_program(WL_NVDIFF, args, o);
}

// The text dump of raw bytes as a driver lists them: 16-bit words, each
// made of two bytes low byte first, eight to a line.
std::string dump_of(const std::string &raw) {
  std::string out;
  char line[64];
  for (size_t w = 0; w < raw.size() / 2; w++) {
    unsigned v = (unsigned char)raw[2 * w] | (unsigned char)raw[2 * w + 1] << 8;
    if (w % 8 == 0)
      out += std::string(line, (size_t)snprintf(line, sizeof line, "%04zx:", w));
    out += std::string(line, (size_t)snprintf(line, sizeof line, " %04x", v));
    if (w % 8 == 7)
      out += "\n";
  }
  return out;
}

// One kind of difference: the bytes of B changed, the line in text and JSON.
struct Change {
  const char *what;
  size_t off;
  std::vector<unsigned> bytes;
  const char *text;
  const char *json;
};

// Offsets in the dual-band image: the 5 GHz modal header at 128 (its
// txRxAttenCh at +20, one byte per chain), the 2 GHz calibration records at
// 1308 (chain 0, pier 0 first; closed-loop: five power bytes in quarter dB
// first), the 2 GHz CCK targets at 1972 (5 bytes each, bChannel first),
// ctlIndex at 2079, the edge table at 3260 (rdEdge, a 16-bit word, first).
const Change kChanges[] = {
    {"a header word: RegDomain[0], 0x0010", 8, {0x37, 0x00},
     "base.RegDomain.0: 0x0010 -> 0x0037",
     R"({"path":"base.RegDomain.0","a":16,"b":55})"},
    {"a byte of a per-chain array: 5 GHz txRxAttenCh chain 1, 0x0d", 149, {0x20},
     "5ghz.txRxAttenCh.1: 0x0d -> 0x20",
     R"({"path":"5ghz.txRxAttenCh.1","a":13,"b":32})"},
    {"a calibration point: 2 GHz pier 0, chain 0, gain 0, point 0: 16 quarters",
     1308, {34}, "calPiers.2Ghz.0.0.0.0.pwr: 4.00 -> 8.50",
     R"({"path":"calPiers.2Ghz.0.0.0.0.pwr","a":4.0,"b":8.5})"},
    {"a target entry marked unused: 2 GHz CCK slot 0", 1972, {0xff},
     "targetPowers.2Ghz CCK.0: in use in A, unused in B",
     R"({"path":"targetPowers.2Ghz CCK.0","a":"in use","b":null})"},
    {"a CTL slot emptied: slot 0", 2079, {0x00},
     "ctl.ctlIndex.0: in use in A, unused in B",
     R"({"path":"ctl.ctlIndex.0","a":"in use","b":null})"},
    {"an edge record: group 0, record 0, rdEdge 2412", 3260, {0x71, 0x09},
     "edges.edge.0.0.rdEdge: 2412 -> 2417",
     R"({"path":"edges.edge.0.0.rdEdge","a":2412,"b":2417})"},
};

TEST(Nvdiff, EachKindOfDifferenceIsOneLine) {
  TempDir dir;
  std::string raw = sample_raw();
  std::string a = dir.write("a.bin", raw);
  for (const Change &c : kChanges) {
    SCOPED_TRACE(c.what);
    std::string changed = raw;
    for (size_t i = 0; i < c.bytes.size(); i++)
      changed[c.off + i] = (char)c.bytes[i];
    std::string b = dir.write("b.bin", changed);
    RunResult r = nvdiff({"-r", a, b});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "");
    // The text: the line, then the count of fields differing of those
    // compared.
    std::string first = r.out.substr(0, r.out.find('\n') + 1);
    EXPECT_EQ(first, std::string(c.text) + "\n");
    std::string rest = r.out.substr(first.size());
    EXPECT_EQ(rest.substr(0, 5), "1 of ");
    const std::string tail = " fields differ\n";
    EXPECT_EQ(rest.substr(rest.size() - tail.size()), tail) << rest;

    r = nvdiff({"-j", "-r", a, b});
    EXPECT_EQ(r.status, 1) << r.err;
    size_t nl = r.out.find('\n');
    EXPECT_EQ(r.out.substr(0, nl), c.json);
    JsonValue summary;
    std::string err;
    ASSERT_TRUE(json_parse(r.out.substr(nl + 1), &summary, &err)) << err;
    EXPECT_EQ(summary.get("differ")->number, "1");

    r = nvdiff({"-q", "-r", a, b});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
  }
}

TEST(Nvdiff, ExcludedFieldsAndSubtreesLeaveNoDifference) {
  TempDir dir;
  std::string raw = sample_raw();
  std::string changed = raw;
  changed[12] = '\x44';    // MAC's first byte
  changed[149] = '\x20';   // 5 GHz txRxAttenCh chain 1
  changed[1972] = '\xff';  // 2 GHz CCK slot 0 unused
  std::string a = dir.write("a.bin", raw), b = dir.write("b.bin", changed);
  RunResult r = nvdiff({"-r", "-x", "base.MAC", "-x", "*.txRxAttenCh",
                        "-x", "targetPowers", a, b});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  r = nvdiff({"-r", "-x", "base", "-x", "5ghz.txRxAttenCh.1", a, b});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "targetPowers.2Ghz CCK.0: in use in A, unused in B");
}

TEST(Nvdiff, IdenticalImagesGiveNoLineWhateverTheirLayout) {
  TempDir dir;
  for (const char *name : {"dual-closed", "dual-open", "v4k", "tmpl"}) {
    SCOPED_TRACE(name);
    std::string dump =
        std::string(WL_SOURCE_DIR) + "/samples/" + name + ".dump";
    RunResult r = nvdiff({dump, dump});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Standard input for one of them.
    r = nvdiff({dump, "-"}, read_file(dump));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST(Nvdiff, BigEndianRawAgainstLittleEndianDump) {
  // The same device: only the stored words whose order differs as words
  // differ (the Checksum, and eepMisc's bit 0, set in a big-endian image);
  // with those left out, nothing. A raw input is told from a dump by its
  // first bytes, without -r; standard input too.
  TempDir dir;
  std::string big = dir.write("big.bin", sample_raw(true));
  std::string dump = std::string(WL_SOURCE_DIR) + "/samples/dual-closed.dump";
  RunResult r = nvdiff({big, dump});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "");
  std::istringstream lines(r.out);
  std::string checksum, misc, summary;
  std::getline(lines, checksum);
  std::getline(lines, misc);
  std::getline(lines, summary);
  EXPECT_EQ(checksum.substr(0, 17), "base.Checksum: 0x") << r.out;
  EXPECT_EQ(misc, "base.eepMisc: 0x01 -> 0x00");
  EXPECT_EQ(summary.substr(0, 5), "2 of ");
  const std::vector<std::string> same = {"-x", "base.Checksum", "-x",
                                         "base.eepMisc"};
  std::vector<std::string> args = same;
  args.insert(args.end(), {big, dump});
  r = nvdiff(args);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  args = same;
  args.insert(args.end(), {dump, "-"});
  r = nvdiff(args, read_file(big));
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
}

TEST(Nvdiff, TheDecodersWarningsComeOnWholeLines) {
  // Both decoders run at once and warn at once: a big-endian image whose
  // eepMisc bit 0 says little-endian (the Checksum's low byte changed with
  // it, so that the image stays intact). Each warning must leave whole.
  TempDir dir;
  std::string raw = sample_raw(true);
  raw[7] = (char)(raw[7] ^ 1);
  raw[3] = (char)(raw[3] ^ 1);
  std::string a = dir.write("misc.bin", raw);
  std::string line = "nvdual: " + a +
                     ": eepMisc bit 0 says little-endian; read big-endian, "
                     "as its Length says\n";
  for (int i = 0; i < 40; i++) {
    RunResult r = nvdiff({"-r", a, a});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.err, line + line);
  }
}

TEST(Nvdiff, AnImageInAFlashCopyIsFoundAndSaidWhere) {
  // The partition sample holds the dual-band sample big-endian at 0x1200,
  // erased flash after its Length: the count, the edge table and
  // antennaGainMax after it read as zero.
  std::string src = std::string(WL_SOURCE_DIR) + "/samples/";
  RunResult r = nvdiff({"-x", "base.Checksum", "-x", "base.eepMisc", "-x",
                        "edges", "-x", "base.antennaGainMax",
                        src + "partition.bin", src + "dual-closed.dump"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "nvdiff: " + src +
                       "partition.bin: no image at its start; comparing the "
                       "dual-band image at 0x1200 (-o 0x1200)\n");
  r = nvdiff({"-r", "-o", "0x5000", src + "partition.bin",
              src + "partition.bin"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
}

TEST(Nvdiff, TroubleIsStatusTwo) {
  TempDir dir;
  std::string src = std::string(WL_SOURCE_DIR) + "/samples/";
  struct Case {
    std::vector<std::string> args;
    const char *err;  // the message, its start
  } cases[] = {
      {{src + "dual-closed.dump", src + "v4k.dump"},
       "nvdiff: " },
      {{src + "dual-closed.dump"}, "nvdiff: two images are needed\n"},
      {{"-", "-"}, "nvdiff: standard input (-) can be one of the two only\n"},
      {{"-q", "-j", src + "v4k.dump", src + "v4k.dump"},
       "nvdiff: -q and -j: one or the other\n"},
      {{src + "v4k.dump", dir.path() + "/missing"}, "nvdiff: "},
  };
  for (const Case &c : cases) {
    RunResult r = nvdiff(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.err.substr(0, strlen(c.err)), c.err);
    EXPECT_EQ(r.out, "");
  }
  RunResult r = nvdiff({src + "dual-closed.dump", src + "v4k.dump"});
  EXPECT_EQ(r.err, "nvdiff: " + src + "dual-closed.dump holds a dual-band image, " +
                       src + "v4k.dump a v4k image: nothing to compare\n");
}

TEST(Nvdiff, InputsThatCannotBeReadTwiceAreKeptAside) {
  // A pipe other than standard input is read once into a temporary file,
  // as standard input is, and the file is gone afterwards; an endless
  // device is copied no further than a search reads.
  TempDir tmp;
  RunOptions o = with_decoders();
  o.env.push_back("TMPDIR=" + tmp.path());
  std::string dump = std::string(WL_SOURCE_DIR) + "/samples/dual-closed.dump";
  RunResult r = run_program("/bin/bash",
                            {"-c", "exec \"$0\" \"$1\" <(cat \"$1\")",
                             WL_NVDIFF, dump},
                            o);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  r = run_program(WL_NVDIFF, {"-r", "/dev/zero", "/dev/zero"}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  const std::string blank = "nvdiff: /dev/zero: a blank image, nothing to compare\n";
  EXPECT_EQ(r.err, blank + blank);
  RunResult left = run_program("/bin/ls", {"-A", tmp.path()});
  EXPECT_EQ(left.out, "");
}

TEST(Nvdiff, ADecoderThatCannotBeRunIsTrouble) {
  // nvdiff alone in a folder, with no decoder beside it, in the folder
  // above, or on PATH: said once, before any decoder is started. A file
  // there without execute permission is passed over.
  TempDir dir;
  std::string self = dir.path() + "/nvdiff";
  ASSERT_EQ(symlink(WL_NVDIFF, self.c_str()), 0);
  std::string beside = dir.write("nvsolo", "");
  ASSERT_EQ(chmod(beside.c_str(), 0644), 0);
  std::string dump = std::string(WL_SOURCE_DIR) + "/samples/v4k.dump";
  RunOptions o;
  o.env = {"PATH=" + dir.path()};
  RunResult r = run_program(self, {dump, dump}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "nvdiff: nvsolo: No such file or directory\n");

  // A decoder that is found but cannot be run: each of the two runs says
  // so on a whole line of its own, never mixed with the other's.
  ASSERT_EQ(chmod(beside.c_str(), 0755), 0);
  r = run_program(self, {dump, dump}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  std::string failed = "nvdiff: " + beside + ": Exec format error\n";
  std::string status = "nvdiff: nvsolo exited with status 127\n";
  EXPECT_EQ(r.err, failed + failed + status + status);
}

TEST(Nvdiff, EachInputHasItsOwnOffsetAndByteOrder) {
  // Two radios of one partition: the dual-band sample little-endian at
  // 0x1000 and, one byte changed (5 GHz txRxAttenCh chain 1), big-endian at
  // 0x5000: one -o each, each image read in its own order. A dump of a
  // big-endian device's words against a little-endian raw copy: each order
  // from its Length; -e forces both, so that one input fails.
  TempDir dir;
  std::string little = sample_raw(), big = sample_raw(true);
  std::string changed = big;
  changed[149] = '\x20';
  std::string part(0x7000, '\xff');
  part.replace(0x1000, little.size(), little);
  part.replace(0x5000, changed.size(), changed);
  std::string flash = dir.write("part.bin", part);
  std::string bin = dir.write("little.bin", little);
  std::string bigdump = dir.write("big.dump", dump_of(big));
  const std::string same = "-xbase.Checksum";
  struct Case {
    std::vector<std::string> args;
    int status;
    const char *out;  // the first line
  } cases[] = {
      {{"-r", "-o", "0x1000", "-o", "0x5000", same, "-xbase.eepMisc", flash,
        flash},
       1, "5ghz.txRxAttenCh.1: 0x0d -> 0x20\n"},
      {{"-r", "-o", "0x5000", "-o", "0", same, "-xbase.eepMisc", flash, bin},
       1, "5ghz.txRxAttenCh.1: 0x20 -> 0x0d\n"},
      {{"-r", "-o", "0x1000", flash, flash}, 0, ""},  // one -o: both
      // Without -r: raw by their first bytes.
      {{"-o", "0x5000", "-o", "0x1000", same, "-xbase.eepMisc", flash, flash},
       1, "5ghz.txRxAttenCh.1: 0x20 -> 0x0d\n"},
      {{same, "-xbase.eepMisc", bigdump, bin}, 0, ""},
      {{"-e", "big", bigdump, bigdump}, 0, ""},
  };
  for (const Case &c : cases) {
    RunResult r = nvdiff(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << c.args[1] << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), c.out);
    EXPECT_EQ(r.err, "");
  }
  RunResult r = nvdiff({"-e", "big", bigdump, bin});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "nvdiff: " + bin + ": no image of a known layout\n");
  r = nvdiff({"-r", "-o", "1", "-o", "2", "-o", "3", bin, bin});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
            "nvdiff: -o: at most two offsets, A's and B's\n");
}

TEST(Nvdiff, MistakesAreNamed) {
  // Each mistake said in its own words, status 2 (a malformed -x path with
  // the usage text after it); a -x path that names no field of the layout
  // is said on standard error, and the comparison goes on.
  std::string v4k = std::string(WL_SOURCE_DIR) + "/samples/v4k.dump";
  const std::string usage = "Usage: ";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // the first line
  } cases[] = {
      {{"-r", v4k, v4k}, 2, "nvdiff: " + v4k + ": this is a text dump: drop -r"},
      {{"-o", "16", v4k, v4k}, 2, "nvdiff: -o: an offset is for a raw image (-r)"},
      {{"-x", "", v4k, v4k}, 2, "nvdiff: -x : an empty path"},
      {{"-x", ".base", v4k, v4k}, 2,
       "nvdiff: -x .base: an empty step (a '.' at an end, or two together)"},
      {{"-x", "base.", v4k, v4k}, 2,
       "nvdiff: -x base.: an empty step (a '.' at an end, or two together)"},
      {{"-x", "MAC*", v4k, v4k}, 2,
       "nvdiff: -x MAC*: a '*' stands for a whole step only"},
      {{"-x", "base.mac", "-x", "base.MAC", v4k, v4k}, 0,
       "nvdiff: -x base.mac: no field of the v4k layout"},
  };
  for (const Case &c : cases) {
    RunResult r = nvdiff(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err);
    EXPECT_EQ(r.out, "");
    bool usage_follows = r.err.find("\n" + usage) != std::string::npos;
    EXPECT_EQ(usage_follows, c.args[0] == "-x" && c.status == 2) << c.err;
  }
}

TEST(Nvdiff, OnePipeNamedTwiceIsSaid) {
  std::string dump = std::string(WL_SOURCE_DIR) + "/samples/v4k.dump";
  RunOptions o = with_decoders();
  RunResult r = run_program(
      "/bin/bash", {"-c", "cat \"$1\" \"$1\" | \"$0\" /dev/stdin -", WL_NVDIFF,
                    dump},
      o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "nvdiff: /dev/stdin and - are one pipe, which only one can read: "
            "give each its own input\n");
}

TEST(Nvdiff, StandardOutputThatCannotBeWrittenIsSaid) {
  for (const char *arg : {"--help", "--version", "-h"}) {
    RunOptions o;
    o.stdout_path = "/dev/full";
    RunResult r = run_program(WL_NVDIFF, {arg}, o);
    EXPECT_EQ(r.status, 2) << arg;
    EXPECT_EQ(r.err, "nvdiff: stdout: No space left on device\n") << arg;
  }
}

TEST(Nvdiff, NoTemporaryCopyIsLeftWhateverEndsIt) {
  // Standard input still open, its copy under way: ended by each signal
  // that ends a program (Ctrl-C, a hang-up, kill, a reader gone as with
  // "| head -n 1"), nvdiff leaves nothing in TMPDIR.
  std::string dump = std::string(WL_SOURCE_DIR) + "/samples/v4k.dump";
  for (int sig : {SIGINT, SIGHUP, SIGTERM, SIGPIPE}) {
    SCOPED_TRACE(sig);
    TempDir tmp;
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    std::string data = read_file(dump);
    ASSERT_EQ(write(p[1], data.data(), 4096), 4096);
    RunOptions o = with_decoders();
    o.env.push_back("TMPDIR=" + tmp.path());
    ChildOptions co;
    co.stdin_fd = p[0];
    Child c;
    ASSERT_EQ(c.start(WL_NVDIFF, {dump, "-"}, o, co), "");
    close(p[0]);
    // Until the copy is made: a file in TMPDIR, or one open from it.
    std::string fds = "/proc/" + std::to_string(c.pid()) + "/fd";
    bool copying = false;
    for (int i = 0; i < 2000 && !copying; i++) {
      RunResult ls = run_program("/bin/sh", {"-c", "ls -A \"$0\"; ls -l \"$1\" 2>/dev/null | grep -F \"$0\"", tmp.path(), fds});
      copying = !ls.out.empty();
      if (!copying)
        poll(nullptr, 0, 10);
    }
    EXPECT_TRUE(copying);
    ASSERT_EQ(kill(c.pid(), sig), 0);
    EXPECT_EQ(c.wait(30000), 128 + sig);
    close(p[1]);
    RunResult left = run_program("/bin/ls", {"-A", tmp.path()});
    EXPECT_EQ(left.out, "");
  }
}

// A stand-in decoder, first on PATH: a script that prints the lines given
// for the input named a.dump, and those given for any other.
std::string stand_in(const TempDir &dir, const std::string &name,
                     const std::string &lines_a, const std::string &lines_b) {
  std::string script = "#!/bin/sh\nfor f; do :; done\ncase \"$f\" in\n"
                       "*a.dump) printf '%s' '" + lines_a + "' ;;\n"
                       "*) printf '%s' '" + lines_b + "' ;;\nesac\n";
  std::string path = dir.write(name, script);
  EXPECT_EQ(chmod(path.c_str(), 0755), 0);
  return path;
}

TEST(Nvdiff, WhatADecoderWritesIsCheckedAndEscaped) {
  // The stand-in's lines reach the JSON output escaped (a form holding a
  // quote and a backslash); a line too long for the reader is named by its
  // number, counted from 1.
  TempDir dir;
  std::string v4k = read_file(std::string(WL_SOURCE_DIR) + "/samples/v4k.dump");
  std::string a = dir.write("a.dump", v4k), b = dir.write("b.dump", v4k);
  RunOptions o;
  o.env = {"PATH=" + dir.path() + ":/usr/bin:/bin"};
  stand_in(dir, "nvsolo", "p\t-\tform \"1\\\n", "p\t-\tform 2\n");
  RunResult r = run_program(WL_NVDIFF, {"-j", a, b}, o);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.out, "{\"path\":\"p\",\"a\":\"form \\\"1\\\\\",\"b\":\"form 2\"}\n"
                   "{\"differ\":1,\"fields\":1}\n");
  stand_in(dir, "nvsolo", std::string(2000, 'x') + "\n", "p\t1\t1\n");
  r = run_program(WL_NVDIFF, {a, b}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "nvdiff: nvsolo output: a line that is not a field's (line 1)\n");
}

TEST(Nvdiff, TheDecoderIsFoundBesideItOrOnPathOnly) {
  // Installed: nvdiff and its decoder in one folder, nothing on PATH. The
  // build tree: nvdiff's folder has no decoder, and the one in the folder
  // beside it is not looked for.
  TempDir dir;
  std::string dump = std::string(WL_SOURCE_DIR) + "/samples/v4k.dump";
  ASSERT_EQ(mkdir((dir.path() + "/bin").c_str(), 0755), 0);
  std::string self = dir.write("bin/nvdiff", read_file(WL_NVDIFF));
  std::string decoder = dir.write("bin/nvsolo", read_file(WL_NVSOLO));
  ASSERT_EQ(chmod(self.c_str(), 0755), 0);
  ASSERT_EQ(chmod(decoder.c_str(), 0755), 0);
  RunOptions o;
  o.env = {"PATH=" + dir.path()};
  RunResult r = run_program(self, {dump, dump}, o);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  r = run_program(WL_NVDIFF, {dump, dump}, o);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "nvdiff: nvsolo: No such file or directory\n");
}

}  // namespace
