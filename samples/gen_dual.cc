// A synthetic dual-band image: invented but plausible values for every
// section, with some unused (0xff) pier and target slots and a few CTLs.
#include <stddef.h>

#include "dual_layout.h"
#include "gen_shared.h"
#include "samples.h"

namespace {

using I = DualImage;

// Version, Checksum, Length, CapFlags (5 GHz and 2 GHz), eepMisc, RegDomain,
// MAC, RxMask, TxMask, RfSilent, btOptions, DeviceCap, binBuildNumber,
// deviceType. Length is the stored size; the Checksum is made last, over the
// finished image.
const BaseValues kBase = {0xe00e, 0x0000, offsetof(I, eeNumCtls), 0x03, 0x00, {0x0010, 0x001f},
    {0x02, 0x1b, 0x2c, 0xd0, 0xe1, 0xf7}, 0x07, 0x07, 0x0002, 0x0000, 0x000d,
    0x09060310, 0x05};

void base(ImageBytes &img, bool open_loop) {
  using B = DualBaseHeader;
  put_base_common(img, kBase);
  img.u8(offsetof(B, pwdclkind), 0x01);
  img.u8(offsetof(B, rxGainType), 0x01);
  img.u8(offsetof(B, openLoopPwrCntl), open_loop ? 1 : 0);
  img.u8(offsetof(B, txGainType), 0x01);
  img.u8(offsetof(B, rcChainMask), 0x07);
  img.u8(offsetof(B, desiredScaleCCK), 0x07);
  img.u8(offsetof(B, pwr_table_offset), 0x00);
  img.u8(offsetof(B, frac_n_5g), 0x01);
  for (size_t i = 0; i < sizeof(I::Custdata); i++)  // a serial text, padding
    img.u8(offsetof(I, Custdata) + i, i < 16 ? "WD-SAMPLE-0001\0\0"[i] : 0xff);
  img.u8(offsetof(I, antennaGainMax), 0x0a);
  img.u8(offsetof(I, antennaGainMax) + 1, 0xfe);
}

void modal(ImageBytes &img, int band) {
  using M = DualModalHeader;
  const size_t m = dual_modal_off(band);
  const bool band2g = band == 1;
  for (size_t ch = 0; ch < DUAL_CHAINS; ch++) {
    img.u32(m + offsetof(M, antCtrlChain[0]) + sizeof(M::antCtrlChain[0]) * ch,
            band2g ? 0x00000110 : 0x00000150);
    img.u8(m + offsetof(M, antennaGainCh) + ch, ch == 2 ? 0xfe : 0x02);  // one < 0
    img.u8(m + offsetof(M, txRxAttenCh) + ch, band2g ? 0x0c : 0x0d);
    img.u8(m + offsetof(M, rxTxMarginCh) + ch, band2g ? 0x22 : 0x2e);
    img.u8(m + offsetof(M, xlnaGainCh) + ch, 0x0c);
    img.u8(m + offsetof(M, noiseFloorThresCh) + ch, band2g ? 0xc4 : 0xc6);
    img.u8(m + offsetof(M, iqCalICh) + ch, ch == 1 ? 0xf3 : 0x05);
    img.u8(m + offsetof(M, iqCalQCh) + ch, 0x1e - 3 * ch);
    img.u8(m + offsetof(M, bswAtten) + ch, 0x00);
    img.u8(m + offsetof(M, bswMargin) + ch, 0x00);
    img.u8(m + offsetof(M, xatten2Db) + ch, 0x1f);
    img.u8(m + offsetof(M, xatten2Margin) + ch, 0x05);
    img.u16(m + offsetof(M, xpaBiasLvlFreq[0]) + sizeof(M::xpaBiasLvlFreq[0]) * ch,
            band2g ? 0 : 0x0101 * (unsigned)(ch + 1));
  }
  img.u32(m + offsetof(M, antCtrlCommon), band2g ? 0x00000210 : 0x00000220);
  img.u8(m + offsetof(M, switchSettling), band2g ? 0x2c : 0x2d);
  img.u8(m + offsetof(M, adcDesiredSize), 0xe2);
  img.u8(m + offsetof(M, pgaDesiredSize), band2g ? 0xca : 0xc8);  // -27, -28
  img.u8(m + offsetof(M, txEndToXpaOff), 0x00);
  img.u8(m + offsetof(M, txEndToRxOn), 0x2c);
  img.u8(m + offsetof(M, txFrameToXpaOn), 0x0e);
  img.u8(m + offsetof(M, thres62), 0x1c);
  img.u8(m + offsetof(M, xpdGain), band2g ? 0x02 : 0x01);
  img.u8(m + offsetof(M, xpd), 0x01);
  img.u8(m + offsetof(M, pdGainOverlap), 0x06);
  img.u8(m + offsetof(M, ob), 0x04);
  img.u8(m + offsetof(M, db), 0x04);
  img.u8(m + offsetof(M, xpaBiasLvl), 0x02);
  img.u8(m + offsetof(M, txFrameToDataStart), 0x02);
  img.u8(m + offsetof(M, txFrameToPaOn), 0x0e);
  img.u8(m + offsetof(M, ht40PowerIncForPdadc), band2g ? 0x02 : 0x00);
  img.u8(m + offsetof(M, swSettleHt40), band2g ? 0x2c : 0x2d);
  img.u8(m + offsetof(M, ob_ch1), 0x04);
  img.u8(m + offsetof(M, db_ch1), 0x04);
  const size_t spur = m + offsetof(M, spur);  // one spur entry in use
  img.u16(spur + offsetof(SpurEntry, spurChan), band2g ? 0x7fff : 0x8000);
  img.u8(spur + offsetof(SpurEntry, spurRangeLow), 0x0a);
  img.u8(spur + offsetof(SpurEntry, spurRangeHigh), 0x14);
}

void cal_record(ImageBytes &img, size_t rec, bool open_loop, int seed) {
  for (int g = 0; g < 4; g++)
    for (int j = 0; j < CAL_POINTS; j++) {
      size_t point = rec + CAL_POINTS * g + j;
      if (open_loop && g < 2) {
        using O = CalPierOpen;
        img.u8(point + offsetof(O, pwrPdg), 20 + 8 * j + g + seed);
        img.u8(point + offsetof(O, vpdPdg), 30 + 40 * j + seed);
        img.u8(point + offsetof(O, pcdac), 10 + 12 * j);
      } else if (!open_loop) {
        using C = CalPierClosed;
        img.u8(point + offsetof(C, pwr), 0x20 + 6 * j + 3 * g + seed);  // quarter dB
        img.u8(point + offsetof(C, vpd), 0x10 + 0x28 * j + seed);
      }
    }
}

void calibration(ImageBytes &img, bool open_loop) {
  const unsigned piers5[8] = {36, 60, 100, 120, 149, 165, 0xff, 0xff};
  const unsigned piers2[4] = {1, 6, 0xff, 11};
  for (size_t p = 0; p < 8; p++) {
    img.u8(offsetof(I, calFreqPier5G) + p, piers5[p]);
    if (p < 4)
      img.u8(offsetof(I, calFreqPier2G) + p, piers2[p]);
  }
  for (size_t ch = 0; ch < DUAL_CHAINS; ch++) {
    for (size_t p = 0; p < 8; p++)
      cal_record(img, offsetof(I, calPier5G) + sizeof(I::calPier5G[0]) * ch +
                          sizeof(CalPierRecord) * p,
                 open_loop, (int)(p + ch));
    for (size_t p = 0; p < 4; p++)
      cal_record(img, offsetof(I, calPier2G) + sizeof(I::calPier2G[0]) * ch +
                          sizeof(CalPierRecord) * p,
                 open_loop, (int)(p + ch));
  }
}

void targets(ImageBytes &img) {
  struct Table {
    size_t off, entry_bytes;
    int entries;
    unsigned channels[8];
    unsigned top;  // half-dB
  };
#define T(field) offsetof(I, field), sizeof(I::field[0]), (int)LAYOUT_COUNT(I, field)
  const Table tables[] = {
      {T(target5G11a), {36, 64, 100, 140, 149, 165, 0xff, 0xff}, 34},
      {T(target5GHT20), {36, 64, 100, 140, 149, 165, 0xff, 0xff}, 32},
      {T(target5GHT40), {38, 62, 102, 134, 151, 159, 0xff, 0xff}, 30},
      {T(target2GCck), {1, 0xff, 13}, 36},
      {T(target2G11g), {1, 6, 11, 0xff}, 35},
      {T(target2GHT20), {1, 6, 11, 0xff}, 33},
      {T(target2GHT40), {3, 6, 9, 0xff}, 31},
  };
#undef T
  for (const Table &t : tables)
    for (int n = 0; n < t.entries; n++)
      put_target_entry(img, t.off + t.entry_bytes * n, t.entry_bytes, (size_t)n,
                       t.channels[n], t.top);
}

void ctls(ImageBytes &img) {
  const unsigned index[] = {0x11, 0x12, 0x15, 0, 0x10, 0x19};
  for (size_t i = 0; i < 6; i++) {
    img.u8(offsetof(I, ctlIndex) + i, index[i]);
    for (size_t ch = 0; ch < DUAL_CHAINS; ch++)
      for (size_t j = 0; j < 8; j++) {
        size_t e = offsetof(I, ctlEdges) + sizeof(I::ctlEdges[0]) * i +
                   sizeof(I::ctlEdges[0][0]) * ch + sizeof(CtlEdgeEntry) * j;
        put_ctl_edge(img, e, (j == 7 ? 0x40 : 0x00) | (0x3c - 2 * j - ch));
      }
  }
  img.u16(offsetof(I, eeNumCtls), 3);  // three groups of eight edge records
  for (size_t k = 0; k < 24; k++)
    put_edge_record(img, offsetof(I, edgeTable), k,
                    k < 8 ? 2412 + 5 * k : 5180 + 20 * k, 34 + (k % 8));
}

void make_dual(ImageBytes &img, bool open_loop) {
  base(img, open_loop);
  modal(img, 0);
  modal(img, 1);
  calibration(img, open_loop);
  targets(img);
  ctls(img);
  put_checksum(img);
}

}  // namespace

void make_dual_closed(ImageBytes &img) { make_dual(img, false); }
void make_dual_open(ImageBytes &img) { make_dual(img, true); }
