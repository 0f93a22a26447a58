// End-to-end tests of nvsolo: small images built byte by byte, decoded by the
// built program, the whole output compared with text written from the output
// formats of the v4k layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_bytes.h"
#include "run_program.h"
#include "text.h"

namespace {

RunResult decode_text(const std::string &dump,
                      const std::vector<std::string> &extra = {}) {
  return run_on_file(WL_NVSOLO, dump, extra);
}

RunResult decode(const ImageBytes &img) { return decode_text(img.dump()); }

const std::string kZeroGains =
    "    Gain 0: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) "
    "4:(0.00/0) \n"
    "    Gain 1: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) "
    "4:(0.00/0) \n";
const std::string kZeroTarget4 = "  bChannel: 0; 0.00 0.00 0.00 0.00 (dBm)\n";
const std::string kZeroTarget8 =
    "  bChannel: 0; 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 (dBm)\n";
const std::string kCustdataHeading =
    "\n| Custdata:" + std::string(39, ' ') + "|\n";
const std::string kZeroSpur =
    "spurChan: 0x0000 spurRangeLow: 0x00 spurRangeHigh: 0x00 |\n";

// The whole output for an image of zeros.
const std::string kZeroOutput =
    "| Version: 0x0000   | Length: 0x0000 | Checksum: 0x0000 "
    "| CapFlags: 0x00  | eepMisc: 0x00 | RegDomain: 0x0000 0x0000 | \n"
    "| MAC: 00:00:00:00:00:00 | RxMask: 0x00 | TxMask: 0x00 "
    "| RfSilent: 0x0000 | btOptions: 0x0000 |\n"
    "| DeviceCap: 0x0000 | binBuildNumber: 00000000 | deviceType: 0x00 "
    "| txGainType 0x00 |\n" +
    kCustdataHeading +
    "| 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 0x00 "
    "0x00 0x00 |\n"
    "| 0x00 0x00 0x00 0x00 \n"
    "\n"
    "2.4ghz:\n"
    "| antCtrlCommon: 0x00000000 |\n"
    "| switchSettling: 0x00 |\n"
    "| adcDesiredSize: 0 |\n"
    "| pgaDesiredSize: 0.00 dBm |\n"
    "| antCtrlChain:        0:0x0000 |\n"
    "| antennaGainCh:       0:0x00 |\n"
    "| txRxAttenCh:         0:0x00 |\n"
    "| rxTxMarginCh:        0:0x00 |\n"
    "| noiseFloorThresCh:   0:0x00 |\n"
    "| xlnaGainCh:          0:0x00 |\n"
    "| iqCalICh:            0:0x00 |\n"
    "| iqCalQCh:            0:0x00 |\n"
    "| bswAtten:            0:0x00 |\n"
    "| bswMargin:           0:0x00 |\n"
    "| xatten2Db:           0:0x00 |\n"
    "| xatten2Margin:       0:0x00 |\n"
    "| txEndToXpaOff: 0x00 | txEndToRxOn: 0x00 | txFrameToXpaOn: 0x00 |\n"
    "| thres62: 0x00\n"
    "| xpdGain: 0x00 | xpd: 0x00 |\n"
    "| pdGainOverlap: 0x00 xpaBiasLvl: 0x00 |\n"
    "| txFrameToDataStart: 0x00 | txFrameToPaOn: 0x00 |\n"
    "| ht40PowerIncForPdadc: 0x00 |\n"
    "| swSettleHt40: 0x00 |\n"
    "| ob_0: 0x00 | ob_1: 0x00 | ob_2: 0x00 | ob_3: 0x00 |\n"
    "| db_1_0: 0x00 | db_1_1: 0x00 | db_1_2: 0x00 | db_1_3: 0x00 db_1_4: 0x00|\n"
    "| db_2_0: 0x00 | db_2_1: 0x00 | db_2_2: 0x00 | db_2_3: 0x00 db_2_4: 0x00|\n"
    "| antdiv_ctl1: 0x00 antdiv_ctl2: 0x00 |\n"
    "| Modal Version: 00 |\n"
    "| tx_diversity: 0x00 |\n"
    "| flc_pwr_thresh: 0x00 |\n"
    "| bb_scale_smrt_antenna: 0x00 |\n"
    "| futureModal: 0x00 |\n"
    "| Spur 0: " + kZeroSpur +
    "| Spur 1: " + kZeroSpur +
    "| Spur 2: " + kZeroSpur +
    "| Spur 3: " + kZeroSpur +
    "| Spur 4: " + kZeroSpur +
    "\n"
    "calFreqPier2G:  0x00  0x00  0x00 |\n"
    "2Ghz Cal Pier 0\n"
    "  Chain 0:\n" + kZeroGains +
    "2Ghz Cal Pier 1\n"
    "  Chain 0:\n" + kZeroGains +
    "2Ghz Cal Pier 2\n"
    "  Chain 0:\n" + kZeroGains +
    "\n"
    "\n"
    "2Ghz CCK:\n" + kZeroTarget4 + kZeroTarget4 + kZeroTarget4 +
    "2Ghz 11g:\n" + kZeroTarget4 + kZeroTarget4 + kZeroTarget4 +
    "2Ghz HT20:\n" + kZeroTarget8 + kZeroTarget8 + kZeroTarget8 +
    "2Ghz HT40:\n" + kZeroTarget8 + kZeroTarget8 + kZeroTarget8 +
    "\n"
    "\n"
    "| eeNumCtls: 0\n"
    "\n"
    "| ee_antennaGainMax: 00\n"
    "\n";

TEST(NvsoloE2e, AllZeroImage) {
  RunResult r = decode(ImageBytes());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kZeroOutput);
}

TEST(NvsoloE2e, EmptyDumpPrintsEverySectionAndExtraArgumentsAreIgnored) {
  for (const std::string &dump : {std::string(), std::string("\n0000: 1234 "
                                  "1234 1234 1234 1234 1234 1234 1234\n")}) {
    RunResult r = decode_text(dump, {"extra", "arguments"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kZeroOutput);
  }
}

// An image with a value in nearly every field: markers (0xff piers and
// channels in the middle of their lists, ctlIndex zeros between blocks),
// 4-bit halves, signed bytes, a 32-bit antCtrlChain above 0xffff, extreme
// scaled values, and bytes the layout never reads filled with junk.
ImageBytes mixed_image() {
  ImageBytes img;
  // Base header.
  img.u16(0, 1);           // Length
  img.u16(2, 2);           // Checksum
  img.u16(4, 3);           // Version
  img.u8(6, 0x81);         // CapFlags
  img.u8(7, 0x7e);         // eepMisc
  img.u16(8, 0x1234);      // RegDomain
  img.u16(10, 0xabcd);
  const unsigned mac[6] = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0xfe};
  for (int i = 0; i < 6; i++)
    img.u8(12 + i, mac[i]);
  img.u8(18, 0x01);        // RxMask
  img.u8(19, 0x0f);        // TxMask
  img.u16(20, 0xbeef);     // RfSilent
  img.u16(22, 0x0102);     // btOptions
  img.u16(24, 0x8001);     // DeviceCap
  img.u8(26, 0x78);        // binBuildNumber, little-endian
  img.u8(27, 0x56);
  img.u8(28, 0x34);
  img.u8(29, 0x12);
  img.u8(30, 0xff);        // deviceType
  img.u8(31, 0x10);        // txGainType
  for (int i = 0; i < 20; i++)
    img.u8(32 + i, 0xa0 + i);  // Custdata
  img.u8(1148, 0xff);      // ee_antennaGainMax

  // Modal header.
  img.u32(52, 0x00010000);  // antCtrlChain
  img.u32(56, 0xdeadbeef);  // antCtrlCommon
  img.u8(60, 0x80);         // antennaGainCh, signed
  img.u8(61, 0x2d);         // switchSettling
  img.u8(62, 0x80);         // txRxAttenCh, unsigned
  img.u8(63, 0x7f);         // rxTxMarginCh
  img.u8(64, 0xff);         // adcDesiredSize
  img.u8(65, 0xfe);         // pgaDesiredSize: -1.00
  img.u8(66, 0x01);         // xlnaGainCh
  img.u8(67, 0x02);         // txEndToXpaOff
  img.u8(68, 0x03);         // txEndToRxOn
  img.u8(69, 0x04);         // txFrameToXpaOn
  img.u8(70, 0x05);         // thres62
  img.u8(71, 0xc4);         // noiseFloorThresCh
  img.u8(72, 0x06);         // xpdGain
  img.u8(73, 0x07);         // xpd
  img.u8(74, 0x7f);         // iqCalICh, signed, positive
  img.u8(75, 0x81);         // iqCalQCh, signed, negative
  img.u8(76, 0x08);         // pdGainOverlap
  img.u8(77, 0x5a);         // ob_0 0xa, ob_1 0x5
  img.u8(78, 0x21);         // db_1_0 1, db_1_1 2
  img.u8(79, 0x09);         // xpaBiasLvl
  img.u8(80, 0x0a);         // txFrameToDataStart
  img.u8(81, 0x0b);         // txFrameToPaOn
  img.u8(82, 0x0c);         // ht40PowerIncForPdadc
  img.u8(83, 0x0d);         // bswAtten
  img.u8(84, 0x0e);         // bswMargin
  img.u8(85, 0x0f);         // swSettleHt40
  img.u8(86, 0x10);         // xatten2Db
  img.u8(87, 0x11);         // xatten2Margin
  img.u8(88, 0x87);         // second group: items 0 (7) and 1 (8)
  img.u8(89, 0x0e);         // modal version
  img.u8(90, 0xc3);         // ob_2 3, ob_3 0xc
  img.u8(91, 0x0f);         // low half not read, antdiv_ctl1 0
  img.u8(92, 0x43);         // db_1_2 3, db_1_3 4
  img.u8(93, 0xe5);         // db_1_4 5, antdiv_ctl2 0xe
  img.u8(94, 0xa9);         // second group: items 2 (9) and 3 (0xa)
  img.u8(95, 0xfb);         // second group item 4 (0xb), high half not read
  img.u8(96, 0x12);         // tx_diversity
  img.u8(97, 0x13);         // flc_pwr_thresh
  img.u8(98, 0x14);         // bb_scale_smrt_antenna
  img.u8(99, 0xff);         // futureModal
  img.u16(100, 0xffff);     // Spur 0
  img.u8(102, 0x01);
  img.u8(103, 0x02);
  img.u16(116, 0x1234);     // Spur 4
  img.u8(118, 0xfe);
  img.u8(119, 0xff);

  // Calibration: pier 0 unused (its record holds junk), piers 1 and 2 used.
  img.u8(120, 0xff);
  img.u8(121, 0x06);
  img.u8(122, 0x0b);
  img.fill(123, 20, 0xee);
  const unsigned pier1[20] = {0xff, 0, 1, 2, 3, 4, 5, 6, 7, 8,
                              0xff, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < 20; i++)
    img.u8(143 + i, pier1[i]);
  img.u8(163 + 4, 0x80);    // pier 2, gain 0, point 4 power: 32.00
  img.u8(163 + 19, 0x80);   // pier 2, gain 1, point 4 vpd: 128

  // Target powers.
  img.fill(183, 5, 0xff);   // CCK entry 0: not in use
  const unsigned cck1[5] = {0, 0xff, 0x01, 0x02, 0x80};
  const unsigned cck2[5] = {14, 0x24, 0x22, 0x20, 0x1e};
  for (int i = 0; i < 5; i++) {
    img.u8(188 + i, cck1[i]);
    img.u8(193 + i, cck2[i]);
  }
  img.fill(198, 15, 0xff);  // 11g: all three not in use
  img.u8(213, 1);           // HT20 entry 0
  for (int i = 0; i < 8; i++)
    img.u8(214 + i, i + 1);
  img.fill(222, 9, 0xff);   // HT20 entry 1: not in use
  img.u8(231, 0xfe);        // HT20 entry 2: channel 254, powers 0
  img.u8(249, 0xff);        // HT40 entry 1: not in use (entry 0 all zero)
  img.u8(258, 11);          // HT40 entry 2
  img.fill(259, 8, 0xff);

  // CTLs: blocks 0, 4 and 11 in use; block 3 skipped though it has data.
  img.u8(267, 0x10);
  img.u8(271, 0xff);
  img.u8(278, 0x01);
  img.u8(279, 0xff);        // not read
  const unsigned block0[4] = {0xc5, 0x3f, 0x40, 0x80};
  const unsigned block4[4] = {0x00, 0xff, 0x7f, 0xbf};
  const unsigned block11[4] = {0x01, 0x02, 0x03, 0x04};
  for (int j = 0; j < 4; j++) {
    img.u8(280 + 2 * j, block0[j]);
    img.u8(280 + 2 * j + 1, 0xff);  // second bytes: never read
    img.u8(312 + 2 * j, block4[j]);
    img.u8(368 + 2 * j, block11[j]);
  }
  img.fill(304, 8, 0xff);   // block 3

  // Edge table: two groups listed; the third holds junk never listed.
  img.u16(376, 2);          // eeNumCtls
  img.u16(378, 0xffff);     // not read
  img.u16(380, 0xffff);     // record 0
  img.u16(382, 0xffff);
  img.u32(384, 1);
  img.u16(388, 2412);       // record 1
  img.u16(390, 1);
  img.u32(392, 0xffffffff);
  img.u16(436, 7);          // record 7
  img.u32(440, 0x80000000);
  img.u16(444, 12345);      // record 8
  img.u16(446, 100);
  img.u32(448, 0x12345678);
  img.fill(508, 64, 0xff);  // records 16 to 23
  return img;
}

const std::string kZeroEdge =
    "rdEdge:     0 EdgePower: 0.00 dBm Flag: 0x00000000\n";

const std::string kMixedOutput =
    "| Version: 0x0003   | Length: 0x0001 | Checksum: 0x0002 "
    "| CapFlags: 0x81  | eepMisc: 0x7e | RegDomain: 0x1234 0xabcd | \n"
    "| MAC: 00:1a:2b:3c:4d:fe | RxMask: 0x01 | TxMask: 0x0f "
    "| RfSilent: 0xbeef | btOptions: 0x0102 |\n"
    "| DeviceCap: 0x8001 | binBuildNumber: 12345678 | deviceType: 0xff "
    "| txGainType 0x10 |\n" +
    kCustdataHeading +
    "| 0xa0 0xa1 0xa2 0xa3 0xa4 0xa5 0xa6 0xa7 0xa8 0xa9 0xaa 0xab 0xac 0xad "
    "0xae 0xaf |\n"
    "| 0xb0 0xb1 0xb2 0xb3 \n"
    "\n"
    "2.4ghz:\n"
    "| antCtrlCommon: 0xdeadbeef |\n"
    "| switchSettling: 0x2d |\n"
    "| adcDesiredSize: 255 |\n"
    "| pgaDesiredSize: -1.00 dBm |\n"
    "| antCtrlChain:        0:0x10000 |\n"
    "| antennaGainCh:       0:0xffffff80 |\n"
    "| txRxAttenCh:         0:0x80 |\n"
    "| rxTxMarginCh:        0:0x7f |\n"
    "| noiseFloorThresCh:   0:0xc4 |\n"
    "| xlnaGainCh:          0:0x01 |\n"
    "| iqCalICh:            0:0x7f |\n"
    "| iqCalQCh:            0:0xffffff81 |\n"
    "| bswAtten:            0:0x0d |\n"
    "| bswMargin:           0:0x0e |\n"
    "| xatten2Db:           0:0x10 |\n"
    "| xatten2Margin:       0:0x11 |\n"
    "| txEndToXpaOff: 0x02 | txEndToRxOn: 0x03 | txFrameToXpaOn: 0x04 |\n"
    "| thres62: 0x05\n"
    "| xpdGain: 0x06 | xpd: 0x07 |\n"
    "| pdGainOverlap: 0x08 xpaBiasLvl: 0x09 |\n"
    "| txFrameToDataStart: 0x0a | txFrameToPaOn: 0x0b |\n"
    "| ht40PowerIncForPdadc: 0x0c |\n"
    "| swSettleHt40: 0x0f |\n"
    "| ob_0: 0x0a | ob_1: 0x05 | ob_2: 0x03 | ob_3: 0x0c |\n"
    "| db_1_0: 0x01 | db_1_1: 0x02 | db_1_2: 0x03 | db_1_3: 0x04 db_1_4: 0x05|\n"
    "| db_2_0: 0x07 | db_2_1: 0x08 | db_2_2: 0x09 | db_2_3: 0x0a db_2_4: 0x0b|\n"
    "| antdiv_ctl1: 0x00 antdiv_ctl2: 0x0e |\n"
    "| Modal Version: 0e |\n"
    "| tx_diversity: 0x12 |\n"
    "| flc_pwr_thresh: 0x13 |\n"
    "| bb_scale_smrt_antenna: 0x14 |\n"
    "| futureModal: 0xff |\n"
    "| Spur 0: spurChan: 0xffff spurRangeLow: 0x01 spurRangeHigh: 0x02 |\n"
    "| Spur 1: " + kZeroSpur +
    "| Spur 2: " + kZeroSpur +
    "| Spur 3: " + kZeroSpur +
    "| Spur 4: spurChan: 0x1234 spurRangeLow: 0xfe spurRangeHigh: 0xff |\n"
    "\n"
    "calFreqPier2G:  0xff  0x06  0x0b |\n"
    "2Ghz Cal Pier 1\n"
    "  Chain 0:\n"
    "    Gain 0: pwr dBm/vpd: 0:(63.75/255) 1:(0.00/1) 2:(0.25/2) 3:(0.50/3) "
    "4:(0.75/4) \n"
    "    Gain 1: pwr dBm/vpd: 0:(1.00/5) 1:(1.25/6) 2:(1.50/7) 3:(1.75/8) "
    "4:(2.00/9) \n"
    "2Ghz Cal Pier 2\n"
    "  Chain 0:\n"
    "    Gain 0: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) "
    "4:(32.00/0) \n"
    "    Gain 1: pwr dBm/vpd: 0:(0.00/0) 1:(0.00/0) 2:(0.00/0) 3:(0.00/0) "
    "4:(0.00/128) \n"
    "\n"
    "\n"
    "2Ghz CCK:\n"
    "  bChannel: 0; 127.50 0.50 1.00 64.00 (dBm)\n"
    "  bChannel: 14; 18.00 17.00 16.00 15.00 (dBm)\n"
    "2Ghz 11g:\n"
    "2Ghz HT20:\n"
    "  bChannel: 1; 0.50 1.00 1.50 2.00 2.50 3.00 3.50 4.00 (dBm)\n"
    "  bChannel: 254; 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 (dBm)\n"
    "2Ghz HT40:\n"
    "  bChannel: 0; 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 (dBm)\n"
    "  bChannel: 11; 127.50 127.50 127.50 127.50 127.50 127.50 127.50 127.50 "
    "(dBm)\n"
    "\n"
    "| ctlIndex: offset 0, value 16\n"
    "  chain 0:  0:pow=5,flag=03 1:pow=63,flag=00 2:pow=0,flag=01 "
    "3:pow=0,flag=02\n"
    "| ctlIndex: offset 4, value 255\n"
    "  chain 0:  0:pow=0,flag=00 1:pow=63,flag=03 2:pow=63,flag=01 "
    "3:pow=63,flag=02\n"
    "| ctlIndex: offset 11, value 1\n"
    "  chain 0:  0:pow=1,flag=00 1:pow=2,flag=00 2:pow=3,flag=00 "
    "3:pow=4,flag=00\n"
    "\n"
    "| eeNumCtls: 2\n"
    "|  edge  0/ 0: rdEdge: 65535 EdgePower: 32767.50 dBm Flag: 0x00000001\n"
    "|  edge  0/ 1: rdEdge:  2412 EdgePower: 0.50 dBm Flag: 0xffffffff\n"
    "|  edge  0/ 2: " + kZeroEdge +
    "|  edge  0/ 3: " + kZeroEdge +
    "|  edge  0/ 4: " + kZeroEdge +
    "|  edge  0/ 5: " + kZeroEdge +
    "|  edge  0/ 6: " + kZeroEdge +
    "|  edge  0/ 7: rdEdge:     7 EdgePower: 0.00 dBm Flag: 0x80000000\n"
    "|\n"
    "|  edge  1/ 0: rdEdge: 12345 EdgePower: 50.00 dBm Flag: 0x12345678\n"
    "|  edge  1/ 1: " + kZeroEdge +
    "|  edge  1/ 2: " + kZeroEdge +
    "|  edge  1/ 3: " + kZeroEdge +
    "|  edge  1/ 4: " + kZeroEdge +
    "|  edge  1/ 5: " + kZeroEdge +
    "|  edge  1/ 6: " + kZeroEdge +
    "|  edge  1/ 7: " + kZeroEdge +
    "|\n"
    "\n"
    "| ee_antennaGainMax: ffffffff\n"
    "\n";

TEST(NvsoloE2e, MarkersHalvesAndSignedBytes) {
  RunResult r = decode(mixed_image());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kMixedOutput);
}

// Single fields whose other value matters, each on a zero image.
TEST(NvsoloE2e, FieldValues) {
  struct Case {
    size_t off;
    unsigned bytes[3];
    int n;
    const char *text;  // expected somewhere in the output, whole lines
  } cases[] = {
      {1148, {0x7f}, 1, "\n| ee_antennaGainMax: 7f\n\n"},
      {1148, {0x80}, 1, "\n| ee_antennaGainMax: ffffff80\n\n"},
      {52, {0x07}, 1, "\n| antCtrlChain:        0:0x0007 |\n"},
      {52, {0x00, 0x00, 0x00}, 3, "\n| antCtrlChain:        0:0x0000 |\n"},
      {55, {0xff}, 1, "\n| antCtrlChain:        0:0xff000000 |\n"},
      {65, {0x07}, 1, "\n| pgaDesiredSize: 3.50 dBm |\n"},
      {65, {0x80}, 1, "\n| pgaDesiredSize: -64.00 dBm |\n"},
      {65, {0x7f}, 1, "\n| pgaDesiredSize: 63.50 dBm |\n"},
      {60, {0x7f}, 1, "\n| antennaGainCh:       0:0x7f |\n"},
      {89, {0xff}, 1, "\n| Modal Version: ff |\n"},
      {120, {0x01, 0x02, 0xff}, 3,
       "\ncalFreqPier2G:  0x01  0x02  0xff |\n2Ghz Cal Pier 0\n  Chain 0:\n"},
      {5, {0x80}, 1, "| Version: 0x8000   | Length: 0x0000 |"},
      {1, {0x80}, 1, "| Version: 0x0000   | Length: 0x8000 |"},
      {376, {0x00, 0x01}, 2, "\n| eeNumCtls: 256\n"},
  };
  for (const Case &c : cases) {
    ImageBytes img;
    for (int i = 0; i < c.n; i++)
      img.u8(c.off + i, c.bytes[i]);
    RunResult r = decode(img);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(c.text), std::string::npos)
        << "byte " << c.off << ": " << c.text;
  }
}

TEST(NvsoloE2e, PierMarkerSkipsOnlyItsOwnPier) {
  ImageBytes img;
  img.u8(120, 0x01);
  img.u8(121, 0x02);
  img.u8(122, 0xff);
  std::string out = decode(img).out;
  EXPECT_EQ(count_lines(out, "2Ghz Cal Pier "), 2);
  EXPECT_EQ(out.find("2Ghz Cal Pier 2"), std::string::npos);
}

// The edge table listed from eeNumCtls alone, past the 96-record table up to
// the last record lying wholly inside the image (122 groups).
TEST(NvsoloE2e, EdgeCountsBoundedByTheImage) {
  ImageBytes img;
  img.u16(378, 0xffff);  // not part of the count
  for (size_t k = 0; 380 + 8 * k + 8 <= 8192; k++) {
    size_t rec = 380 + 8 * k;
    img.u16(rec, (unsigned)k);  // rdEdge
    img.u16(rec + 2, 1);        // EdgePower: 0.50
    img.u32(rec + 4, 0x100 + (uint32_t)k);
  }
  img.fill(8188, 4, 0xff);  // half a record at the very end: never listed
  // Record 96 starts at byte 1148: ee_antennaGainMax is its first byte, 96.
  const std::string tail = "\n| ee_antennaGainMax: 60\n\n";
  const std::string first =
      "|  edge  0/ 0: rdEdge:     0 EdgePower: 0.50 dBm Flag: 0x00000100\n";

  struct Case {
    unsigned count;
    int lines;
    const char *last;
  } cases[] = {
      {0, 0, ""},
      {1, 8, "|  edge  0/ 7: rdEdge:     7 EdgePower: 0.50 dBm Flag: 0x00000107\n"},
      {12, 96, "|  edge 11/ 7: rdEdge:    95 EdgePower: 0.50 dBm Flag: 0x0000015f\n"},
      {13, 104, "|  edge 12/ 7: rdEdge:   103 EdgePower: 0.50 dBm Flag: 0x00000167\n"},
      {122, 976, "|  edge 121/ 7: rdEdge:   975 EdgePower: 0.50 dBm Flag: 0x000004cf\n"},
      {123, 976, "|  edge 121/ 7: rdEdge:   975 EdgePower: 0.50 dBm Flag: 0x000004cf\n"},
      {65535, 976, "|  edge 121/ 7: rdEdge:   975 EdgePower: 0.50 dBm Flag: 0x000004cf\n"},
  };
  for (const Case &c : cases) {
    img.u16(376, c.count);
    RunResult r = decode(img);
    EXPECT_EQ(r.status, 0);
    std::string head = "\n| eeNumCtls: " + std::to_string(c.count) + "\n";
    size_t start = r.out.find(head);
    ASSERT_NE(start, std::string::npos) << c.count;
    std::string section = r.out.substr(start + 1);
    EXPECT_EQ(count_lines(section, "|  edge "), c.lines) << c.count;
    EXPECT_EQ(count_lines(section, "|\n"), c.lines / 8) << c.count;
    if (c.lines == 0) {
      EXPECT_EQ(section, head.substr(1) + tail);
      continue;
    }
    EXPECT_EQ(section.compare(head.size() - 1, first.size(), first), 0)
        << c.count;
    std::string end = std::string(c.last) + "|\n" + tail;
    ASSERT_GE(section.size(), end.size());
    EXPECT_EQ(section.substr(section.size() - end.size()), end) << c.count;
  }
}

// Every prefix of the first lines of a dump decodes to a complete listing.
TEST(NvsoloE2e, EveryPrefixOfADumpDecodes) {
  ImageBytes img = mixed_image();
  std::string dump = img.dump().substr(0, 3 * 46);
  for (size_t n = 0; n <= dump.size(); n++) {
    RunResult r = decode_text(dump.substr(0, n));
    ASSERT_EQ(r.status, 0) << n;
    ASSERT_EQ(r.out.compare(0, 12, "| Version: 0"), 0) << n;
    const std::string tail = "\n| ee_antennaGainMax: 00\n\n";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << n;
    EXPECT_EQ(count_lines(r.out, "2Ghz Cal Pier "), 3) << n;
  }
}

}  // namespace
