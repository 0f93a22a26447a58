// End-to-end tests of nvdiff: pairs of raw dual-band images made from the
// sample generator's image, B changed in one place per kind of difference;
// the expected lines written from the output formats and the listing's own
// formats of the fields changed. Then -x, identical images of every layout
// and byte order, images found in a flash copy, and trouble.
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

RunResult nvdiff(const std::vector<std::string> &args,
                 const std::string &stdin_data = "") {
  RunOptions o;
  o.stdin_data = stdin_data;
  return run_program(WL_NVDIFF, args, o);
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
  RunOptions o;
  o.env = {"TMPDIR=" + tmp.path()};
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

}  // namespace
