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

RunResult decode(const ImageBytes &img) {
  TempDir dir;
  return run_program(kProgram, {dir.write("image.dump", img.dump())});
}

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

TEST(NvtmplE2e, AllZeroImage) {
  RunResult r = decode(ImageBytes());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kZeroOutput);
}

TEST(NvtmplE2e, EmptyDumpPrintsEverySectionWithZeros) {
  TempDir dir;
  for (const char *text : {"", "\n", "\n0000: 1111 1111 1111 1111 1111 1111 1111 1111\n"}) {
    RunResult r = run_program(kProgram, {dir.write("empty.dump", text)});
    EXPECT_EQ(r.status, 0) << text;
    EXPECT_EQ(r.out, kZeroOutput) << text;
  }
}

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

  // 2 GHz record at 53.
  img.u32(53, 0x12345678);            // AntCtrl
  img.u32(57, 0x89abcdef);            // AntCtrl2
  img.u16(61, 0x1234);                // chain AntCtrl
  img.u16(63, 0x0110);
  img.u16(65, 0xffff);
  img.u8(67, 0xf6);                   // Atten1: 246
  img.u8(68, 0x0a);
  img.u8(69, 0x1f);
  img.u8(70, 5);                      // atten1_margin
  img.u8(71, 6);
  img.u8(72, 0x80);
  img.u8(73, 0x80);                   // TempSlope: -128
  img.u8(74, 0x7f);                   // VoltSlope: 127
  const unsigned spur2[5] = {1, 6, 11, 0xff, 0};
  for (int i = 0; i < 5; i++)
    img.u8(75 + i, spur2[i]);
  img.u8(80, 0xf6);                   // NfThresh: -10
  img.u8(81, 0x00);
  img.u8(82, 0x05);
  img.fill(83, 11, 0xee);             // not read
  img.u8(94, 0xfb);                   // QuickDrop: -5
  img.u8(95, 0x80);                   // XpaBiasLvl: 128
  img.u8(96, 14);                     // txFrameToDataStart
  img.u8(97, 15);                     // TxFrameToPaOn
  img.u8(98, 3);                      // txClip
  img.u8(99, 0xfd);                   // AntGain: -3
  img.u8(100, 0x2c);                  // SwitchSettling: 44
  img.u8(101, 0xe2);                  // adcDesiredSize: -30
  img.u8(102, 0);                     // TxEndToXpaOff
  img.u8(103, 2);                     // TxEndToRxOn
  img.u8(104, 16);                    // TxFrameToXpaOn
  img.u8(105, 28);                    // Thresh62
  img.u32(106, 0x0cf0e0e0);           // PaprdMaskHt20
  img.u32(110, 0x80000001);           // PaPrdMaskHt40
  img.u16(114, 0x01ab);               // SwitchComSpdt
  img.u8(116, 0xaa);                  // XlnaBiasStrength: 170
  img.u8(117, 0x55);                  // RfGainCap: 85
  img.u8(118, 0xab);                  // TxGainCap
  img.fill(119, 418 - 119, 0x77);     // not read

  // 5 GHz record at 418.
  img.u32(418, 0x00000220);           // AntCtrl
  img.u32(422, 0xfedcba98);           // AntCtrl2
  img.u16(426, 0x0005);               // chain AntCtrl
  img.u16(428, 0x0abc);
  img.u16(430, 0x8000);
  img.u8(432, 0);                     // Atten1
  img.u8(433, 1);
  img.u8(434, 2);
  img.u8(435, 3);                     // atten1_margin
  img.u8(436, 4);
  img.u8(437, 0xff);
  img.u8(438, 0xff);                  // TempSlope: -1
  img.u8(439, 0x81);                  // VoltSlope: -127
  const unsigned spur5[5] = {36, 40, 0xff, 165, 0x80};
  for (int i = 0; i < 5; i++)
    img.u8(440 + i, spur5[i]);
  img.u8(445, 0x80);                  // NfThresh: -128
  img.u8(446, 0x7f);                  // 127
  img.u8(447, 0xc4);                  // -60
  img.fill(448, 11, 0xee);            // not read
  img.u8(459, 0x7f);                  // QuickDrop: 127
  img.u8(460, 0);                     // XpaBiasLvl
  img.u8(461, 0xff);                  // txFrameToDataStart: 255
  img.u8(462, 1);                     // TxFrameToPaOn
  img.u8(463, 8);                     // txClip
  img.u8(464, 2);                     // AntGain
  img.u8(465, 0xff);                  // SwitchSettling: 255
  img.u8(466, 0x80);                  // adcDesiredSize: -128
  img.u8(467, 7);                     // TxEndToXpaOff
  img.u8(468, 9);                     // TxEndToRxOn
  img.u8(469, 11);                    // TxFrameToXpaOn
  img.u8(470, 0xfe);                  // Thresh62: 254
  img.u32(471, 0x13579bdf);           // PaprdMaskHt20
  img.u32(475, 0x2468ace0);           // PaPrdMaskHt40
  img.u16(479, 0x0005);               // SwitchComSpdt
  img.u8(481, 1);                     // XlnaBiasStrength
  img.u8(482, 2);                     // RfGainCap
  img.u8(483, 0x05);                  // TxGainCap
  img.fill(484, 8192 - 484, 0x99);    // not read
  return img;
}

TEST(NvtmplE2e, OddOffsetsAndSignedValues) {
  RunResult r = decode(signed_and_odd_image());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "| Version: 14, Template: 3, MAC: 00:03:7f:a0:be:ff |\n"
            "| RegDomain: 0x1234 0x1f0 TxRxMask: 0x07 OpFlags: 0x03 "
            "OpMisc: 0xa5 |\n"
            "| RfSilent: 0x02 BtOptions: 0x80 DeviceCap: 0x0d "
            "DeviceType: 0xff |\n"
            "| pwrTableOffset: -2 dB, TuningCaps=0x4c 0x4d feature_enable: 0x0f "
            "MiscConfig: 0x10 |\n"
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
            "| txFrameToDataStart: 14, TxFrameToPaOn: 15, TxEndToXpaOff: 0, "
            "TxEndToRxOn: 2, TxFrameToXpaOn: 16 |\n"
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
            "| txFrameToDataStart: 255, TxFrameToPaOn: 1, TxEndToXpaOff: 7, "
            "TxEndToRxOn: 9, TxFrameToXpaOn: 11 |\n"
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
    if (c.width == 1)
      img.u8(c.off, c.value);
    else if (c.width == 2)
      img.u16(c.off, c.value);
    else
      img.u32(c.off, c.value);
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
