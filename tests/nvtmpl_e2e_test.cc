// nvtmpl end to end: fixture dumps in, the whole output compared with text
// written from the output formats.
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "image_bytes.h"
#include "run_program.h"
#include "text.h"

namespace {

const char kProgram[] = WL_NVTMPL;

RunResult decode(const ImageBytes &img) { return run_on_file(kProgram, img.dump()); }

// The lines of both modal records of an all-zero image.
const char kZeroModal[] =
    "| AntCtrl: 0x00000000 AntCtrl2: 0x00000000 |\n"
    "| Ch 0: AntCtrl: 0x00000000 Atten1: 0, atten1_margin: 0, NfThresh: 0 |\n"
    "| Ch 1: AntCtrl: 0x00000000 Atten1: 0, atten1_margin: 0, NfThresh: 0 |\n"
    "| Ch 2: AntCtrl: 0x00000000 Atten1: 0, atten1_margin: 0, NfThresh: 0 |\n"
    "| Spur: (0: 0) (1: 0) (2: 0) (3: 0) (4: 0) |\n"
    "| TempSlope: 0, VoltSlope: 0, QuickDrop: 0, XpaBiasLvl 0 |\n"
    "| txFrameToDataStart: 0, TxFrameToPaOn: 0, TxEndToXpaOff: 0, "
    "TxEndToRxOn: 0, TxFrameToXpaOn: 0 |\n"
    "| txClip: 0, AntGain: 0, SwitchSettling: 0, adcDesiredSize: 0 |\n"
    "| Thresh62: 0, PaprdMaskHt20: 0x00000000, PaPrdMaskHt40: 0x00000000 |\n"
    "| SwitchComSpdt: 00, XlnaBiasStrength: 0, RfGainCap: 0, TxGainCap: 0\n";

const std::string kZeroOutput =
    std::string(
        "| Version: 0, Template: 0, MAC: 00:00:00:00:00:00 |\n"
        "| RegDomain: 0x00 0x00 TxRxMask: 0x00 OpFlags: 0x00 OpMisc: 0x00 |\n"
        "| RfSilent: 0x00 BtOptions: 0x00 DeviceCap: 0x00 DeviceType: 0x00 |\n"
        "| pwrTableOffset: 0 dB, TuningCaps=0x00 0x00 feature_enable: 0x00 "
        "MiscConfig: 0x00 |\n"
        "| EepromWriteGpio: 0, WlanDisableGpio: 0, WlanLedGpio: 0 "
        "RxBandSelectGpio: 0 |\n"
        "| TxRxGain: 0, SwReg: 0 |\n"
        "\n"
        "2GHz modal:\n") +
    kZeroModal + "\n5GHz modal:\n" + kZeroModal;

// A complete decode: status 0, nothing on standard error, and the whole
// output as written.
void expect_decodes(const ImageBytes &img, const std::string &out) {
  RunResult r = decode(img);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, out);
}

TEST(NvtmplE2e, AllZeroImage) { expect_decodes(ImageBytes(), kZeroOutput); }

TEST(NvtmplE2e, EmptyDumpPrintsEverySectionWithZeros) {
  TempDir dir;
  for (const char *text : {"", "\n", "\n0000: 1111 1111 1111 1111 1111 1111 1111 1111\n"}) {
    RunResult r = run_program(kProgram, {dir.write("empty.dump", text)});
    EXPECT_EQ(r.status, 0) << text;
    EXPECT_EQ(r.out, kZeroOutput) << text;
  }
}

// The fields of a modal record at record offsets (the 2 GHz record is at
// image byte 53, the 5 GHz record at 418): width in bytes, then the value in
// each record.
struct ModalBytes {
  size_t off;
  int width;
  uint32_t band2g, band5g;
};

const ModalBytes kModal[] = {
    {0, 4, 0x12345678, 0x00000220},   // AntCtrl
    {4, 4, 0x89abcdef, 0xfedcba98},   // AntCtrl2
    {8, 2, 0x1234, 0x0005},           // chain AntCtrl
    {10, 2, 0x0110, 0x0abc},
    {12, 2, 0xffff, 0x8000},
    {14, 1, 0xf6, 0},                 // Atten1: 246 / 0
    {15, 1, 0x0a, 1},
    {16, 1, 0x1f, 2},
    {17, 1, 5, 3},                    // atten1_margin
    {18, 1, 6, 4},
    {19, 1, 0x80, 0xff},
    {20, 1, 0x80, 0xff},              // TempSlope: -128 / -1
    {21, 1, 0x7f, 0x81},              // VoltSlope: 127 / -127
    {22, 1, 1, 36},                   // spur channels
    {23, 1, 6, 40},
    {24, 1, 11, 0xff},
    {25, 1, 0xff, 165},
    {26, 1, 0, 0x80},
    {27, 1, 0xf6, 0x80},              // NfThresh: -10 / -128
    {28, 1, 0x00, 0x7f},              // 0 / 127
    {29, 1, 0x05, 0xc4},              // 5 / -60
    {41, 1, 0xfb, 0x7f},              // QuickDrop: -5 / 127
    {42, 1, 0x80, 0},                 // XpaBiasLvl: 128 / 0
    {43, 1, 14, 0xff},                // txFrameToDataStart: 14 / 255
    {44, 1, 15, 1},                   // TxFrameToPaOn
    {45, 1, 3, 8},                    // txClip
    {46, 1, 0xfd, 2},                 // AntGain: -3 / 2
    {47, 1, 0x2c, 0xff},              // SwitchSettling: 44 / 255
    {48, 1, 0xe2, 0x80},              // adcDesiredSize: -30 / -128
    {49, 1, 0, 7},                    // TxEndToXpaOff
    {50, 1, 2, 9},                    // TxEndToRxOn
    {51, 1, 16, 11},                  // TxFrameToXpaOn
    {52, 1, 28, 0xfe},                // Thresh62: 28 / 254
    {53, 4, 0x0cf0e0e0, 0x13579bdf},  // PaprdMaskHt20
    {57, 4, 0x80000001, 0x2468ace0},  // PaPrdMaskHt40
    {61, 2, 0x01ab, 0x0005},          // SwitchComSpdt
    {63, 1, 0xaa, 1},                 // XlnaBiasStrength: 170 / 1
    {64, 1, 0x55, 2},                 // RfGainCap: 85 / 2
    {65, 1, 0xab, 0x05},              // TxGainCap
};

// Every field set to a value that shows a misplaced byte, a wrong sign or a
// wrong hexadecimal form. The 2 GHz record starts at the odd byte 53, so its
// 32-bit words and chain words straddle image words; in the 5 GHz record (at
// 418) the masks and SwitchComSpdt sit at odd bytes. The bytes that are not
// read hold non-zero filler.
ImageBytes signed_and_odd_image() {
  ImageBytes img;
  // Header.
  img.u8(0, 14);                      // Version
  img.u8(1, 3);                       // Template
  const unsigned mac[6] = {0x00, 0x03, 0x7f, 0xa0, 0xbe, 0xff};
  for (int i = 0; i < 6; i++)
    img.u8(2 + i, mac[i]);
  img.fill(8, 20, 0x5a);              // not read
  img.u16(28, 0x1234);                // RegDomain
  img.u16(30, 0x01f0);
  img.u8(32, 0x07);                   // TxRxMask
  img.u8(33, 0x03);                   // OpFlags
  img.u8(34, 0xa5);                   // OpMisc
  img.u8(35, 0x02);                   // RfSilent
  img.u8(36, 0x80);                   // BtOptions
  img.u8(37, 0x0d);                   // DeviceCap
  img.u8(38, 0xff);                   // DeviceType
  img.u8(39, 0xfe);                   // pwrTableOffset: -2
  img.u8(40, 0x4c);                   // TuningCaps
  img.u8(41, 0x4d);
  img.u8(42, 0x0f);                   // feature_enable
  img.u8(43, 0x10);                   // MiscConfig
  img.u8(44, 6);                      // EepromWriteGpio
  img.u8(45, 0xc8);                   // WlanDisableGpio: 200
  img.u8(46, 1);                      // WlanLedGpio
  img.u8(47, 0xff);                   // RxBandSelectGpio: 255
  img.u8(48, 0x81);                   // TxRxGain: 129
  img.u32(49, 0x80000001);            // SwReg: -2147483647

  // Both modal records, from the table above.
  for (const ModalBytes &f : kModal) {
    img.put(53 + f.off, f.width, f.band2g);
    img.put(418 + f.off, f.width, f.band5g);
  }
  img.fill(53 + 30, 11, 0xee);        // record bytes 30 to 40: not read
  img.fill(418 + 30, 11, 0xee);
  img.fill(119, 418 - 119, 0x77);     // not read
  img.fill(484, 8192 - 484, 0x99);    // not read
  return img;
}

TEST(NvtmplE2e, OddOffsetsAndSignedValues) {
  expect_decodes(signed_and_odd_image(),
                 "| Version: 14, Template: 3, MAC: 00:03:7f:a0:be:ff |\n"
                 "| RegDomain: 0x1234 0x1f0 TxRxMask: 0x07 OpFlags: 0x03 "
                 "OpMisc: 0xa5 |\n"
                 "| RfSilent: 0x02 BtOptions: 0x80 DeviceCap: 0x0d "
                 "DeviceType: 0xff |\n"
                 "| pwrTableOffset: -2 dB, TuningCaps=0x4c 0x4d "
                 "feature_enable: 0x0f MiscConfig: 0x10 |\n"
                 "| EepromWriteGpio: 6, WlanDisableGpio: 200, WlanLedGpio: 1 "
                 "RxBandSelectGpio: 255 |\n"
                 "| TxRxGain: 129, SwReg: -2147483647 |\n"
                 "\n"
                 "2GHz modal:\n"
                 "| AntCtrl: 0x12345678 AntCtrl2: 0x89abcdef |\n"
                 "| Ch 0: AntCtrl: 0x00001234 Atten1: 246, atten1_margin: 5, "
                 "NfThresh: -10 |\n"
                 "| Ch 1: AntCtrl: 0x00000110 Atten1: 10, atten1_margin: 6, "
                 "NfThresh: 0 |\n"
                 "| Ch 2: AntCtrl: 0x0000ffff Atten1: 31, atten1_margin: 128, "
                 "NfThresh: 5 |\n"
                 "| Spur: (0: 1) (1: 6) (2: 11) (3: 255) (4: 0) |\n"
                 "| TempSlope: -128, VoltSlope: 127, QuickDrop: -5, "
                 "XpaBiasLvl 128 |\n"
                 "| txFrameToDataStart: 14, TxFrameToPaOn: 15, "
                 "TxEndToXpaOff: 0, TxEndToRxOn: 2, TxFrameToXpaOn: 16 |\n"
                 "| txClip: 3, AntGain: -3, SwitchSettling: 44, "
                 "adcDesiredSize: -30 |\n"
                 "| Thresh62: 28, PaprdMaskHt20: 0x0cf0e0e0, "
                 "PaPrdMaskHt40: 0x80000001 |\n"
                 "| SwitchComSpdt: 1ab, XlnaBiasStrength: 170, RfGainCap: 85, "
                 "TxGainCap: ab\n"
                 "\n"
                 "5GHz modal:\n"
                 "| AntCtrl: 0x00000220 AntCtrl2: 0xfedcba98 |\n"
                 "| Ch 0: AntCtrl: 0x00000005 Atten1: 0, atten1_margin: 3, "
                 "NfThresh: -128 |\n"
                 "| Ch 1: AntCtrl: 0x00000abc Atten1: 1, atten1_margin: 4, "
                 "NfThresh: 127 |\n"
                 "| Ch 2: AntCtrl: 0x00008000 Atten1: 2, atten1_margin: 255, "
                 "NfThresh: -60 |\n"
                 "| Spur: (0: 36) (1: 40) (2: 255) (3: 165) (4: 128) |\n"
                 "| TempSlope: -1, VoltSlope: -127, QuickDrop: 127, "
                 "XpaBiasLvl 0 |\n"
                 "| txFrameToDataStart: 255, TxFrameToPaOn: 1, "
                 "TxEndToXpaOff: 7, TxEndToRxOn: 9, TxFrameToXpaOn: 11 |\n"
                 "| txClip: 8, AntGain: 2, SwitchSettling: 255, "
                 "adcDesiredSize: -128 |\n"
                 "| Thresh62: 254, PaprdMaskHt20: 0x13579bdf, "
                 "PaPrdMaskHt40: 0x2468ace0 |\n"
                 "| SwitchComSpdt: 05, XlnaBiasStrength: 1, RfGainCap: 2, "
                 "TxGainCap: 5\n");
}

// Single fields against the one line that shows them.
TEST(NvtmplE2e, FieldForms) {
  struct Case {
    size_t off;
    uint32_t value;
    int width;  // bytes
    const char *line;
  };
  const Case cases[] = {
      {28, 0x0005, 2, "| RegDomain: 0x05 0x00 TxRxMask: 0x00 OpFlags: 0x00 "
                      "OpMisc: 0x00 |\n"},
      {30, 0xffff, 2, "| RegDomain: 0x00 0xffff TxRxMask: 0x00 OpFlags: 0x00 "
                      "OpMisc: 0x00 |\n"},
      {49, 0x00000010, 4, "| TxRxGain: 0, SwReg: 16 |\n"},
      {49, 0xffffffff, 4, "| TxRxGain: 0, SwReg: -1 |\n"},
      {49, 0x7fffffff, 4, "| TxRxGain: 0, SwReg: 2147483647 |\n"},
      {49, 0x80000000, 4, "| TxRxGain: 0, SwReg: -2147483648 |\n"},
      {39, 0x80, 1, "| pwrTableOffset: -128 dB, TuningCaps=0x00 0x00 "
                    "feature_enable: 0x00 MiscConfig: 0x00 |\n"},
      {39, 0x7f, 1, "| pwrTableOffset: 127 dB, TuningCaps=0x00 0x00 "
                    "feature_enable: 0x00 MiscConfig: 0x00 |\n"},
      // SwitchComSpdt at its even offset in the 2 GHz record.
      {114, 0xabcd, 2, "| SwitchComSpdt: abcd, XlnaBiasStrength: 0, "
                       "RfGainCap: 0, TxGainCap: 0\n"},
      {118, 0xff, 1, "| SwitchComSpdt: 00, XlnaBiasStrength: 0, RfGainCap: 0, "
                     "TxGainCap: ff\n"},
      {118, 0x10, 1, "| SwitchComSpdt: 00, XlnaBiasStrength: 0, RfGainCap: 0, "
                     "TxGainCap: 10\n"},
  };
  for (const Case &c : cases) {
    ImageBytes img;
    img.put(c.off, c.width, c.value);
    RunResult r = decode(img);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(c.line), std::string::npos)
        << "byte " << c.off << " value " << c.value << "\n" << r.out;
  }
}

TEST(NvtmplE2e, NoEmptyLineAfterTheLastRecord) {
  RunResult r = decode(signed_and_odd_image());
  const std::string tail = "| SwitchComSpdt: 05, XlnaBiasStrength: 1, "
                           "RfGainCap: 2, TxGainCap: 5\n";
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
  EXPECT_NE(r.out.substr(r.out.size() - 2), "\n\n");
}

// Prefixes of the dump lines that carry the bytes read (up to byte 483, word
// 241, line 30): every prefix of the first two lines, and around the end and
// in the middle of each later line. The program loads what is complete and
// always prints all of its lines.
TEST(NvtmplE2e, EveryPrefixOfTheDumpDecodes) {
  std::string dump = signed_and_odd_image().dump();
  const size_t kLine = 46;
  std::vector<size_t> cuts;
  for (size_t n = 0; n <= 2 * kLine; n++)
    cuts.push_back(n);
  for (size_t k = 3; k <= 31; k++)
    for (size_t n : {k * kLine - kLine / 2, k * kLine - 1, k * kLine})
      cuts.push_back(n);
  TempDir dir;
  const int lines_expected = count_lines(kZeroOutput);
  for (size_t n : cuts) {
    RunResult r =
        run_program(kProgram, {dir.write("prefix.dump", dump.substr(0, n))});
    ASSERT_EQ(r.status, 0) << "prefix " << n;
    ASSERT_EQ(count_lines(r.out), lines_expected) << "prefix " << n;
    ASSERT_EQ(r.out.compare(0, 11, "| Version: "), 0) << "prefix " << n;
  }
}

}  // namespace
