// nvdual end to end: dumps made here, the program's whole output compared with
// text written from the output formats.
#include <gtest/gtest.h>

#include <string>

#include "image_bytes.h"
#include "run_program.h"
#include "text.h"

namespace {

// Runs the program on the text dump of the image, so each test below checks the program's full
// path from dump text to printed output.
RunResult decode(const ImageBytes &img) { return run_on_file(WL_NVDUAL, img.dump()); }

// The text between the first line starting with `from` and the next line
// starting with `to` (or the end).
std::string section(const std::string &out, const std::string &from,
                    const std::string &to) {
  // Searching for a newline in front of `from` means a match must start a line; a heading on the
  // very first line of the output is never found.
  size_t a = out.find("\n" + from);
  if (a == std::string::npos)
    return "<no " + from + ">";
  // Steps past the newline so the returned text begins with `from` itself.
  a++;
  // An empty `to` takes everything up to the end of the output. Otherwise the search starts at
  // `a`, so a `to` that also appears earlier in the output does not cut the section.
  size_t b = to.empty() ? std::string::npos : out.find("\n" + to, a);
  // Taking `b + 1 - a` characters keeps the newline that ends the section's last line. Example:
  // for "x\nA\nb\nB\n" with from "A" and to "B", a is 2 and b is 5, giving the 4 characters
  // "A\nb\n".
  return out.substr(a, b == std::string::npos ? std::string::npos : b + 1 - a);
}

// Expected header for an image of zeros, byte for byte. This includes the trailing space after
// "RegDomain", the leading space before "| futureBase" and the blank line before the custom data.
const char kZeroBase[] =
    "| Version: 0x0000   | Length: 0x0000 | Checksum: 0x0000 | CapFlags: 0x00\n"
    "| eepMisc: 0x00 | RegDomain: 0x0000 0x0000 | \n"
    "| MAC: 00:00:00:00:00:00 | RxMask: 0x00 | TxMask: 0x00 | RfSilent: 0x0000 | btOptions: 0x0000 |\n"
    "| DeviceCap: 0x0000 | binBuildNumber: 00000000 | deviceType: 0x00 |\n"
    "| pwdclkind: 0x00 | fastClk5g: 0x00 | divChain: 0x00 | rxGainType: 0x00 |\n"
    "| dacHiPwrMode_5G: 0x00 | openLoopPwrCntl: 0x00 | dacLpMode: 0x00\n"
    "| txGainType: 0x00 | rcChainMask: 0x00 |\n"
    "| desiredScaleCCK: 0x00 | pwr_table_offset: 0x00 | frac_n_5g: 00\n"
    "| antennaGainMax[0]: 0x00 antennaGainMax[1]: 0x00 |\n"
    " | futureBase: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
    "\n"
    "| Custdata:                                       |\n";

// One row of the custom data dump: 16 bytes, each printed as 0x%02x. Sixty-four bytes give four
// rows.
const char kZeroCustRow[] =
    "| 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 |\n";

// A modal block printed from zeros. Both bands print the same text when their blocks are zero.
const char kZeroModal[] =
    "| antCtrlCommon: 0x00000000 |\n"
    "| switchSettling: 0x00 |\n"
    "| adcDesiredSize: 0 |\n"
    "| pgaDesiredSize: 0.00 dBm |\n"
    "| antCtrlChain:        0:0x00000000 1:0x00000000 2:0x00000000 |\n"
    "| antennaGainCh:       0:0x00   1:0x00   2:0x00   |\n"
    "| txRxAttenCh:         0:0x00   1:0x00   2:0x00   |\n"
    "| rxTxMarginCh:        0:0x00   1:0x00   2:0x00   |\n"
    "| noiseFloorThresCh:   0:0x00   1:0x00   2:0x00   |\n"
    "| xlnaGainCh:          0:0x00   1:0x00   2:0x00   |\n"
    "| iqCalICh:            0:0x00   1:0x00   2:0x00   |\n"
    "| iqCalQCh:            0:0x00   1:0x00   2:0x00   |\n"
    "| bswAtten:            0:0x00   1:0x00   2:0x00   |\n"
    "| bswMargin:           0:0x00   1:0x00   2:0x00   |\n"
    "| xatten2Db:           0:0x00   1:0x00   2:0x00   |\n"
    "| xatten2Margin:       0:0x00   1:0x00   2:0x00   |\n"
    "| txEndToXpaOff: 0x00 | txEndToRxOn: 0x00 | txFrameToXpaOn: 0x00 |\n"
    "| thres62: 0x00\n"
    "| xpdGain: 0x00 | xpd: 0x00 |\n"
    "| xpaBiasLvlFreq: 0:0x0000 1:0x0000 2:0x0000 |\n"
    "| pdGainOverlap: 0x00 | ob: 0x00 | db: 0x00 | xpaBiasLvl: 0x00 |\n"
    "| pwrDecreaseFor2Chain: 0x00 | pwrDecreaseFor3Chain: 0x00 | txFrameToDataStart: 0x00 | txFrameToPaOn: 0x00 |\n"
    "| ht40PowerIncForPdadc: 0x00 |\n"
    "| swSettleHt40: 0x00 |\n"
    "| ob_ch1: 0x00 | db_ch1: 0x00 |\n"
    "| flagBits: 0x00 | miscBits: 0x00 |\n"
    "| futureModal: 0x00 0x00 0x00 0x00 0x00 0x00 |\n"
    "| Spur 0: spurChan: 0x0000 spurRangeLow: 0x00 spurRangeHigh: 0x00 |\n"
    "| Spur 1: spurChan: 0x0000 spurRangeLow: 0x00 spurRangeHigh: 0x00 |\n"
    "| Spur 2: spurChan: 0x0000 spurRangeLow: 0x00 spurRangeHigh: 0x00 |\n"
    "| Spur 3: spurChan: 0x0000 spurRangeLow: 0x00 spurRangeHigh: 0x00 |\n"
    "| Spur 4: spurChan: 0x0000 spurRangeLow: 0x00 spurRangeHigh: 0x00 |\n";

// Closed-loop calibration text for one chain: four gains of five points. Each point is a power in
// dBm with two decimals and a vpd in decimal.
const char kZeroGains[] =
    "    Gain 0: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) 4:(0.00/0) \n"
    "    Gain 1: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) 4:(0.00/0) \n"
    "    Gain 2: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) 4:(0.00/0) \n"
    "    Gain 3: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) 4:(0.00/0) \n";

// Builds the text of one closed-loop pier whose data are all zero. It always has three chains, and
// the band label and pier number come from the arguments.
std::string zero_pier(const char *band, int p) {
  return std::string(band) + " Cal Pier " + std::to_string(p) + "\n" +
         "  Chain 0:\n" + kZeroGains + "  Chain 1:\n" + kZeroGains +
         "  Chain 2:\n" + kZeroGains;
}

// Target power lines of a zero entry, with four and with eight powers.
const char kTarget4[] = "  bChannel: 0; 0.00 0.00 0.00 0.00 (dBm)\n";
const char kTarget8[] =
    "  bChannel: 0; 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 (dBm)\n";

TEST(Nvdual, AllZeroImagePrintsEverySection) {
  // `want` is built in the order the program prints. It holds the header, 4 custom data rows, the
  // 2.4 GHz modal block before the 5 GHz one, every pier, the target tables and then the edge
  // count.
  std::string want = kZeroBase + repeat(kZeroCustRow, 4);
  want += std::string("\n2.4ghz:\n") + kZeroModal + "\n5ghz:\n" + kZeroModal;
  want += "\ncalFreqPier2G:  0x00  0x00  0x00  0x00 |\n";
  // Zero pier bytes are not the 0xff unused marker, so all 4 pier slots of 2 GHz and all 8 of 5
  // GHz are printed.
  for (int p = 0; p < 4; p++)
    want += zero_pier("2Ghz", p);
  want += "\ncalFreqPier5G:  0x00  0x00  0x00  0x00  0x00  0x00  0x00  0x00 |\n";
  for (int p = 0; p < 8; p++)
    want += zero_pier("5Ghz", p);
  // Entry counts per table are 3 CCK, 4 11g, 4 each of 2 GHz HT20/HT40, and 8 each for the three 5
  // GHz tables. The counts match the `tables` array in the target power test.
  want += "\n2Ghz CCK:\n" + repeat(kTarget4, 3) + "2Ghz 11g:\n" + repeat(kTarget4, 4) +
          "2Ghz HT20:\n" + repeat(kTarget8, 4) + "2Ghz HT40:\n" + repeat(kTarget8, 4) +
          "5Ghz 11a:\n" + repeat(kTarget4, 8) + "5Ghz HT20:\n" + repeat(kTarget8, 8) +
          "5Ghz HT40:\n" + repeat(kTarget8, 8);
  // With a zero count and zero CTL index slots, no CTL blocks and no edge lines are printed, just
  // the blank lines and the count line.
  want += "\n\n| eeNumCtls: 0\n\n";

  TempDir dir;
  // An empty input file is decoded as an image of zeros: same output, exit status 0, nothing on
  // stderr.
  RunResult empty = run_program(WL_NVDUAL, {dir.write("empty", "")});
  EXPECT_EQ(0, empty.status);
  EXPECT_EQ(want, empty.out);
  EXPECT_EQ("", empty.err);
  // A complete dump of zeros prints the same.
  RunResult zeros = decode(ImageBytes());
  EXPECT_EQ(0, zeros.status);
  EXPECT_EQ(want, zeros.out);
}

TEST(Nvdual, BaseHeaderFieldsAndOrder) {
  ImageBytes img;
  // Length, Checksum and Version are stored in that order but printed as Version, Length,
  // Checksum. Distinct values catch any swap.
  img.u16(0, 1);  // Length
  img.u16(2, 2);  // Checksum
  img.u16(4, 3);  // Version
  img.u8(6, 0x03);
  img.u8(7, 0xa7);
  img.u16(8, 0x0010);
  // RegDomain is two 16-bit words printed side by side.
  img.u16(10, 0x81ff);
  const unsigned mac[] = {0x00, 0x1b, 0x2c, 0xd0, 0xe1, 0xff};
  for (int i = 0; i < 6; i++)
    img.u8(12 + i, mac[i]);
  img.u8(18, 0x07);
  img.u8(19, 0x05);
  img.u16(20, 0xbeef);
  img.u16(22, 0x0102);
  img.u16(24, 0x000d);
  // Bytes 78 56 34 12 print as binBuildNumber 12345678, so the build number is read little-endian
  // as 32 bits.
  const unsigned build[] = {0x78, 0x56, 0x34, 0x12};
  for (int i = 0; i < 4; i++)
    img.u8(26 + i, build[i]);
  // Bytes 30..42 are single-byte fields from deviceType through frac_n_5g. Each byte holds its own
  // offset, so any shift shows up in the output.
  for (int i = 30; i <= 42; i++)
    img.u8(i, i);  // 0x1e .. 0x2a
  // The 21 futureBase bytes cycle through f0..ff and wrap, giving f0..ff f0..f4 on one line.
  for (int i = 43; i < 64; i++)
    img.u8(i, 0xf0 + (i - 43) % 16);
  // antennaGainMax is read far past the header. The signed byte 0xff prints as 0xffffffff, while
  // 0x7f stays 0x7f.
  img.u8(4796, 0xff);
  img.u8(4797, 0x7f);
  // Custom data is 64 bytes at offset 64. Setting byte i to i*4 makes every row and column
  // distinct.
  for (int i = 0; i < 64; i++)
    img.u8(64 + i, i * 4);

  RunResult r = decode(img);
  EXPECT_EQ(0, r.status);
  // Compares the output only through the "2.4ghz:" heading; the added 8 is that heading's length.
  EXPECT_EQ(
      "| Version: 0x0003   | Length: 0x0001 | Checksum: 0x0002 | CapFlags: 0x03\n"
      "| eepMisc: 0xa7 | RegDomain: 0x0010 0x81ff | \n"
      "| MAC: 00:1b:2c:d0:e1:ff | RxMask: 0x07 | TxMask: 0x05 | RfSilent: 0xbeef | btOptions: 0x0102 |\n"
      "| DeviceCap: 0x000d | binBuildNumber: 12345678 | deviceType: 0x1e |\n"
      "| pwdclkind: 0x1f | fastClk5g: 0x20 | divChain: 0x21 | rxGainType: 0x22 |\n"
      "| dacHiPwrMode_5G: 0x23 | openLoopPwrCntl: 0x24 | dacLpMode: 0x25\n"
      "| txGainType: 0x26 | rcChainMask: 0x27 |\n"
      "| desiredScaleCCK: 0x28 | pwr_table_offset: 0x29 | frac_n_5g: 2a\n"
      "| antennaGainMax[0]: 0xffffffff antennaGainMax[1]: 0x7f |\n"
      " | futureBase: f0 f1 f2 f3 f4 f5 f6 f7 f8 f9 fa fb fc fd fe ff f0 f1 f2 f3 f4\n"
      "\n"
      "| Custdata:                                       |\n"
      "| 0x00 0x04 0x08 0x0c 0x10 0x14 0x18 0x1c 0x20 0x24 0x28 0x2c 0x30 0x34 0x38 0x3c |\n"
      "| 0x40 0x44 0x48 0x4c 0x50 0x54 0x58 0x5c 0x60 0x64 0x68 0x6c 0x70 0x74 0x78 0x7c |\n"
      "| 0x80 0x84 0x88 0x8c 0x90 0x94 0x98 0x9c 0xa0 0xa4 0xa8 0xac 0xb0 0xb4 0xb8 0xbc |\n"
      "| 0xc0 0xc4 0xc8 0xcc 0xd0 0xd4 0xd8 0xdc 0xe0 0xe4 0xe8 0xec 0xf0 0xf4 0xf8 0xfc |\n"
      "\n"
      "2.4ghz:\n",
      r.out.substr(0, r.out.find("2.4ghz:\n") + 8));
}

TEST(Nvdual, ModalHeadersTwoGigahertzFirstSignedAndWideFields) {
  ImageBytes img;
  for (int band = 0; band < 2; band++) {
    // Modal blocks are 104 bytes at 128 and 232. The block at 128 is printed under "5ghz:" and the
    // one at 232 under "2.4ghz:", which comes first.
    size_t m = 128 + 104 * band;
    unsigned tag = band == 0 ? 0x50 : 0x20;  // 5 GHz, 2 GHz
    // Chain 0 differs per band (0x11111111 and 0x22222222), so a swapped band shows at once.
    img.u32(m + 0, 0x11111111 * (band + 1));  // antCtrlChain 0..2
    img.u32(m + 4, 0x80000000);
    img.u32(m + 8, 7);
    img.u32(m + 12, 0xdeadbeef - band);  // antCtrlCommon
    // 0x80 and 0xfe are sign-extended to 0xffffff80 and 0xfffffffe; 0x7f is unchanged.
    img.u8(m + 16, 0x80);                // antennaGainCh: signed
    img.u8(m + 17, 0x7f);
    img.u8(m + 18, 0xfe);
    img.u8(m + 19, tag);                 // switchSettling
    // Bytes 20..25 become 0x94..0x99. They print without sign extension, although all are at or
    // above 0x80.
    for (int i = 20; i <= 25; i++)
      img.u8(m + i, 0x80 + i);           // txRxAttenCh, rxTxMarginCh: unsigned
    // adcDesiredSize prints as unsigned decimal, so 0xff gives 255.
    img.u8(m + 26, 0xff);                // adcDesiredSize
    // pgaDesiredSize is a signed count of half dB: 0xfb is -5, printed as -2.50, and 0x07 gives
    // 3.50.
    img.u8(m + 27, band == 0 ? 0xfb : 0x07);  // pgaDesiredSize
    img.u8(m + 28, 0x01);                // xlnaGainCh
    img.u8(m + 29, 0x02);
    img.u8(m + 30, 0x03);
    img.u8(m + 31, 0x31);
    img.u8(m + 32, 0x32);
    img.u8(m + 33, 0x33);
    img.u8(m + 34, 0x34);                // thres62
    // noiseFloorThresCh bytes 0xc5..0xc7 print unsigned, unlike antennaGainCh.
    img.u8(m + 35, 0xc5);                // noiseFloorThresCh
    img.u8(m + 36, 0xc6);
    img.u8(m + 37, 0xc7);
    img.u8(m + 38, 0x38);
    img.u8(m + 39, 0x39);
    // iqCalICh and iqCalQCh are signed: 0xf3 gives 0xfffffff3 and 0x81 gives 0xffffff81.
    img.u8(m + 40, 0xf3);                // iqCalICh: signed
    img.u8(m + 41, 0x00);
    img.u8(m + 42, 0x10);
    img.u8(m + 43, 0x10);                // iqCalQCh
    img.u8(m + 44, 0x81);
    img.u8(m + 45, 0x7f);
    // The fields from byte 46 to 54, byte 61 and bytes 68..71 get their own offset as value. For
    // example pdGainOverlap is 0x2e, swSettleHt40 is 0x3d, ob_ch1 is 0x44 and miscBits is 0x47.
    for (int i = 46; i <= 71; i++)
      if (i < 55 || i == 61 || i >= 68)
        img.u8(m + i, i);
    for (int i = 55; i <= 60; i++)
      img.u8(m + i, 0xa0 + i - 55);      // bswAtten, bswMargin
    for (int i = 62; i <= 67; i++)
      img.u8(m + i, 0xb0 + i - 62);      // xatten2Db, xatten2Margin
    // The three xpaBiasLvlFreq values are 16-bit words printed with four hex digits.
    img.u16(m + 72, 0x0001);             // xpaBiasLvlFreq
    img.u16(m + 74, 0xabcd);
    img.u16(m + 76, 0x0100);
    for (int i = 78; i <= 83; i++)
      img.u8(m + i, 0xe0 + i - 78);      // futureModal
    // Each spur record is 4 bytes: a 16-bit channel, then low and high range bytes. Spur 4 sits at
    // +16.
    img.u16(m + 84 + 4 * 0, 0x1234);     // spur 0
    img.u8(m + 84 + 2, 0x0a);
    img.u8(m + 84 + 3, 0x0b);
    // Unlike pier slots, a spur channel of 0xffff is still printed, and its range bytes print
    // unsigned.
    img.u16(m + 84 + 4 * 4, 0xffff);     // spur 4
    img.u8(m + 84 + 16 + 2, 0xff);
    img.u8(m + 84 + 16 + 3, 0x80);
  }
  auto modal = [](const char *common, const char *switch_settling,
                  const char *pga, const char *chain0) {
    return std::string("| antCtrlCommon: 0x") + common + " |\n" +
           "| switchSettling: 0x" + switch_settling + " |\n" +
           "| adcDesiredSize: 255 |\n"
           "| pgaDesiredSize: " + pga + " dBm |\n" +
           "| antCtrlChain:        0:0x" + chain0 + " 1:0x80000000 2:0x00000007 |\n" +
           "| antennaGainCh:       0:0xffffff80   1:0x7f   2:0xfffffffe   |\n"
           "| txRxAttenCh:         0:0x94   1:0x95   2:0x96   |\n"
           "| rxTxMarginCh:        0:0x97   1:0x98   2:0x99   |\n"
           "| noiseFloorThresCh:   0:0xc5   1:0xc6   2:0xc7   |\n"
           "| xlnaGainCh:          0:0x01   1:0x02   2:0x03   |\n"
           "| iqCalICh:            0:0xfffffff3   1:0x00   2:0x10   |\n"
           "| iqCalQCh:            0:0x10   1:0xffffff81   2:0x7f   |\n"
           "| bswAtten:            0:0xa0   1:0xa1   2:0xa2   |\n"
           "| bswMargin:           0:0xa3   1:0xa4   2:0xa5   |\n"
           "| xatten2Db:           0:0xb0   1:0xb1   2:0xb2   |\n"
           "| xatten2Margin:       0:0xb3   1:0xb4   2:0xb5   |\n"
           "| txEndToXpaOff: 0x31 | txEndToRxOn: 0x32 | txFrameToXpaOn: 0x33 |\n"
           "| thres62: 0x34\n"
           "| xpdGain: 0x38 | xpd: 0x39 |\n"
           "| xpaBiasLvlFreq: 0:0x0001 1:0xabcd 2:0x0100 |\n"
           "| pdGainOverlap: 0x2e | ob: 0x2f | db: 0x30 | xpaBiasLvl: 0x31 |\n"
           "| pwrDecreaseFor2Chain: 0x32 | pwrDecreaseFor3Chain: 0x33 | txFrameToDataStart: 0x34 | txFrameToPaOn: 0x35 |\n"
           "| ht40PowerIncForPdadc: 0x36 |\n"
           "| swSettleHt40: 0x3d |\n"
           "| ob_ch1: 0x44 | db_ch1: 0x45 |\n"
           "| flagBits: 0x46 | miscBits: 0x47 |\n"
           "| futureModal: 0xe0 0xe1 0xe2 0xe3 0xe4 0xe5 |\n"
           "| Spur 0: spurChan: 0x1234 spurRangeLow: 0x0a spurRangeHigh: 0x0b |\n"
           "| Spur 1: spurChan: 0x0000 spurRangeLow: 0x00 spurRangeHigh: 0x00 |\n"
           "| Spur 2: spurChan: 0x0000 spurRangeLow: 0x00 spurRangeHigh: 0x00 |\n"
           "| Spur 3: spurChan: 0x0000 spurRangeLow: 0x00 spurRangeHigh: 0x00 |\n"
           "| Spur 4: spurChan: 0xffff spurRangeLow: 0xff spurRangeHigh: 0x80 |\n";
  };
  RunResult r = decode(img);
  EXPECT_EQ(0, r.status);
  // Each block ends with a blank line before the next heading, hence the trailing "\n".
  EXPECT_EQ("2.4ghz:\n" + modal("deadbeee", "20", "3.50", "22222222") + "\n",
            section(r.out, "2.4ghz:", "5ghz:"));
  EXPECT_EQ("5ghz:\n" + modal("deadbeef", "50", "-2.50", "11111111") + "\n",
            section(r.out, "5ghz:", "calFreqPier2G:"));
}

TEST(Nvdual, ClosedLoopPiersSkipUnusedSlotsAndKeepTheirNumbers) {
  ImageBytes img;
  // 2 GHz pier slots are at 344..347. 0xff marks a slot as unused and it is skipped; 0x00 is used.
  const unsigned piers2[] = {0x01, 0xff, 0x00, 0x0b};
  for (int p = 0; p < 4; p++)
    img.u8(344 + p, piers2[p]);
  // 5 GHz pier slots are at 336..343, before the 2 GHz ones, yet the 2 GHz piers are printed
  // first. Only slot 6 is in use.
  for (int p = 0; p < 8; p++)
    img.u8(336 + p, p == 6 ? 0xa5 : 0xff);
  // 2 GHz chain 2, pier 3: powers 0x3f, 0xff, 0x01 ..., vpd 200 ...
  size_t rec = 1308 + 160 * 2 + 40 * 3;
  // Powers are quarter dB: 0x3f is 63/4 = 15.75, 0xff is 63.75 and 0x01 is 0.25.
  img.u8(rec + 0, 0x3f);
  img.u8(rec + 1, 0xff);
  img.u8(rec + 2, 0x01);
  // Offset 19 = 3*5 + 4 is gain 3, point 4; 0x02 prints as 0.50.
  img.u8(rec + 19, 0x02);  // gain 3, point 4
  // Offset 20 is the vpd of gain 0, point 0, and offset 39 that of gain 3, point 4. vpd prints as
  // unsigned decimal.
  img.u8(rec + 20, 200);
  img.u8(rec + 39, 255);
  // 5 GHz chain 1, pier 6.
  img.u8(348 + 320 * 1 + 40 * 6 + 5, 0x04);  // gain 1 point 0 power: 1.00
  img.u8(348 + 320 * 1 + 40 * 6 + 25, 7);    // its vpd

  RunResult r = decode(img);
  // Skipped slot 1 leaves a gap, so the piers keep their slot numbers 0, 2 and 3.
  std::string want = "calFreqPier2G:  0x01  0xff  0x00  0x0b |\n" +
                     zero_pier("2Ghz", 0) + zero_pier("2Ghz", 2) +
                     "2Ghz Cal Pier 3\n  Chain 0:\n" + kZeroGains +
                     "  Chain 1:\n" + kZeroGains + "  Chain 2:\n" +
                     "    Gain 0: pwr dBm/vpd: 0:(15.75/200) 1:(63.75/0) 2:(0.25/0) 3:(0.00/0) 4:(0.00/0) \n"
                     "    Gain 1: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) 4:(0.00/0) \n"
                     "    Gain 2: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) 4:(0.00/0) \n"
                     "    Gain 3: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) 4:(0.50/255) \n"
                     "\n"
                     "calFreqPier5G:  0xff  0xff  0xff  0xff  0xff  0xff  0xa5  0xff |\n"
                     "5Ghz Cal Pier 6\n  Chain 0:\n" +
                     kZeroGains + "  Chain 1:\n" +
                     "    Gain 0: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) 4:(0.00/0) \n"
                     "    Gain 1: pwr dBm/vpd: 0:(1.00/7) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) 4:(0.00/0) \n"
                     "    Gain 2: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) 4:(0.00/0) \n"
                     "    Gain 3: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) 4:(0.00/0) \n"
                     "  Chain 2:\n" + kZeroGains + "\n";
  EXPECT_EQ(want, section(r.out, "calFreqPier2G:", "2Ghz CCK:"));
}

TEST(Nvdual, OpenLoopRecords) {
  ImageBytes img;
  // A nonzero byte at 36 switches every pier record to the open-loop layout.
  img.u8(36, 0x80);  // openLoopPwrCntl: any nonzero value
  const unsigned piers2[] = {0xff, 0xff, 0x06, 0xff};
  for (int p = 0; p < 4; p++)
    img.u8(344 + p, piers2[p]);
  for (int p = 0; p < 8; p++)
    img.u8(336 + p, 0xff);
  // Chain 0, pier 2 of 2 GHz, at the same address formula as the closed-loop records.
  size_t rec = 1308 + 160 * 0 + 40 * 2;  // chain 0, pier 2
  for (int i = 0; i < 40; i++)
    img.u8(rec + i, 200 + i);  // pwrPdg 200.., vpdPdg 210.., pcdac 220.., empty 230..

  // An open-loop chain printed from zeros; each gain group ends with a blank line.
  const char zero_open[] =
      "    Gain: 0:\n"
      "      0: pwrPdg: 0, vpdPdg: 0, pcdac: 0, empty: 0\n"
      "      1: pwrPdg: 0, vpdPdg: 0, pcdac: 0, empty: 0\n"
      "      2: pwrPdg: 0, vpdPdg: 0, pcdac: 0, empty: 0\n"
      "      3: pwrPdg: 0, vpdPdg: 0, pcdac: 0, empty: 0\n"
      "      4: pwrPdg: 0, vpdPdg: 0, pcdac: 0, empty: 0\n"
      "\n"
      "    Gain: 1:\n"
      "      0: pwrPdg: 0, vpdPdg: 0, pcdac: 0, empty: 0\n"
      "      1: pwrPdg: 0, vpdPdg: 0, pcdac: 0, empty: 0\n"
      "      2: pwrPdg: 0, vpdPdg: 0, pcdac: 0, empty: 0\n"
      "      3: pwrPdg: 0, vpdPdg: 0, pcdac: 0, empty: 0\n"
      "      4: pwrPdg: 0, vpdPdg: 0, pcdac: 0, empty: 0\n"
      "\n";
  RunResult r = decode(img);
  // Every 5 GHz slot is 0xff, so only the 5 GHz heading and a blank line follow the 2 GHz piers.
  EXPECT_EQ(std::string("calFreqPier2G:  0xff  0xff  0x06  0xff |\n"
                        "2Ghz Cal Pier 2\n"
                        "  Chain 0:\n"
                        "    Gain: 0:\n"
                        "      0: pwrPdg: 200, vpdPdg: 210, pcdac: 220, empty: 230\n"
                        "      1: pwrPdg: 201, vpdPdg: 211, pcdac: 221, empty: 231\n"
                        "      2: pwrPdg: 202, vpdPdg: 212, pcdac: 222, empty: 232\n"
                        "      3: pwrPdg: 203, vpdPdg: 213, pcdac: 223, empty: 233\n"
                        "      4: pwrPdg: 204, vpdPdg: 214, pcdac: 224, empty: 234\n"
                        "\n"
                        "    Gain: 1:\n"
                        "      0: pwrPdg: 205, vpdPdg: 215, pcdac: 225, empty: 235\n"
                        "      1: pwrPdg: 206, vpdPdg: 216, pcdac: 226, empty: 236\n"
                        "      2: pwrPdg: 207, vpdPdg: 217, pcdac: 227, empty: 237\n"
                        "      3: pwrPdg: 208, vpdPdg: 218, pcdac: 228, empty: 238\n"
                        "      4: pwrPdg: 209, vpdPdg: 219, pcdac: 229, empty: 239\n"
                        "\n"
                        "  Chain 1:\n") +
                zero_open + "  Chain 2:\n" + zero_open + "\n" +
                "calFreqPier5G:  0xff  0xff  0xff  0xff  0xff  0xff  0xff  0xff |\n\n",
            section(r.out, "calFreqPier2G:", "2Ghz CCK:"));
}

TEST(Nvdual, TargetPowerTablesTwoGigahertzFirstUnusedEntriesSkipped) {
  ImageBytes img;
  // Every entry of every table unused but the ones set below.
  const struct { size_t off; int n, size; } tables[] = {
      {1788, 8, 5}, {1828, 8, 9}, {1900, 8, 9}, {1972, 3, 5},
      {1987, 4, 5}, {2007, 4, 9}, {2043, 4, 9}};
  for (const auto &t : tables)
    for (int e = 0; e < t.n; e++)
      img.u8(t.off + t.size * e, 0xff);
  // CCK entry 1 is printed even though entry 0 before it is unused, so unused entries are skipped,
  // not treated as the end.
  img.u8(1972 + 5 * 1, 1);  // CCK entry 1 after an unused entry 0
  // Target powers are half dB: 0x2d is 45, printed as 22.50.
  img.u8(1972 + 5 * 1 + 1, 0x2d);
  // A power byte of 0xff is printed as 127.50; only the channel byte marks an entry unused.
  img.u8(1972 + 5 * 1 + 4, 0xff);
  img.u8(2043 + 9 * 3, 11);  // 2 GHz HT40, last entry
  // Powers 1..8 print as 0.50..4.00 in steps of half a dB.
  for (int i = 1; i <= 8; i++)
    img.u8(2043 + 9 * 3 + i, i);
  // Channel 0 is a real channel, so this entry is printed.
  img.u8(1788, 0);  // 5 GHz 11a entry 0: channel 0 is in use
  img.u8(1900 + 9 * 7, 165);
  img.u8(1900 + 9 * 7 + 8, 0x01);

  RunResult r = decode(img);
  EXPECT_EQ("2Ghz CCK:\n"
            "  bChannel: 1; 22.50 0.00 0.00 127.50 (dBm)\n"
            "2Ghz 11g:\n"
            "2Ghz HT20:\n"
            "2Ghz HT40:\n"
            "  bChannel: 11; 0.50 1.00 1.50 2.00 2.50 3.00 3.50 4.00 (dBm)\n"
            "5Ghz 11a:\n"
            "  bChannel: 0; 0.00 0.00 0.00 0.00 (dBm)\n"
            "5Ghz HT20:\n"
            "5Ghz HT40:\n"
            "  bChannel: 165; 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.50 (dBm)\n"
            "\n"   // before the CTL blocks, of which there are none
            "\n",  // before the edge table
            section(r.out, "2Ghz CCK:", "| eeNumCtls:"));
}

TEST(Nvdual, CtlBlocksAndEdgeTable) {
  ImageBytes img;
  // The CTL index is 24 bytes at 2079..2102. Only nonzero slots get a block, with the slot number
  // and its value in decimal (0x10 prints as 16).
  img.u8(2079 + 3, 0x10);   // slot 3
  img.u8(2079 + 23, 0xff);  // slot 23, the last
  // Edge data start at 2104, 48 bytes per index slot: 3 chains of 8 edges, 2 bytes per edge.
  size_t e = 2104 + 48 * 3;
  // Only the first byte of an edge is shown. The low 6 bits are the power and the top 2 bits are
  // the flag: 0xc5 gives pow=5, flag=03.
  img.u8(e + 0, 0xc5);      // chain 0 edge 0
  img.u8(e + 1, 0xff);      // second byte: never shown
  img.u8(e + 2, 0x3f);      // chain 0 edge 1
  // Offset 16 + 14 is chain 1, edge 7. 0x80 gives pow=0, flag=02, and 0x41 below gives pow=1,
  // flag=01.
  img.u8(e + 16 + 14, 0x80);  // chain 1 edge 7
  img.u8(e + 32 + 0, 0x41);   // chain 2 edge 0
  img.u8(2103, 0x99);         // reserved byte: never shown
  // The 16-bit edge count sits at 3256, right after the last slot's edge data (2104 + 24*48).
  img.u16(3256, 2);           // eeNumCtls
  // Edge records are 8 bytes from 3260: a 16-bit rdEdge, a 16-bit power and a 32-bit flag. Group
  // g, edge k is record 8g + k. The power 9 prints as 4.50.
  img.u16(3260, 2412);        // record 0
  img.u16(3262, 9);
  img.u32(3264, 1);
  // Record 15 is group 1, edge 7. 65535 prints unsigned, as 32767.50.
  img.u16(3260 + 8 * 15, 65535);  // record 15
  img.u16(3262 + 8 * 15, 65535);
  img.u32(3264 + 8 * 15, 0xdeadbeef);
  // Record 16 would start group 2. The count of 2 keeps it from being printed.
  img.u16(3260 + 8 * 16, 1);      // record 16: beyond the count

  RunResult r = decode(img);
  const char zero_chain[] =
      " 0:pow=0,flag=00 1:pow=0,flag=00 2:pow=0,flag=00 3:pow=0,flag=00 "
      "4:pow=0,flag=00 5:pow=0,flag=00 6:pow=0,flag=00 7:pow=0,flag=00\n";
  std::string want =
      std::string("| ctlIndex: offset 3, value 16\n") +
      "  chain 0:  0:pow=5,flag=03 1:pow=63,flag=00 2:pow=0,flag=00 3:pow=0,flag=00 "
      "4:pow=0,flag=00 5:pow=0,flag=00 6:pow=0,flag=00 7:pow=0,flag=00\n"
      "  chain 1:  0:pow=0,flag=00 1:pow=0,flag=00 2:pow=0,flag=00 3:pow=0,flag=00 "
      "4:pow=0,flag=00 5:pow=0,flag=00 6:pow=0,flag=00 7:pow=0,flag=02\n"
      "  chain 2:  0:pow=1,flag=01 1:pow=0,flag=00 2:pow=0,flag=00 3:pow=0,flag=00 "
      "4:pow=0,flag=00 5:pow=0,flag=00 6:pow=0,flag=00 7:pow=0,flag=00\n"
      "| ctlIndex: offset 23, value 255\n"
      "  chain 0: " + zero_chain + "  chain 1: " + zero_chain + "  chain 2: " + zero_chain +
      "\n"
      "| eeNumCtls: 2\n"
      "|  edge  0/ 0: rdEdge:  2412 EdgePower: 4.50 dBm Flag: 0x00000001\n"
      "|  edge  0/ 1: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  0/ 2: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  0/ 3: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  0/ 4: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  0/ 5: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  0/ 6: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  0/ 7: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|\n"
      "|  edge  1/ 0: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  1/ 1: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  1/ 2: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  1/ 3: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  1/ 4: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  1/ 5: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  1/ 6: rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n"
      "|  edge  1/ 7: rdEdge: 65535 EdgePower: 32767.50 dBm Flag: 0xdeadbeef\n"
      "|\n"
      "\n";
  // An empty `to` takes everything from the first CTL block to the end of the output.
  EXPECT_EQ(want, section(r.out, "| ctlIndex:", ""));
}

// The count is not checked against the table: the listing reads on over the
// image and stops after the last record lying wholly inside it, group 76.
TEST(Nvdual, EdgeCountsUpToTheEndOfTheImage) {
  // Each case is {stored count, expected groups}. Groups follow the count until they reach 77, the
  // number of 8-record groups that fit before byte 8188.
  const struct { unsigned count, groups; } cases[] = {
      {1, 1}, {24, 24}, {25, 25}, {76, 76}, {77, 77}, {78, 77}, {65535, 77}};
  for (const auto &c : cases) {
    ImageBytes img;
    img.u16(3256, c.count);
    // Record 615 (group 76, edge 7) at 8180..8187 is the last one wholly
    // inside the image; bytes 8188..8191 would start a record that is not.
    img.u16(3260 + 8 * 615, 0x1234);
    // The 0xff bytes past the last whole record would show up as an extra line or group if the
    // listing read into them.
    img.u32(8188, 0xffffffff);
    RunResult r = decode(img);
    EXPECT_EQ(0, r.status);
    std::string table = section(r.out, "| eeNumCtls:", "");
    size_t lines = 0, bars = 0;
    // Each edge line starts with "|  edge " and each group ends with a line holding only "|".
    // Counting both checks whole groups.
    for (size_t at = 0; (at = table.find("|  edge ", at)) != std::string::npos; at++)
      lines++;
    for (size_t at = 0; (at = table.find("\n|\n", at)) != std::string::npos; at++)
      bars++;
    EXPECT_EQ(8u * c.groups, lines) << c.count;
    EXPECT_EQ(c.groups, bars) << c.count;
    // The header line shows the stored count even when fewer groups are printed.
    EXPECT_EQ("| eeNumCtls: " + std::to_string(c.count) + "\n",
              table.substr(0, table.find('\n') + 1));
    if (c.groups == 77) {
      // 0x1234 prints as 4660. The final 69 characters are the last edge line, the group's "|"
      // line and the closing blank line.
      EXPECT_EQ("|  edge 76/ 7: rdEdge:  4660 EdgePower: 0.00 dBm Flag: 0x00000000\n|\n\n",
                table.substr(table.size() - 69));
    }
  }
}

TEST(Nvdual, CrlfDumpDecodesLikeItsLfTwin) {
  ImageBytes img;
  for (size_t i = 0; i < 4800; i++)
    img.u8(i, (i * 7 + 0x21) & 0xff);  // no layout's Length, no template's header
  std::string lf = img.dump(), crlf;
  for (char c : lf)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  TempDir dir;
  RunResult a = run_program(WL_NVDUAL, {dir.write("lf", lf)});
  RunResult b = run_program(WL_NVDUAL, {dir.write("crlf", crlf)});
  // The LF run is the reference: the CRLF run must exit 0, write nothing to stderr and print the
  // same output byte for byte.
  EXPECT_EQ(0, b.status);
  EXPECT_EQ("", b.err);
  EXPECT_EQ(a.out, b.out);
}

}  // namespace
