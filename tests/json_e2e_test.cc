// The decoders' JSON output (-j) against their text: for each decoder, over a
// table of images (all zero, the samples, seeded random images), the JSON
// parses strictly and holds, in order, exactly the values the text prints,
// each under the label the text prints just before it, and its pier and slot
// objects are keyed by the numbers the text prints; exit status and standard
// error are the text run's. A dump's name with any bytes comes back as it
// was given.
#include <dirent.h>
#include <stdint.h>
#include <stdlib.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "image_bytes.h"
#include "json_check.h"
#include "run_program.h"
#include "samples.h"

namespace {

// A value the text prints: its number, for "0x" hexadecimal its bits, and
// the label printed last before it (on its line or, for the customer data's
// rows, on the heading above).
struct TextValue {
  double value;
  bool hex;
  uint32_t bits;
  std::string label;
  std::string where;  // the line, for messages
};

// A numbered object: the pier or slot number the text prints, and the name
// of what it is numbered in ("2Ghz" for a pier, "ctlIndex" for a slot).
typedef std::pair<std::string, unsigned> Numbered;

// The text's values in order. The numbers the text alone shows (a chain,
// pier, gain, point, slot or edge number: the JSON gives them by position,
// or as the keys collected in numbered) are dropped first, and the
// hexadecimal the text prints without "0x" (the MAC, futureBase, and a few
// fields) is marked with it. The values a line names once for several (a
// target entry's powers, after "bChannel: N;", and a calibration point's
// power and voltage, under "pwr dBm/vpd") get their labels written in.
std::vector<TextValue> text_values(const std::string &text,
                                   std::vector<Numbered> *numbered) {
  static const std::regex kPier(R"((\S+) Cal Pier (\d+))");
  static const std::regex kSlot(R"(ctlIndex: offset (\d+),)");
  static const struct {
    std::regex re;
    const char *with;
  } kRewrites[] = {
      {std::regex(R"(Spur \d+:)"), "Spur:"},
      {std::regex(R"(Chain \d+:)"), "Chain:"},
      {std::regex(R"(chain \d+:)"), "chain:"},
      {std::regex(R"(Gain(:?) \d+:)"), "Gain$1:"},
      {std::regex(R"(Cal Pier \d+)"), "Cal Pier"},
      {std::regex(R"(\d+: pwrPdg)"), "pwrPdg"},
      {std::regex(R"(\d+:\((-?\d+\.\d+)/(\d+)\))"), "(pwr: $1 vpd: $2)"},
      {std::regex(R"((bChannel: \d+;))"), "$1 dBm:"},
      {std::regex(R"(Modal Version)"), "Modal_Version"},
      {std::regex(R"(\d+:pow=)"), "pow="},
      {std::regex(R"(offset \d+,)"), "offset,"},
      {std::regex(R"(edge +\d+/ *\d+:)"), "edge:"},
      {std::regex(R"(\b\d:0x)"), "0x"},
      {std::regex(R"(Ch \d+:)"), "Ch:"},
      {std::regex(R"(\(\d+: )"), "("},
      {std::regex(R"((binBuildNumber|frac_n_5g|ee_antennaGainMax|Modal_Version|SwitchComSpdt|TxGainCap): ([0-9a-f]+))"),
       "$1: 0x$2"},
      {std::regex(R"(flag=([0-9a-f]+))"), "flag=0x$1"},
      {std::regex(R"(MAC: ([0-9a-f]{2}):([0-9a-f]{2}):([0-9a-f]{2}):([0-9a-f]{2}):([0-9a-f]{2}):([0-9a-f]{2}))"),
       "MAC: 0x$1 0x$2 0x$3 0x$4 0x$5 0x$6"},
  };
  static const std::regex kFutureBase(R"( ([0-9a-f]{2})(?= |$))");
  // A value, or else a label (a word, with an index in brackets).
  static const std::regex kToken(
      R"((^|[^A-Za-z0-9_.\[])(0x[0-9a-f]+|-?\d+\.\d+|-?\d+)(?![A-Za-z0-9_.\]])|([A-Za-z_][A-Za-z0-9_]*)(\[\d+\])?)");
  std::vector<TextValue> values;
  std::string label;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos)
      nl = text.size();
    std::string line = text.substr(start, nl - start);
    start = nl + 1;
    std::smatch m;
    if (std::regex_search(line, m, kPier))
      numbered->push_back({m[1], (unsigned)std::stoul(m[2])});
    if (std::regex_search(line, m, kSlot))
      numbered->push_back({"ctlIndex", (unsigned)std::stoul(m[1])});
    for (const auto &r : kRewrites)
      line = std::regex_replace(line, r.re, r.with);
    size_t fb = line.find("futureBase:");
    if (fb != std::string::npos)
      line = line.substr(0, fb) +
             std::regex_replace(line.substr(fb), kFutureBase, " 0x$1");
    for (std::sregex_iterator it(line.begin(), line.end(), kToken), end;
         it != end; ++it) {
      if ((*it)[3].matched) {
        label = (*it)[3];
        continue;
      }
      std::string tok = (*it)[2];
      TextValue v = {0, false, 0, label, line};
      if (tok.compare(0, 2, "0x") == 0) {
        v.hex = true;
        v.bits = (uint32_t)strtoul(tok.c_str() + 2, nullptr, 16);
        v.value = v.bits;
      } else {
        v.value = strtod(tok.c_str(), nullptr);
      }
      values.push_back(v);
    }
  }
  return values;
}

// A value of the JSON, and the key of the member that holds it.
struct JsonLeaf {
  double value;
  std::string key;
};

bool all_digits(const std::string &s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The JSON's values in order, file and layout aside; a MAC string as its six
// bytes. The members keyed by a number go to numbered, with the key of the
// object that holds them.
void json_values(const JsonValue &v, const std::string &key,
                 std::vector<JsonLeaf> *out, std::vector<Numbered> *numbered) {
  switch (v.kind) {
    case JsonValue::OBJECT:
      for (const auto &m : v.members) {
        if (key.empty() && (m.first == "file" || m.first == "layout"))
          continue;
        if (all_digits(m.first)) {
          numbered->push_back({key, (unsigned)std::stoul(m.first)});
          json_values(m.second, key, out, numbered);
        } else {
          json_values(m.second, m.first, out, numbered);
        }
      }
      break;
    case JsonValue::ARRAY:
      for (const auto &item : v.items)
        json_values(item, key, out, numbered);
      break;
    case JsonValue::NUMBER:
      out->push_back({v.num(), key});
      break;
    case JsonValue::STRING:
      for (size_t i = 0; i < v.str.size(); i += 3)
        out->push_back(
            {(double)strtoul(v.str.substr(i, 2).c_str(), nullptr, 16), key});
      break;
    default:
      out->push_back({-1e300, key});  // never in a decoder's output
      break;
  }
}

// The signed bytes the text prints in hexadecimal, widened to 32 bits.
bool signed_hex(const std::string &key) {
  for (const char *k : {"antennaGainCh", "iqCalICh", "iqCalQCh",
                        "antennaGainMax", "ee_antennaGainMax"})
    if (key == k)
      return true;
  return false;
}

// Runs the decoder on the dump as text and with -j and compares.
void expect_json_matches_text(const char *program, const char *layout,
                              const std::string &name, const std::string &dump) {
  SCOPED_TRACE(name);
  TempDir dir;
  std::string path = dir.write("image.dump", dump);
  RunResult text = run_program(program, {path});
  RunResult json = run_program(program, {"-j", path});
  EXPECT_EQ(json.status, text.status);
  EXPECT_EQ(json.err, text.err);
  JsonValue doc;
  std::string err;
  ASSERT_TRUE(json_parse(json.out, &doc, &err)) << err << "\n" << json.out;
  ASSERT_EQ(doc.kind, JsonValue::OBJECT);
  ASSERT_NE(doc.get("file"), nullptr);
  EXPECT_EQ(doc.get("file")->str, path);
  ASSERT_NE(doc.get("layout"), nullptr);
  EXPECT_EQ(doc.get("layout")->str, layout);
  EXPECT_EQ(json.out.back(), '\n');

  std::vector<Numbered> want_numbered, got_numbered;
  std::vector<TextValue> want = text_values(text.out, &want_numbered);
  std::vector<JsonLeaf> got;
  json_values(doc, "", &got, &got_numbered);
  EXPECT_EQ(got_numbered, want_numbered);
  for (size_t i = 0; i < want.size() && i < got.size(); i++) {
    const TextValue &w = want[i];
    // A signed byte the text shows widened to 32 bits in hexadecimal is a
    // signed number in the JSON; every other hexadecimal value is unsigned.
    double expect = w.hex && signed_hex(got[i].key) ? (double)(int32_t)w.bits
                                                    : w.value;
    ASSERT_EQ(got[i].value, expect)
        << "value " << i << " (" << got[i].key << ") of line: " << w.where;
    // Named by the label the text prints just before it (a space in a key
    // is an underscore in the label written in above).
    std::string key = got[i].key;
    for (char &c : key)
      if (c == ' ')
        c = '_';
    ASSERT_EQ(key, w.label) << "value " << i << " of line: " << w.where;
  }
  ASSERT_EQ(got.size(), want.size());
}

// The images every decoder is run on: all zero, the bundled samples, and the
// seeded random dumps that output-check.sh uses too (random images, images
// rich in the bytes that steer the decoders, short and cut dumps).
struct Image {
  std::string name;
  std::string dump;
};

std::vector<Image> images() {
  std::vector<Image> list;
  list.push_back({"zero", ImageBytes().dump()});
  std::string dir = std::string(WL_SOURCE_DIR) + "/samples";
  if (DIR *d = opendir(dir.c_str())) {
    while (struct dirent *e = readdir(d)) {
      std::string n = e->d_name;
      if (n.size() > 5 && n.compare(n.size() - 5, 5, ".dump") == 0)
        list.push_back({n, read_file(dir + "/" + n)});
    }
    closedir(d);
  }
  for (unsigned n = 0; n < 15; n++)  // three of each kind random_dump makes
    list.push_back({"random " + std::to_string(n), random_dump(n)});
  return list;
}

TEST(NvdualJson, ValuesAgreeWithTheText) {
  for (const Image &i : images())
    expect_json_matches_text(WL_NVDUAL, "dual", i.name, i.dump);
}

TEST(NvsoloJson, ValuesAgreeWithTheText) {
  for (const Image &i : images())
    expect_json_matches_text(WL_NVSOLO, "v4k", i.name, i.dump);
}

TEST(NvtmplJson, ValuesAgreeWithTheText) {
  for (const Image &i : images())
    expect_json_matches_text(WL_NVTMPL, "template", i.name, i.dump);
}

TEST(DecoderJson, AnyFileNameComesBack) {
  TempDir dir;
  const std::string name = "q\"b\\s\nnl\x01\x1f\x7f\xe9 \xff.dump";
  std::string path = dir.write(name, ImageBytes().dump());
  for (const char *program : {WL_NVDUAL, WL_NVSOLO, WL_NVTMPL}) {
    RunResult r = run_program(program, {"-j", path});
    ASSERT_EQ(r.status, 0) << r.err;
    for (char c : r.out)
      ASSERT_TRUE((c >= 0x20 && c < 0x7f) || c == '\n') << (int)c;
    JsonValue doc;
    std::string err, bytes;
    ASSERT_TRUE(json_parse(r.out, &doc, &err)) << err;
    ASSERT_TRUE(json_latin1_bytes(doc.get("file")->str, &bytes));
    EXPECT_EQ(bytes, path);
  }
}

// The JSON after its file member, which names the input.
std::string after_file(const std::string &json) {
  size_t at = json.find(",\"layout\":");
  return at == std::string::npos ? json : json.substr(at);
}

TEST(DecoderJson, RawImagesAndStandardInputAsDumps) {
  ImageBytes img;
  for (size_t off = 0; off < 8192; off++)
    img.u8(off, (unsigned)(off * 131 + off / 7));
  std::string raw;
  for (size_t w = 0; w < 4096; w++) {
    raw += (char)(img.word(w) & 0xff);
    raw += (char)(img.word(w) >> 8);
  }
  TempDir dir;
  std::string dump = dir.write("image.dump", img.dump());
  std::string bin = dir.write("image.bin", raw);
  for (const char *program : {WL_NVDUAL, WL_NVSOLO, WL_NVTMPL}) {
    RunResult from_dump = run_program(program, {"-j", dump});
    RunResult from_raw = run_program(program, {"-jr", bin});
    RunOptions in;
    in.stdin_data = img.dump();
    RunResult from_stdin = run_program(program, {"-j", "-"}, in);
    ASSERT_EQ(from_dump.status, 0) << from_dump.err;
    EXPECT_EQ(from_raw.status, 0) << from_raw.err;
    EXPECT_EQ(from_stdin.status, 0) << from_stdin.err;
    EXPECT_EQ(after_file(from_raw.out), after_file(from_dump.out));
    EXPECT_EQ(after_file(from_stdin.out), after_file(from_dump.out));
    JsonValue doc;
    std::string err;
    ASSERT_TRUE(json_parse(from_stdin.out, &doc, &err)) << err;
    EXPECT_EQ(doc.get("file")->str, "-");
  }
}

TEST(DecoderJson, FailuresAsTheText) {
  TempDir dir;
  const std::string missing = dir.path() + "/missing.dump";
  for (const char *program : {WL_NVDUAL, WL_NVSOLO, WL_NVTMPL}) {
    RunResult text = run_program(program, {missing});
    RunResult json = run_program(program, {"-j", missing});
    EXPECT_NE(text.status, 0);
    EXPECT_EQ(json.status, text.status);
    EXPECT_EQ(json.err, text.err);
    EXPECT_EQ(json.out, "");
  }
}

}  // namespace
