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
#include "layout_images.h"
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

// The frequency of channel byte c, -1 for none: 0x00 and 0xff have none.
double channel_mhz(unsigned c, bool five_ghz) {
  if (c == 0x00 || c == 0xff)
    return -1;
  return five_ghz ? 4800 + 5 * c : 2300 + c;
}

// A frequency member: null for none (mhz < 0), else the number.
void expect_mhz_value(const JsonValue *v, double mhz, const std::string &where) {
  ASSERT_NE(v, nullptr) << where;
  if (mhz < 0) {
    EXPECT_EQ(v->kind, JsonValue::NUL) << where;
  } else {
    ASSERT_EQ(v->kind, JsonValue::NUMBER) << where;
    EXPECT_EQ(v->num(), mhz) << where;
  }
}

// A channel byte's frequency member (bChannelMHz beside bChannel): the MHz
// of each byte of bytes, null for 0x00 and 0xff.
void expect_mhz(const JsonValue &bytes, const JsonValue &mhz, bool five_ghz) {
  if (bytes.kind == JsonValue::ARRAY) {
    ASSERT_EQ(mhz.kind, JsonValue::ARRAY);
    ASSERT_EQ(mhz.items.size(), bytes.items.size());
    for (size_t i = 0; i < bytes.items.size(); i++)
      expect_mhz(bytes.items[i], mhz.items[i], five_ghz);
    return;
  }
  unsigned c = (unsigned)bytes.num();
  expect_mhz_value(&mhz, channel_mhz(c, five_ghz), std::to_string(c));
}

// The frequencies the JSON adds where the text prints none: each CTL edge's
// (chan, MHz) in the band its slot's ctlIndex names (low nibble 0, 6, 8:
// 5 GHz; 1, 2, 5, 7: 2 GHz; any other: none), each modal header's spurs (a
// tenth of spurChan above 4800 or 2300 MHz, none from the end mark 0x8000 on
// or for 0), and the template's spur channel bytes (0: none).
void expect_added_mhz(const JsonValue &doc) {
  const JsonValue *ctl = doc.get("ctl");
  const JsonValue *slots = ctl != nullptr ? ctl->get("ctlIndex") : nullptr;
  if (slots != nullptr)
    for (const auto &slot : slots->members) {
      unsigned nibble = (unsigned)slot.second.get("value")->num() & 0x0f;
      bool five = nibble == 0 || nibble == 6 || nibble == 8;
      bool two = nibble == 1 || nibble == 2 || nibble == 5 || nibble == 7;
      for (const JsonValue &chain : slot.second.get("chain")->items)
        for (const JsonValue &edge : chain.items) {
          unsigned c = (unsigned)edge.get("chan")->num();
          expect_mhz_value(edge.get("MHz"), five || two ? channel_mhz(c, five) : -1,
                           "ctl slot " + slot.first + " chan " + std::to_string(c));
        }
    }
  // The modal headers of each layout, and whether each is the 5 GHz one.
  const struct {
    const char *key;
    bool five, template_bytes;
  } kModals[] = {{"5ghz", true, false},
                 {"2.4ghz", false, false},
                 {"5GHz modal", true, true},
                 {"2GHz modal", false, true}};
  for (const auto &m : kModals) {
    const JsonValue *modal = doc.get(m.key);
    if (modal == nullptr)
      continue;
    const JsonValue *spurs = modal->get("Spur");
    if (m.template_bytes) {
      const JsonValue *mhz = modal->get("SpurMHz");
      ASSERT_NE(mhz, nullptr) << m.key;
      ASSERT_EQ(mhz->items.size(), spurs->items.size()) << m.key;
      for (size_t i = 0; i < spurs->items.size(); i++)
        expect_mhz_value(&mhz->items[i],
                         channel_mhz((unsigned)spurs->items[i].num(), m.five), m.key);
      continue;
    }
    bool ended = false;
    for (const JsonValue &spur : spurs->items) {
      unsigned v = (unsigned)spur.get("spurChan")->num();
      ended = ended || v == 0x8000;
      double base = m.five ? 4800 : 2300;
      expect_mhz_value(spur.get("spurChanMHz"), ended || v == 0 ? -1 : base + v / 10.0,
                       std::string(m.key) + " spurChan " + std::to_string(v));
    }
  }
}

// Where the JSON's numbered members are: pier and slot numbers that the text
// prints, and the target entries' slots, which the text leaves to be counted.
struct JsonNumbered {
  std::vector<Numbered> printed;
  std::vector<Numbered> target_slots;
};

// The JSON's values in order, file and layout aside; a MAC string as its six
// bytes. The members keyed by a number go to numbered, with the key of the
// object that holds them. A channel byte's frequency member is checked here
// against the byte, and left out: the text does not print it.
void json_values(const JsonValue &v, const std::string &key,
                 std::vector<JsonLeaf> *out, JsonNumbered *numbered,
                 const std::string &section = "") {
  switch (v.kind) {
    case JsonValue::OBJECT:
      for (const auto &m : v.members) {
        const std::string &name = m.first;
        std::string in = section.empty() ? name : section;
        if (key.empty() && (name == "file" || name == "layout"))
          continue;
        // The frequencies, and a CTL edge's channel byte: JSON only.
        if ((name.size() >= 3 && name.compare(name.size() - 3, 3, "MHz") == 0) ||
            name == "chan")
          continue;
        if (name == "bChannel" || name.compare(0, 11, "calFreqPier") == 0) {
          const JsonValue *mhz = v.get(name + "MHz");
          EXPECT_NE(mhz, nullptr) << name;
          if (mhz != nullptr) {
            bool five = (name + key).find("5G") != std::string::npos;
            expect_mhz(m.second, *mhz, five);
          }
        }
        if (all_digits(name)) {
          (section == "targetPowers" ? numbered->target_slots
                                     : numbered->printed)
              .push_back({key, (unsigned)std::stoul(name)});
          json_values(m.second, key, out, numbered, in);
        } else {
          json_values(m.second, name, out, numbered, in);
        }
      }
      break;
    case JsonValue::ARRAY:
      for (const auto &item : v.items)
        json_values(item, key, out, numbered, section);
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
      out->push_back({-1e300, key});  // no other null in a decoder's output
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

// The signed bytes the dual-band and v4k text prints as stored (0xca, 226)
// and the JSON signed (-54, -30); the template's text prints its own signed.
bool signed_byte(const std::string &key) {
  for (const char *k : {"noiseFloorThresCh", "adcDesiredSize", "pwr_table_offset"})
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

  std::vector<Numbered> want_numbered;
  JsonNumbered got_numbered;
  std::vector<TextValue> want = text_values(text.out, &want_numbered);
  std::vector<JsonLeaf> got;
  json_values(doc, "", &got, &got_numbered);
  expect_added_mhz(doc);
  EXPECT_EQ(got_numbered.printed, want_numbered);
  // Target entries in use, keyed by slot: in each table, rising.
  const auto &slots = got_numbered.target_slots;
  for (size_t i = 1; i < slots.size(); i++) {
    if (slots[i].first == slots[i - 1].first) {
      EXPECT_LT(slots[i - 1].second, slots[i].second) << slots[i].first;
    }
  }
  for (size_t i = 0; i < want.size() && i < got.size(); i++) {
    const TextValue &w = want[i];
    // A signed byte the text shows widened to 32 bits in hexadecimal, or as
    // the byte stored, is a signed number in the JSON; every other value is
    // as the text shows it.
    double expect = w.hex && signed_hex(got[i].key) ? (double)(int32_t)w.bits
                    : signed_byte(got[i].key)       ? (double)(int8_t)(int)w.value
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

// Hand-written documents: for a small image of each layout, the whole JSON,
// written from the members the pages list. Target entries and piers not in
// use leave their slots' keys out; each channel byte has its MHz beside it
// (null for 0x00 and 0xff), each CTL edge its channel byte and MHz, each
// spur its MHz (null from the end mark 0x8000 on); the signed bytes are
// signed.

// n copies of item, separated by commas.
std::string rep(const std::string &item, int n) {
  std::string s;
  for (int i = 0; i < n; i++)
    s += (i > 0 ? "," : "") + item;
  return s;
}

// The document the decoder prints for the dump given on standard input.
std::string json_of(const char *program, const ImageBytes &img) {
  RunOptions in;
  in.stdin_data = img.dump();
  RunResult r = run_program(program, {"-j", "-"}, in);
  EXPECT_EQ(r.status, 0) << r.err;
  JsonValue doc;
  std::string err;
  EXPECT_TRUE(json_parse(r.out, &doc, &err)) << err;
  return r.out;
}

// Five spur entries of zeros: spurChan 0 is no spur.
const std::string kSpurs =
    "\"Spur\":[" +
    rep("{\"spurChan\":0,\"spurRangeLow\":0,\"spurRangeHigh\":0,"
        "\"spurChanMHz\":null}", 5) + "]";

TEST(DecoderJson, TemplateDocument) {
  ImageBytes img = template_image();
  img.u8(39, 0xfd);             // pwrTableOffset -3
  img.u32(49, 0xfffffffb);      // SwReg -5
  img.u32(53, 0x12345678);      // 2 GHz AntCtrl
  img.u8(53 + 14 + 1, 5);       // Atten1 of chain 1
  img.u8(53 + 22 + 2, 7);       // the third spur channel: 2307 MHz
  img.u8(53 + 27, 0xfe);        // NfThresh of chain 0: -2
  img.u8(53 + 41, 0xf6);        // QuickDrop -10
  img.u8(418 + 22, 140);        // the first 5 GHz spur channel: 5500 MHz
  img.u16(53 + 61, 0x120);      // SwitchComSpdt
  img.u8(418 + 48, 0x9c);       // 5 GHz adcDesiredSize: -100
  const std::string tail =
      "\"TempSlope\":0,\"VoltSlope\":0,\"QuickDrop\":";
  const std::string tail1 = ",\"XpaBiasLvl\":0,"
      "\"txFrameToDataStart\":0,\"TxFrameToPaOn\":0,\"TxEndToXpaOff\":0,"
      "\"TxEndToRxOn\":0,\"TxFrameToXpaOn\":0,\"txClip\":0,\"AntGain\":0,"
      "\"SwitchSettling\":0,\"adcDesiredSize\":";
  const std::string tail2 =
      ",\"Thresh62\":0,\"PaprdMaskHt20\":0,\"PaPrdMaskHt40\":0,"
      "\"SwitchComSpdt\":";
  const std::string end = ",\"XlnaBiasStrength\":0,\"RfGainCap\":0,"
                          "\"TxGainCap\":0}";
  const std::string ch0 =
      "{\"AntCtrl\":0,\"Atten1\":0,\"atten1_margin\":0,\"NfThresh\":0}";
  EXPECT_EQ(
      json_of(WL_NVTMPL, img),
      "{\"file\":\"-\",\"layout\":\"template\",\"base\":{\"Version\":2,"
      "\"Template\":1,\"MAC\":\"02:1b:2c:4d:5e:6f\",\"RegDomain\":[0,0],"
      "\"TxRxMask\":0,\"OpFlags\":0,\"OpMisc\":0,\"RfSilent\":0,"
      "\"BtOptions\":0,\"DeviceCap\":0,\"DeviceType\":0,"
      "\"pwrTableOffset\":-3,\"TuningCaps\":[0,0],\"feature_enable\":0,"
      "\"MiscConfig\":0,\"EepromWriteGpio\":0,\"WlanDisableGpio\":0,"
      "\"WlanLedGpio\":0,\"RxBandSelectGpio\":0,\"TxRxGain\":0,"
      "\"SwReg\":-5},"
      "\"2GHz modal\":{\"AntCtrl\":305419896,\"AntCtrl2\":0,\"Ch\":["
      "{\"AntCtrl\":0,\"Atten1\":0,\"atten1_margin\":0,\"NfThresh\":-2},"
      "{\"AntCtrl\":0,\"Atten1\":5,\"atten1_margin\":0,\"NfThresh\":0}," +
          ch0 + "],\"Spur\":[0,0,7,0,0],"
          "\"SpurMHz\":[null,null,2307,null,null]," + tail + "-10" + tail1 +
          "0" + tail2 + "288" + end +
          ",\"5GHz modal\":{\"AntCtrl\":0,\"AntCtrl2\":0,\"Ch\":[" +
          rep(ch0, 3) + "],\"Spur\":[140,0,0,0,0],"
          "\"SpurMHz\":[5500,null,null,null,null]," + tail + "0" + tail1 +
          "-100" + tail2 + "0" + end + "}\n");
}

// The closed-loop points of one gain, all zero.
const std::string kZeroGain = "[" + rep("{\"pwr\":0.0,\"vpd\":0}", 5) + "]";

TEST(DecoderJson, V4kDocument) {
  ImageBytes img = v4k_image();
  img.u8(120, 0x07);  // piers 0 and 2 in use, 1 not
  img.u8(121, 0xff);
  img.u8(122, 0x0c);
  img.u8(123 + 20 * 2, 0x3f);  // pier 2, gain 0, point 0: 15.75 dBm
  img.fill(183, 267 - 183, 0xff);  // every target entry unused but three
  img.u8(183, 1);                   // CCK slot 0: channel 1, 22.5 dBm
  img.fill(184, 4, 0x2d);
  img.u8(183 + 10, 0);              // CCK slot 2: channel 0, all 0 dBm
  img.fill(184 + 10, 4, 0);
  img.u8(213 + 9, 0x70);            // HT20 slot 1: channel 112, 0.5 dBm
  img.fill(214 + 9, 8, 1);
  img.u8(267 + 3, 0x11);            // CTL block 3 (CCK): its first edge
  img.u8(279 + 8 * 3, 0x70);        // at channel 112, power byte 0xc5
  img.u8(280 + 8 * 3, 0xc5);
  img.u8(267 + 4, 0x19);            // CTL block 4, of no known band: its
  img.u8(279 + 8 * 4, 0x70);        // first edge at channel 112, no MHz
  img.u8(280 + 8 * 4, 0x20);
  img.u8(52 + 12, 0xe2);            // adcDesiredSize -30
  img.u8(52 + 19, 0xca);            // noiseFloorThresCh -54
  img.u16(52 + 48, 1640);           // spur 0 at 2464 MHz, then the end
  img.u16(52 + 52, 0x8000);         // mark, then a value after it
  img.u16(52 + 56, 1000);
  img.u16(376, 1);                  // one group of edge records
  img.u16(380, 2412);
  img.u16(382, 9);
  img.u32(384, 1);
  img.u8(1148, 0xfe);
  const std::string v4k_modal =
      "\"antCtrlCommon\":0,\"switchSettling\":0,\"adcDesiredSize\":-30,"
      "\"pgaDesiredSize\":0.0,\"antCtrlChain\":[0],\"antennaGainCh\":[0],"
      "\"txRxAttenCh\":[0],\"rxTxMarginCh\":[0],\"noiseFloorThresCh\":[-54],"
      "\"xlnaGainCh\":[0],\"iqCalICh\":[0],\"iqCalQCh\":[0],"
      "\"bswAtten\":[0],\"bswMargin\":[0],\"xatten2Db\":[0],"
      "\"xatten2Margin\":[0],\"txEndToXpaOff\":0,\"txEndToRxOn\":0,"
      "\"txFrameToXpaOn\":0,\"thres62\":0,\"xpdGain\":0,\"xpd\":0,"
      "\"pdGainOverlap\":0,\"xpaBiasLvl\":0,\"txFrameToDataStart\":0,"
      "\"txFrameToPaOn\":0,\"ht40PowerIncForPdadc\":0,\"swSettleHt40\":0,"
      "\"ob_0\":0,\"ob_1\":0,\"ob_2\":0,\"ob_3\":0,\"db_1_0\":0,"
      "\"db_1_1\":0,\"db_1_2\":0,\"db_1_3\":0,\"db_1_4\":0,\"db_2_0\":0,"
      "\"db_2_1\":0,\"db_2_2\":0,\"db_2_3\":0,\"db_2_4\":0,"
      "\"antdiv_ctl1\":0,\"antdiv_ctl2\":0,\"Modal Version\":0,"
      "\"tx_diversity\":0,\"flc_pwr_thresh\":0,\"bb_scale_smrt_antenna\":0,"
      "\"futureModal\":[0],\"Spur\":["
      "{\"spurChan\":1640,\"spurRangeLow\":0,\"spurRangeHigh\":0,"
      "\"spurChanMHz\":2464.0},"
      "{\"spurChan\":32768,\"spurRangeLow\":0,\"spurRangeHigh\":0,"
      "\"spurChanMHz\":null},"
      "{\"spurChan\":1000,\"spurRangeLow\":0,\"spurRangeHigh\":0,"
      "\"spurChanMHz\":null}," +
      rep("{\"spurChan\":0,\"spurRangeLow\":0,\"spurRangeHigh\":0,"
          "\"spurChanMHz\":null}", 2) + "]";
  const std::string no_edge = "{\"chan\":0,\"MHz\":null,\"pow\":0,\"flag\":0}";
  const std::string edge0 = "{\"rdEdge\":0,\"EdgePower\":0.0,\"Flag\":0}";
  EXPECT_EQ(
      json_of(WL_NVSOLO, img),
      "{\"file\":\"-\",\"layout\":\"v4k\",\"base\":{\"Version\":57358,"
      "\"Length\":376,\"Checksum\":11999,\"CapFlags\":0,\"eepMisc\":0,"
      "\"RegDomain\":[55,31],\"MAC\":\"02:1b:2c:40:51:6a\",\"RxMask\":1,"
      "\"TxMask\":1,\"RfSilent\":0,\"btOptions\":0,\"DeviceCap\":0,"
      "\"binBuildNumber\":0,\"deviceType\":0,\"txGainType\":0},"
      "\"Custdata\":[" + rep("0", 20) + "],"
      "\"2.4ghz\":{" + v4k_modal + "},"
      "\"calPiers\":{\"calFreqPier2G\":[7,255,12],"
      "\"calFreqPier2GMHz\":[2307,null,2312],"
      "\"2Ghz\":{\"0\":[[" + kZeroGain + "," + kZeroGain + "]],"
      "\"2\":[[[{\"pwr\":15.75,\"vpd\":0}," +
          rep("{\"pwr\":0.0,\"vpd\":0}", 4) + "]," + kZeroGain + "]]}},"
      "\"targetPowers\":{"
      "\"2Ghz CCK\":{\"0\":{\"bChannel\":1,\"bChannelMHz\":2301,"
      "\"dBm\":[22.5,22.5,22.5,22.5]},"
      "\"2\":{\"bChannel\":0,\"bChannelMHz\":null,\"dBm\":[0.0,0.0,0.0,0.0]}},"
      "\"2Ghz 11g\":{},"
      "\"2Ghz HT20\":{\"1\":{\"bChannel\":112,\"bChannelMHz\":2412,"
      "\"dBm\":[" + rep("0.5", 8) + "]}},"
      "\"2Ghz HT40\":{}},"
      "\"ctl\":{\"ctlIndex\":{\"3\":{\"value\":17,\"chain\":[["
      "{\"chan\":112,\"MHz\":2412,\"pow\":5,\"flag\":3}," + rep(no_edge, 3) +
          "]]},"
      "\"4\":{\"value\":25,\"chain\":[["
      "{\"chan\":112,\"MHz\":null,\"pow\":32,\"flag\":0}," + rep(no_edge, 3) +
          "]]}}},"
      "\"edges\":{\"eeNumCtls\":1,\"edge\":[["
      "{\"rdEdge\":2412,\"EdgePower\":4.5,\"Flag\":1}," + rep(edge0, 7) +
          "]]},"
      "\"ee_antennaGainMax\":-2}\n");
}

TEST(DecoderJson, DualDocument) {
  ImageBytes img = dual_image();
  img.fill(336, 12, 0xff);  // one pier in each band: 5 GHz 7, 2 GHz 0
  img.u8(336 + 7, 0x70);
  img.u8(344, 0x01);
  img.fill(1788, 2079 - 1788, 0xff);  // every target entry unused but two
  img.u8(1788 + 5 * 2, 0x70);         // 5 GHz 11a slot 2: channel 112
  img.fill(1789 + 5 * 2, 4, 0x2d);
  img.u8(1972 + 5, 6);                // 2 GHz CCK slot 1: channel 6
  img.fill(1973 + 5, 4, 0);
  img.u8(4796, 0x80);                 // antennaGainMax -128, 1
  img.u8(4797, 0x01);
  img.u8(41, 0xfb);                   // pwr_table_offset -5
  img.u8(128 + 35, 0xff);             // 5 GHz noiseFloorThresCh -1, -54,
  img.u8(128 + 36, 0xca);             // -100
  img.u8(128 + 37, 0x9c);
  img.u16(128 + 84, 7000);            // a 5 GHz spur at 5500 MHz
  img.u16(232 + 84, 1645);            // a 2 GHz spur at 2464.5 MHz
  img.u8(2079, 0x10);                 // CTL slot 0 (5 GHz 11a), chain 1:
  img.u8(2103 + 16 + 2 * 2, 0x70);    // edge 2 at channel 112, power byte
  img.u8(2104 + 16 + 2 * 2, 0x7e);    // 0x7e
  // The spurs of one band: the first spurChan v0, its frequency mhz0.
  auto spurs = [](const std::string &v0, const std::string &mhz0) {
    return "\"Spur\":[{\"spurChan\":" + v0 +
           ",\"spurRangeLow\":0,\"spurRangeHigh\":0,\"spurChanMHz\":" + mhz0 +
           "}," +
           rep("{\"spurChan\":0,\"spurRangeLow\":0,\"spurRangeHigh\":0,"
               "\"spurChanMHz\":null}", 4) + "]";
  };
  // A modal header of zeros but for its noise floors and spurs.
  auto modal = [](const std::string &noise, const std::string &spur_list) {
    return "{\"antCtrlCommon\":0,\"switchSettling\":0,\"adcDesiredSize\":0,"
         "\"pgaDesiredSize\":0.0,\"antCtrlChain\":[0,0,0],"
         "\"antennaGainCh\":[0,0,0],\"txRxAttenCh\":[0,0,0],"
         "\"rxTxMarginCh\":[0,0,0],\"noiseFloorThresCh\":[" + noise + "],"
         "\"xlnaGainCh\":[0,0,0],\"iqCalICh\":[0,0,0],\"iqCalQCh\":[0,0,0],"
         "\"bswAtten\":[0,0,0],\"bswMargin\":[0,0,0],\"xatten2Db\":[0,0,0],"
         "\"xatten2Margin\":[0,0,0],\"txEndToXpaOff\":0,\"txEndToRxOn\":0,"
         "\"txFrameToXpaOn\":0,\"thres62\":0,\"xpdGain\":0,\"xpd\":0,"
         "\"xpaBiasLvlFreq\":[0,0,0],\"pdGainOverlap\":0,\"ob\":0,\"db\":0,"
         "\"xpaBiasLvl\":0,\"pwrDecreaseFor2Chain\":0,"
         "\"pwrDecreaseFor3Chain\":0,\"txFrameToDataStart\":0,"
         "\"txFrameToPaOn\":0,\"ht40PowerIncForPdadc\":0,\"swSettleHt40\":0,"
         "\"ob_ch1\":0,\"db_ch1\":0,\"flagBits\":0,\"miscBits\":0,"
         "\"futureModal\":[0,0,0,0,0,0]," + spur_list + "}";
  };
  const std::string no_edge = "{\"chan\":0,\"MHz\":null,\"pow\":0,\"flag\":0}";
  // A pier of three chains, each four gains of zero points.
  const std::string pier = "[" + rep("[" + rep(kZeroGain, 4) + "]", 3) + "]";
  EXPECT_EQ(
      json_of(WL_NVDUAL, img),
      "{\"file\":\"-\",\"layout\":\"dual\",\"base\":{\"Version\":57358,"
      "\"Length\":3256,\"Checksum\":12587,\"CapFlags\":0,\"eepMisc\":0,"
      "\"RegDomain\":[55,31],\"MAC\":\"02:1b:2c:40:51:6a\",\"RxMask\":1,"
      "\"TxMask\":1,\"RfSilent\":0,\"btOptions\":0,\"DeviceCap\":0,"
      "\"binBuildNumber\":0,\"deviceType\":0,\"pwdclkind\":0,"
      "\"fastClk5g\":0,\"divChain\":0,\"rxGainType\":0,"
      "\"dacHiPwrMode_5G\":0,\"openLoopPwrCntl\":0,\"dacLpMode\":0,"
      "\"txGainType\":0,\"rcChainMask\":0,\"desiredScaleCCK\":0,"
      "\"pwr_table_offset\":-5,\"frac_n_5g\":0,"
      "\"antennaGainMax\":[-128,1],\"futureBase\":[" + rep("0", 21) + "]},"
      "\"Custdata\":[" + rep("0", 64) + "],"
      "\"2.4ghz\":" + modal("0,0,0", spurs("1645", "2464.5")) +
          ",\"5ghz\":" + modal("-1,-54,-100", spurs("7000", "5500.0")) + ","
      "\"calPiers\":{\"calFreqPier2G\":[1,255,255,255],"
      "\"calFreqPier2GMHz\":[2301,null,null,null],"
      "\"2Ghz\":{\"0\":" + pier + "},"
      "\"calFreqPier5G\":[255,255,255,255,255,255,255,112],"
      "\"calFreqPier5GMHz\":[null,null,null,null,null,null,null,5360],"
      "\"5Ghz\":{\"7\":" + pier + "}},"
      "\"targetPowers\":{"
      "\"2Ghz CCK\":{\"1\":{\"bChannel\":6,\"bChannelMHz\":2306,"
      "\"dBm\":[0.0,0.0,0.0,0.0]}},"
      "\"2Ghz 11g\":{},\"2Ghz HT20\":{},\"2Ghz HT40\":{},"
      "\"5Ghz 11a\":{\"2\":{\"bChannel\":112,\"bChannelMHz\":5360,"
      "\"dBm\":[22.5,22.5,22.5,22.5]}},"
      "\"5Ghz HT20\":{},\"5Ghz HT40\":{}},"
      "\"ctl\":{\"ctlIndex\":{\"0\":{\"value\":16,\"chain\":[[" +
          rep(no_edge, 8) + "],[" + rep(no_edge, 2) +
          ",{\"chan\":112,\"MHz\":5360,\"pow\":62,\"flag\":1}," +
          rep(no_edge, 5) + "],[" + rep(no_edge, 8) + "]]}}},"
      "\"edges\":{\"eeNumCtls\":0,\"edge\":[]}}\n");
}

}  // namespace
