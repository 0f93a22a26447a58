// A synthetic dual-band image: invented but plausible values for every
// section, with some unused (0xff) pier and target slots and a few CTLs.
#include "samples.h"

namespace {

void base(ImageBytes &img, bool open_loop) {
  img.u16(0, 0xe00e);                 // Version
  img.u16(2, 0x5a3c);                 // Checksum
  img.u16(4, 0x0ec0);                 // Length
  img.u8(6, 0x03);                    // CapFlags: 5 GHz and 2 GHz
  img.u8(7, 0x00);                    // eepMisc
  img.u16(8, 0x0010);                 // RegDomain
  img.u16(10, 0x001f);
  const unsigned mac[6] = {0x02, 0x1b, 0x2c, 0xd0, 0xe1, 0xf7};
  for (int i = 0; i < 6; i++)
    img.u8(12 + i, mac[i]);
  img.u8(18, 0x07);                   // RxMask
  img.u8(19, 0x07);                   // TxMask
  img.u16(20, 0x0002);                // RfSilent
  img.u16(22, 0x0000);                // btOptions
  img.u16(24, 0x000d);                // DeviceCap
  img.u32(26, 0x09060310);            // binBuildNumber
  img.u8(30, 0x05);                   // deviceType
  img.u8(31, 0x01);                   // pwdclkind
  img.u8(34, 0x01);                   // rxGainType
  img.u8(36, open_loop ? 1 : 0);      // openLoopPwrCntl
  img.u8(38, 0x01);                   // txGainType
  img.u8(39, 0x07);                   // rcChainMask
  img.u8(40, 0x07);                   // desiredScaleCCK
  img.u8(41, 0x00);                   // pwr_table_offset
  img.u8(42, 0x01);                   // frac_n_5g
  for (int i = 0; i < 64; i++)        // Custdata: a serial text and padding
    img.u8(64 + i, i < 16 ? "WD-SAMPLE-0001\0\0"[i] : 0xff);
  img.u8(4796, 0x0a);                 // antennaGainMax
  img.u8(4797, 0xfe);
}

void modal(ImageBytes &img, size_t m, bool band2g) {
  for (int ch = 0; ch < 3; ch++) {
    img.u32(m + 4 * ch, band2g ? 0x00000110 : 0x00000150);
    img.u8(m + 16 + ch, ch == 2 ? 0xfe : 0x02);  // antennaGainCh, one negative
    img.u8(m + 20 + ch, band2g ? 0x0c : 0x0d);   // txRxAttenCh
    img.u8(m + 23 + ch, band2g ? 0x22 : 0x2e);   // rxTxMarginCh
    img.u8(m + 28 + ch, 0x0c);                   // xlnaGainCh
    img.u8(m + 35 + ch, band2g ? 0xc4 : 0xc6);   // noiseFloorThresCh
    img.u8(m + 40 + ch, ch == 1 ? 0xf3 : 0x05);  // iqCalICh
    img.u8(m + 43 + ch, 0x1e - 3 * ch);          // iqCalQCh
    img.u8(m + 55 + ch, 0x00);                   // bswAtten
    img.u8(m + 58 + ch, 0x00);                   // bswMargin
    img.u8(m + 62 + ch, 0x1f);                   // xatten2Db
    img.u8(m + 65 + ch, 0x05);                   // xatten2Margin
  }
  img.u32(m + 12, band2g ? 0x00000210 : 0x00000220);  // antCtrlCommon
  img.u8(m + 19, band2g ? 0x2c : 0x2d);   // switchSettling
  img.u8(m + 26, 0xe2);                   // adcDesiredSize
  img.u8(m + 27, band2g ? 0xca : 0xc8);   // pgaDesiredSize: -27.00 / -28.00
  img.u8(m + 31, 0x00);                   // txEndToXpaOff
  img.u8(m + 32, 0x2c);                   // txEndToRxOn
  img.u8(m + 33, 0x0e);                   // txFrameToXpaOn
  img.u8(m + 34, 0x1c);                   // thres62
  img.u8(m + 38, band2g ? 0x02 : 0x01);   // xpdGain
  img.u8(m + 39, 0x01);                   // xpd
  img.u8(m + 46, 0x06);                   // pdGainOverlap
  img.u8(m + 47, 0x04);                   // ob
  img.u8(m + 48, 0x04);                   // db
  img.u8(m + 49, 0x02);                   // xpaBiasLvl
  img.u8(m + 52, 0x02);                   // txFrameToDataStart
  img.u8(m + 53, 0x0e);                   // txFrameToPaOn
  img.u8(m + 54, band2g ? 0x02 : 0x00);   // ht40PowerIncForPdadc
  img.u8(m + 61, band2g ? 0x2c : 0x2d);   // swSettleHt40
  img.u8(m + 68, 0x04);                   // ob_ch1
  img.u8(m + 69, 0x04);                   // db_ch1
  img.u16(m + 72, band2g ? 0 : 0x0101);   // xpaBiasLvlFreq
  img.u16(m + 74, band2g ? 0 : 0x0202);
  img.u16(m + 76, band2g ? 0 : 0x0303);
  img.u16(m + 84, band2g ? 0x7fff : 0x8000);  // a spur entry
  img.u8(m + 86, 0x0a);
  img.u8(m + 87, 0x14);
}

void cal_record(ImageBytes &img, size_t rec, bool open_loop, int seed) {
  if (open_loop) {
    for (int g = 0; g < 2; g++)
      for (int j = 0; j < 5; j++) {
        img.u8(rec + 5 * g + j, 20 + 8 * j + g + seed);        // pwrPdg
        img.u8(rec + 10 + 5 * g + j, 30 + 40 * j + seed);      // vpdPdg
        img.u8(rec + 20 + 5 * g + j, 10 + 12 * j);             // pcdac
      }
    return;
  }
  for (int g = 0; g < 4; g++)
    for (int j = 0; j < 5; j++) {
      img.u8(rec + 5 * g + j, 0x20 + 6 * j + 3 * g + seed);    // quarter dB
      img.u8(rec + 20 + 5 * g + j, 0x10 + 0x28 * j + seed);    // vpd
    }
}

void calibration(ImageBytes &img, bool open_loop) {
  const unsigned piers5[8] = {36, 60, 100, 120, 149, 165, 0xff, 0xff};
  const unsigned piers2[4] = {1, 6, 0xff, 11};
  for (int p = 0; p < 8; p++)
    img.u8(336 + p, piers5[p]);
  for (int p = 0; p < 4; p++)
    img.u8(344 + p, piers2[p]);
  for (int ch = 0; ch < 3; ch++) {
    for (int p = 0; p < 8; p++)
      cal_record(img, 348 + 320 * ch + 40 * p, open_loop, p + ch);
    for (int p = 0; p < 4; p++)
      cal_record(img, 1308 + 160 * ch + 40 * p, open_loop, p + ch);
  }
}

void targets(ImageBytes &img) {
  struct Table {
    size_t off;
    int entries, powers;
    unsigned channels[8];
    unsigned top;  // half-dB
  };
  const Table tables[] = {
      {1788, 8, 4, {36, 64, 100, 140, 149, 165, 0xff, 0xff}, 34},
      {1828, 8, 8, {36, 64, 100, 140, 149, 165, 0xff, 0xff}, 32},
      {1900, 8, 8, {38, 62, 102, 134, 151, 159, 0xff, 0xff}, 30},
      {1972, 3, 4, {1, 0xff, 13}, 36},
      {1987, 4, 4, {1, 6, 11, 0xff}, 35},
      {2007, 4, 8, {1, 6, 11, 0xff}, 33},
      {2043, 4, 8, {3, 6, 9, 0xff}, 31},
  };
  for (const Table &t : tables)
    for (int n = 0; n < t.entries; n++) {
      size_t e = t.off + (size_t)(1 + t.powers) * n;
      img.u8(e, t.channels[n]);
      for (int i = 0; i < t.powers; i++)
        img.u8(e + 1 + i, t.top - 2 * (i / 2) - (n & 1));
    }
}

void ctls(ImageBytes &img) {
  const unsigned index[] = {0x11, 0x12, 0x15, 0, 0x10, 0x19};
  for (int i = 0; i < 6; i++)
    img.u8(2079 + i, index[i]);
  for (int i = 0; i < 6; i++)
    for (int ch = 0; ch < 3; ch++)
      for (int j = 0; j < 8; j++) {
        size_t e = 2104 + 48 * i + 16 * ch + 2 * j;
        img.u8(e, (j == 7 ? 0x40 : 0x00) | (0x3c - 2 * j - ch));
        img.u8(e + 1, 0xa5);  // never read
      }
  img.u16(3256, 3);  // eeNumCtls
  for (int k = 0; k < 24; k++) {
    size_t r = 3260 + 8 * k;
    img.u16(r, k < 8 ? 2412 + 5 * k : 5180 + 20 * k);   // rdEdge
    img.u16(r + 2, 34 + (k % 8));                          // EdgePower
    img.u32(r + 4, k % 8 == 7 ? 0x00000001 : 0);          // Flag
  }
}

void make_dual(ImageBytes &img, bool open_loop) {
  base(img, open_loop);
  modal(img, 128, false);
  modal(img, 232, true);
  calibration(img, open_loop);
  targets(img);
  ctls(img);
}

}  // namespace

void make_dual_closed(ImageBytes &img) { make_dual(img, false); }
void make_dual_open(ImageBytes &img) { make_dual(img, true); }
