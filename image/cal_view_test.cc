#include "cal_view.h"

#include <string.h>

#include <gtest/gtest.h>

#include "dual_layout.h"
#include "eeprom_of.h"
#include "image_bytes.h"
#include "v4k_layout.h"

namespace {

// Each case is traced through 2300 + b or 4800 + 5b: 0x70 (112) gives 2412, 0x4c (76) gives 4800 +
// 380 = 5180, and 0xfe gives the top values 2554 and 6070; 0x00 and 0xff have no frequency in
// either band.
TEST(CalView, ChannelBytes) {
  const struct {
    unsigned b;
    CalBand band;
    bool has;
    unsigned mhz;
  } kCases[] = {
      {0x00, BAND_2G, false, 0},   {0xff, BAND_2G, false, 0},
      {0x00, BAND_5G, false, 0},   {0xff, BAND_5G, false, 0},
      {0x01, BAND_2G, true, 2301}, {0x70, BAND_2G, true, 2412},
      {0x8c, BAND_2G, true, 2440}, {0xfe, BAND_2G, true, 2554},
      {0x01, BAND_5G, true, 4805}, {0x4c, BAND_5G, true, 5180},
      {0x8c, BAND_5G, true, 5500}, {0xfe, BAND_5G, true, 6070},
  };
  for (const auto &c : kCases) {
    unsigned mhz = 0;
    EXPECT_EQ(c.has, cal_channel_mhz(c.b, c.band, &mhz)) << c.b;
    // The frequency is compared only when the conversion succeeds.
    if (c.has) {
      EXPECT_EQ(c.mhz, mhz) << c.b;
    }
  }
}

// 1640 at 2 GHz is 164.0 MHz above 2300, so 23000 + 1640 = 24640; 7000 at 5 GHz gives 48000 + 7000
// = 55000.
TEST(CalView, Spurs) {
  unsigned x10 = 0;
  EXPECT_FALSE(cal_spur_mhz_x10(0x8000, BAND_2G, &x10));
  EXPECT_FALSE(cal_spur_mhz_x10(0, BAND_2G, &x10));
  ASSERT_TRUE(cal_spur_mhz_x10(1640, BAND_2G, &x10));
  EXPECT_EQ(24640u, x10);  // 2464.0 MHz
  ASSERT_TRUE(cal_spur_mhz_x10(7000, BAND_5G, &x10));
  EXPECT_EQ(55000u, x10);  // 5500.0 MHz
}

// Every low nibble: seven name a band and mode, the rest none; the high
// nibble (the regulatory group) plays no part.
TEST(CalView, CtlKinds) {
  const char *kWant[16] = {"5 GHz 11a",  "2 GHz CCK", "2 GHz 11g", nullptr,
                           nullptr,      "2 GHz HT20", "5 GHz HT20", "2 GHz HT40",
                           "5 GHz HT40", nullptr,     nullptr,     nullptr,
                           nullptr,      nullptr,     nullptr,     nullptr};
  // Three different high nibbles per low nibble, so every one of them must give the same answer.
  for (unsigned n = 0; n < 16; n++)
    for (unsigned hi : {0x10u, 0x30u, 0xe0u}) {
      CalBand band;
      CalMode mode;
      bool known = cal_ctl_kind(hi | n, &band, &mode);
      ASSERT_EQ(kWant[n] != nullptr, known) << n;
      if (!known)
        continue;
      char got[32];
      snprintf(got, sizeof got, "%s %s", cal_band_name(band),
               cal_mode_name(band, mode));
      EXPECT_STREQ(kWant[n], got);
    }
}

// The edges' bytes where real images keep them, whatever the layout's
// records call them.
TEST(CalView, CtlEdgePlaces) {
  // Only the dual and v4k layouts describe CTLs; the template's ctl is nullptr (checked at the end
  // of Paths).
  const CalCtlTable &dual = *cal_layout(LAYOUT_DUAL)->ctl;
  const CalCtlTable &v4k = *cal_layout(LAYOUT_V4K)->ctl;
  EXPECT_EQ(2103u, cal_ctl_edge_off(dual, 0, 0, 0));
  // Slot 5, chain 2, edge 7: 2103 + 240 + 32 + 14 = 2389.
  EXPECT_EQ(2103u + 48 * 5 + 16 * 2 + 2 * 7, cal_ctl_edge_off(dual, 5, 2, 7));
  EXPECT_EQ(24, dual.slots);
  EXPECT_EQ(3, dual.chains);
  EXPECT_EQ(8, dual.edges);
  EXPECT_EQ(279u, cal_ctl_edge_off(v4k, 0, 0, 0));
  // v4k has one chain, so only the slot stride of 8 counts: 279 + 88 + 6 = 373.
  EXPECT_EQ(279u + 8 * 11 + 2 * 3, cal_ctl_edge_off(v4k, 11, 0, 3));
  EXPECT_EQ(12, v4k.slots);
  EXPECT_EQ(1, v4k.chains);
  EXPECT_EQ(4, v4k.edges);

  ImageBytes b;
  // The dual ctlIndex bytes start at 2079, and slot 0's edges follow 24 bytes later at 2103. The
  // low nibble 7 of 0x17 means 2 GHz HT40.
  b.u8(2079 + 5, 0x17);          // slot 5: 2 GHz HT40
  b.u8(2103 + 48 * 5 + 16 + 2, 0x70);  // chain 1, edge 1: 2412 MHz
  // 0x66 has top bits 01 (flag 1) and low 6 bits 38, which is 19 dBm in half-dB steps.
  b.u8(2103 + 48 * 5 + 16 + 3, 0x66);  // flag 1, 38 = 19 dBm
  EepromImage img = eeprom_of(b);
  CalCtlSlot s;
  cal_ctl_slot(&img, dual, 5, &s);
  EXPECT_EQ(0x17u, s.index);
  EXPECT_TRUE(s.known);
  EXPECT_EQ(BAND_2G, s.band);
  EXPECT_EQ(MODE_HT40, s.mode);
  CalCtlEdge e;
  cal_ctl_edge(&img, dual, 5, 1, 1, s.band, &e);
  EXPECT_TRUE(e.used);
  EXPECT_EQ(0x70u, e.channel);
  EXPECT_TRUE(e.has_mhz);
  EXPECT_EQ(2412u, e.mhz);
  EXPECT_EQ(38u, e.limit2x);
  EXPECT_EQ(1u, e.flag);
  // Edge 2 of the same chain was never written, so it reads 00 00: unused and with no frequency.
  cal_ctl_edge(&img, dual, 5, 1, 2, s.band, &e);
  EXPECT_FALSE(e.used);
  EXPECT_FALSE(e.has_mhz);
}

// Each case puts a flags byte and two mask bytes in place, then checks both masks. For example,
// 0xfd keeps only bit 0 (5 GHz). A RxMask of 0x0f is clipped to the three stored chains, giving 7.
// v4k always reports chain 0. The template reads both nibbles of the one byte 32: 0x17 gives 1 | 7
// = 7.
TEST(CalView, BandsAndChains) {
  const struct {
    ImageLayout layout;
    size_t flags_off;
    unsigned flags;
    size_t mask_off[2];
    unsigned mask[2];
    unsigned bands, chains;
  } kCases[] = {
      {LAYOUT_DUAL, 6, 0x03, {18, 19}, {0x07, 0x07}, 3, 7},
      {LAYOUT_DUAL, 6, 0xfd, {18, 19}, {0x01, 0x02}, 1, 3},
      {LAYOUT_DUAL, 6, 0x02, {18, 19}, {0x0f, 0x00}, 2, 7},
      {LAYOUT_V4K, 6, 0x02, {18, 19}, {0x03, 0x03}, 2, 1},
      {LAYOUT_TEMPLATE, 33, 0x01, {32, 32}, {0x33, 0x33}, 1, 3},
      {LAYOUT_TEMPLATE, 33, 0x02, {32, 32}, {0x17, 0x17}, 2, 7},
  };
  for (const auto &c : kCases) {
    ImageBytes b;
    b.u8(c.flags_off, c.flags);
    b.u8(c.mask_off[0], c.mask[0]);
    b.u8(c.mask_off[1], c.mask[1]);
    EepromImage img = eeprom_of(b);
    EXPECT_EQ(c.bands, cal_bands(&img, c.layout));
    EXPECT_EQ(c.chains, cal_chains(&img, c.layout));
  }
}

// A record's curve where the dual-band layout keeps it, chain-major: chain
// 1, pier 2 of the 5 GHz band is record 1 * 8 + 2 after 348.
TEST(CalView, PiersAndCurves) {
  const CalLayout *l = cal_layout(LAYOUT_DUAL);
  const CalPierTable &t5 = *cal_pier_table(l, BAND_5G);
  // The 5 GHz table has 8 piers of 40-byte records, so record 10 starts at 748.
  EXPECT_EQ(348u + 40 * 10, cal_record_off(t5, 1, 2));
  ImageBytes b;
  // The 5 GHz pier list starts at 336. Pier 2 gets 0x8c, which is 5500 MHz.
  b.u8(336 + 2, 0x8c);
  size_t rec = 348 + 40 * 10;
  for (size_t j = 0; j < 5; j++) {
    // Gain 1's powers sit 5 bytes into the record and its vpd bytes 25 bytes in, that is 5 x gain
    // after each array's start.
    b.u8(rec + 5 + j, 20 + 4 * j);   // gain 1 powers
    b.u8(rec + 25 + j, 10 + 30 * j);  // gain 1 vpd
  }
  EepromImage img = eeprom_of(b);
  unsigned mhz = 0;
  ASSERT_TRUE(cal_pier_mhz(&img, t5, 2, &mhz));
  EXPECT_EQ(5500u, mhz);
  EXPECT_FALSE(cal_pier_mhz(&img, t5, 3, &mhz));  // 0x00
  CalCurve c;
  cal_curve(&img, t5, 1, 2, 1, &c);
  const uint8_t kPwr[] = {20, 24, 28, 32, 36}, kVpd[] = {10, 40, 70, 100, 130};
  EXPECT_EQ(0, memcmp(kPwr, c.pwr, 5));
  EXPECT_EQ(0, memcmp(kVpd, c.vpd, 5));

  const CalPierTable &v = *cal_pier_table(cal_layout(LAYOUT_V4K), BAND_2G);
  // The v4k 2 GHz records are 20 bytes each from 123, so pier 2 starts at 163.
  EXPECT_EQ(123u + 20 * 2, cal_record_off(v, 0, 2));
  EXPECT_EQ(2, v.gains);
  EXPECT_EQ(nullptr, cal_pier_table(cal_layout(LAYOUT_V4K), BAND_5G));
}

TEST(CalView, Targets) {
  const CalLayout *l = cal_layout(LAYOUT_DUAL);
  const CalTargetTable &ht20 = *cal_target_table(l, BAND_5G, MODE_HT20);
  EXPECT_EQ(offsetof(DualImage, target5GHT20), ht20.off);
  EXPECT_EQ(8, ht20.powers);
  EXPECT_STREQ("5Ghz HT20", ht20.key);
  ImageBytes b;
  // Entry 3 of 9-byte entries (a channel byte and 8 powers) starts at off + 27. Its powers run 34
  // down to 27.
  size_t e = ht20.off + 9 * 3;
  b.u8(e, 0x4c);
  for (size_t i = 0; i < 8; i++)
    b.u8(e + 1 + i, 34 - i);
  // Entry 0's channel byte 0xff marks it unused, so reading it returns false.
  b.u8(ht20.off, 0xff);
  EepromImage img = eeprom_of(b);
  CalTarget t;
  ASSERT_TRUE(cal_target(&img, ht20, 3, &t));
  EXPECT_TRUE(t.has_mhz);
  EXPECT_EQ(5180u, t.mhz);
  EXPECT_EQ(8, t.powers);
  EXPECT_EQ(34, t.pow2x[0]);
  EXPECT_EQ(27, t.pow2x[7]);
  EXPECT_FALSE(cal_target(&img, ht20, 0, &t));
  // CCK exists only at 2 GHz, so the 5 GHz lookup finds nothing.
  EXPECT_EQ(nullptr, cal_target_table(l, BAND_5G, MODE_CCK));
  const CalLayout *v = cal_layout(LAYOUT_V4K);
  EXPECT_EQ(offsetof(V4kImage, target2GHT40),
            cal_target_table(v, BAND_2G, MODE_HT40)->off);
  EXPECT_EQ(3, cal_target_table(v, BAND_2G, MODE_HT40)->entries);
}

// A -1 index drops the trailing components. Template paths put "Ch.CH" before the name, and
// template spurs lack ".spurChan".
TEST(CalView, Paths) {
  char buf[CAL_PATH_MAX];
  const CalLayout *d = cal_layout(LAYOUT_DUAL), *t = cal_layout(LAYOUT_TEMPLATE);
  EXPECT_STREQ("base.MAC", cal_base_path(buf, "MAC", -1));
  EXPECT_STREQ("base.RegDomain.1", cal_base_path(buf, "RegDomain", 1));
  EXPECT_STREQ("calPiers.calFreqPier5G.3",
               cal_pier_path(buf, *cal_pier_table(d, BAND_5G), 3));
  EXPECT_STREQ("calPiers.2Ghz.1.2.0.4.vpd",
               cal_point_path(buf, *cal_pier_table(d, BAND_2G), 1, 2, 0, 4, "vpd"));
  EXPECT_STREQ("calPiers.2Ghz.1.2.3",
               cal_point_path(buf, *cal_pier_table(d, BAND_2G), 1, 2, 3, -1, ""));
  EXPECT_STREQ("targetPowers.2Ghz CCK.2.bChannel",
               cal_target_path(buf, *cal_target_table(d, BAND_2G, MODE_CCK), 2, -1));
  EXPECT_STREQ("targetPowers.5Ghz 11a.0.dBm.3",
               cal_target_path(buf, *cal_target_table(d, BAND_5G, MODE_LEGACY), 0, 3));
  EXPECT_STREQ("ctl.ctlIndex.4.value", cal_ctl_index_path(buf, 4));
  EXPECT_STREQ("ctl.ctlIndex.4.chain.2.7.chan", cal_ctl_edge_path(buf, 4, 2, 7, "chan"));
  EXPECT_STREQ("5ghz.antennaGainCh.1",
               cal_modal_path(buf, LAYOUT_DUAL, *cal_modal(d, BAND_5G), "antennaGainCh", 1));
  EXPECT_STREQ("2.4ghz.xpdGain",
               cal_modal_path(buf, LAYOUT_DUAL, *cal_modal(d, BAND_2G), "xpdGain", -1));
  EXPECT_STREQ("2.4ghz.Spur.4.spurChan",
               cal_spur_path(buf, LAYOUT_V4K, *cal_modal(cal_layout(LAYOUT_V4K), BAND_2G), 4));
  EXPECT_STREQ("5GHz modal.Ch.1.NfThresh",
               cal_modal_path(buf, LAYOUT_TEMPLATE, *cal_modal(t, BAND_5G), "NfThresh", 1));
  EXPECT_STREQ("2GHz modal.Spur.0",
               cal_spur_path(buf, LAYOUT_TEMPLATE, *cal_modal(t, BAND_2G), 0));
  // LAYOUT_BLANK has no description at all.
  EXPECT_EQ(nullptr, cal_layout(LAYOUT_BLANK));
  EXPECT_EQ(nullptr, t->ctl);
}

}  // namespace
