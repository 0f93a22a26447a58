// A synthetic v4k image (one chain, 2 GHz only): invented but plausible
// values for every section, with an unused (0xff) target slot, an empty CTL
// block and a few edge groups.
#include "samples.h"

namespace {

void base(ImageBytes &img) {
  img.u16(0, 0xe00e);                 // Version
  img.u16(2, 0x3c7d);                 // Checksum
  img.u16(4, 0x0480);                 // Length
  img.u8(6, 0x02);                    // CapFlags: 2 GHz
  img.u8(7, 0x00);                    // eepMisc
  img.u16(8, 0x0037);                 // RegDomain
  img.u16(10, 0x001f);
  const unsigned mac[6] = {0x02, 0x1b, 0x2c, 0x40, 0x51, 0x6a};
  for (int i = 0; i < 6; i++)
    img.u8(12 + i, mac[i]);
  img.u8(18, 0x01);                   // RxMask
  img.u8(19, 0x01);                   // TxMask
  img.u16(20, 0x0000);                // RfSilent
  img.u16(22, 0x0000);                // btOptions
  img.u16(24, 0x0005);                // DeviceCap
  img.u32(26, 0x09070120);            // binBuildNumber
  img.u8(30, 0x04);                   // deviceType
  img.u8(31, 0x00);                   // txGainType
  for (int i = 0; i < 20; i++)        // Custdata: a serial text and padding
    img.u8(32 + i, i < 14 ? "V4K-SAMPLE-002"[i] : 0xff);
  img.u8(1148, 0x06);                 // ee_antennaGainMax
}

void modal(ImageBytes &img) {
  const size_t m = 52;
  img.u32(m + 0, 0x00000110);         // antCtrlChain
  img.u32(m + 4, 0x00000210);         // antCtrlCommon
  img.u8(m + 8, 0xfe);                // antennaGainCh: -2
  img.u8(m + 9, 0x2c);                // switchSettling
  img.u8(m + 10, 0x0c);               // txRxAttenCh
  img.u8(m + 11, 0x22);               // rxTxMarginCh
  img.u8(m + 12, 0xe2);               // adcDesiredSize
  img.u8(m + 13, 0xca);               // pgaDesiredSize: -27.00
  img.u8(m + 14, 0x0c);               // xlnaGainCh
  img.u8(m + 15, 0x00);               // txEndToXpaOff
  img.u8(m + 16, 0x2c);               // txEndToRxOn
  img.u8(m + 17, 0x0e);               // txFrameToXpaOn
  img.u8(m + 18, 0x1c);               // thres62
  img.u8(m + 19, 0xc4);               // noiseFloorThresCh
  img.u8(m + 20, 0x01);               // xpdGain
  img.u8(m + 21, 0x01);               // xpd
  img.u8(m + 22, 0xf7);               // iqCalICh: -9
  img.u8(m + 23, 0x11);               // iqCalQCh
  img.u8(m + 24, 0x06);               // pdGainOverlap
  img.u8(m + 25, 0x34);               // ob_0 4, ob_1 3
  img.u8(m + 26, 0x34);               // db_1_0 4, db_1_1 3
  img.u8(m + 27, 0x00);               // xpaBiasLvl
  img.u8(m + 28, 0x02);               // txFrameToDataStart
  img.u8(m + 29, 0x0e);               // txFrameToPaOn
  img.u8(m + 30, 0x02);               // ht40PowerIncForPdadc
  img.u8(m + 31, 0x00);               // bswAtten
  img.u8(m + 32, 0x00);               // bswMargin
  img.u8(m + 33, 0x2c);               // swSettleHt40
  img.u8(m + 34, 0x1f);               // xatten2Db
  img.u8(m + 35, 0x05);               // xatten2Margin
  img.u8(m + 36, 0x23);               // db_2_0 3, db_2_1 2
  img.u8(m + 37, 0x0e);               // modal version
  img.u8(m + 38, 0x12);               // ob_2 2, ob_3 1
  img.u8(m + 39, 0x1f);               // antdiv_ctl1 1 (low half unused)
  img.u8(m + 40, 0x12);               // db_1_2 2, db_1_3 1
  img.u8(m + 41, 0x31);               // db_1_4 1, antdiv_ctl2 3
  img.u8(m + 42, 0x11);               // db_2_2 1, db_2_3 1
  img.u8(m + 43, 0xf1);               // db_2_4 1 (high half unused)
  img.u8(m + 44, 0x00);               // tx_diversity
  img.u8(m + 45, 0x03);               // flc_pwr_thresh
  img.u8(m + 46, 0x00);               // bb_scale_smrt_antenna
  img.u8(m + 47, 0x00);               // futureModal
  img.u16(m + 48, 0x7fff);            // a spur entry
  img.u8(m + 50, 0x0a);
  img.u8(m + 51, 0x14);
  img.u16(m + 52, 0x8000);            // and an unused one
}

void calibration(ImageBytes &img) {
  const unsigned piers[3] = {1, 7, 13};
  for (int p = 0; p < 3; p++) {
    img.u8(120 + p, piers[p]);
    size_t rec = 123 + 20 * p;
    for (int g = 0; g < 2; g++)
      for (int j = 0; j < 5; j++) {
        img.u8(rec + 5 * g + j, 0x18 + 7 * j + 4 * g + p);     // quarter dB
        img.u8(rec + 10 + 5 * g + j, 0x0c + 0x2e * j + 2 * p); // vpd
      }
  }
}

void targets(ImageBytes &img) {
  struct Table {
    size_t off;
    int powers;
    unsigned channels[3];
    unsigned top;  // half-dB
  };
  const Table tables[] = {
      {183, 4, {1, 7, 13}, 36},
      {198, 4, {1, 7, 13}, 34},
      {213, 8, {1, 7, 13}, 32},
      {240, 8, {3, 7, 0xff}, 30},
  };
  for (const Table &t : tables)
    for (int n = 0; n < 3; n++) {
      size_t e = t.off + (size_t)(1 + t.powers) * n;
      img.u8(e, t.channels[n]);
      for (int i = 0; i < t.powers; i++)
        img.u8(e + 1 + i, t.top - 2 * (i / 2) - (n & 1));
    }
}

void ctls(ImageBytes &img) {
  const unsigned index[] = {0x11, 0x12, 0, 0x15};
  for (int i = 0; i < 4; i++)
    img.u8(267 + i, index[i]);
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) {
      size_t e = 280 + 8 * i + 2 * j;
      img.u8(e, (j == 3 ? 0x40 : 0x00) | (0x3c - 2 * j - i));
      img.u8(e + 1, 0xa5);  // never read
    }
  img.u16(376, 3);  // eeNumCtls
  for (int k = 0; k < 24; k++) {
    size_t r = 380 + 8 * k;
    img.u16(r, 2412 + 5 * (k % 8) + (k / 8));            // rdEdge
    img.u16(r + 2, 34 - (k % 8) + 2 * (k / 8));          // EdgePower
    img.u32(r + 4, k % 8 == 7 ? 0x00000001 : 0);          // Flag
  }
}

}  // namespace

void make_v4k(ImageBytes &img) {
  base(img);
  modal(img);
  calibration(img);
  targets(img);
  ctls(img);
}
