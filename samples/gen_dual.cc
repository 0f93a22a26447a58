// A synthetic dual-band image with the values of a working radio in both
// bands: channel bytes for the piers, targets and CTL edges, curves that rise,
// targets below the band's limits, modal values in their ranges; some unused
// (0xff) pier and target slots.
#include <stddef.h>

#include "dual_layout.h"
#include "gen_shared.h"
#include "samples.h"

namespace {

using I = DualImage;

// Version (14.14), Checksum, Length, CapFlags (5 GHz and 2 GHz), eepMisc,
// RegDomain, MAC, RxMask, TxMask (three chains), RfSilent, btOptions,
// DeviceCap, binBuildNumber, deviceType. Length is the stored size; the
// Checksum is made last, over the finished image.
const BaseValues kBase = {0xe00e, 0x0000, offsetof(I, eeNumCtls), 0x03, 0x00, {0x0010, 0x001f},
    {0x00, 0x1b, 0x2c, 0xd0, 0xe1, 0xf7}, 0x07, 0x07, 0x0002, 0x0000, 0x000d,
    0x09060310, 0x05};

// xpdGain of each band index: two gains in use in each.
const unsigned kXpdGain[2] = {0x0a, 0x06};  // 5 GHz, 2 GHz

void base(ImageBytes &img, bool open_loop) {
  using B = DualBaseHeader;
  put_base_common(img, kBase);
  img.u8(offsetof(B, pwdclkind), 0x01);
  img.u8(offsetof(B, rxGainType), 0x01);
  img.u8(offsetof(B, openLoopPwrCntl), open_loop ? 1 : 0);
  img.u8(offsetof(B, txGainType), 0x01);
  img.u8(offsetof(B, rcChainMask), 0x07);
  img.u8(offsetof(B, desiredScaleCCK), 0x07);
  img.u8(offsetof(B, pwr_table_offset), 0xfd);  // -3 dB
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
    img.u8(m + offsetof(M, antennaGainCh) + ch, ch == 2 ? 0xfe : 0x02);  // -2, 2 dB
    img.u8(m + offsetof(M, txRxAttenCh) + ch, band2g ? 0x0c : 0x0d);
    img.u8(m + offsetof(M, rxTxMarginCh) + ch, band2g ? 0x22 : 0x2e);
    img.u8(m + offsetof(M, xlnaGainCh) + ch, 0x0c);
    img.u8(m + offsetof(M, noiseFloorThresCh) + ch, band2g ? 0xc4 : 0xc6);  // -60, -58 dBm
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
  img.u8(m + offsetof(M, adcDesiredSize), 0xe2);  // -30
  img.u8(m + offsetof(M, pgaDesiredSize), band2g ? 0xca : 0xc8);  // -27, -28
  img.u8(m + offsetof(M, txEndToXpaOff), 0x00);
  img.u8(m + offsetof(M, txEndToRxOn), 0x2c);
  img.u8(m + offsetof(M, txFrameToXpaOn), 0x0e);
  img.u8(m + offsetof(M, thres62), 0x1c);
  img.u8(m + offsetof(M, xpdGain), kXpdGain[band]);
  img.u8(m + offsetof(M, xpd), 0x01);
  img.u8(m + offsetof(M, pdGainOverlap), 0x06);
  img.u8(m + offsetof(M, ob), 0x04);
  img.u8(m + offsetof(M, db), 0x04);
  img.u8(m + offsetof(M, xpaBiasLvl), 0x02);
  img.u8(m + offsetof(M, pwrDecreaseFor2Chain), 0x06);
  img.u8(m + offsetof(M, pwrDecreaseFor3Chain), 0x0a);
  img.u8(m + offsetof(M, txFrameToDataStart), 0x0e);
  img.u8(m + offsetof(M, txFrameToPaOn), 0x0e);
  img.u8(m + offsetof(M, ht40PowerIncForPdadc), band2g ? 0x02 : 0x00);
  img.u8(m + offsetof(M, swSettleHt40), band2g ? 0x2c : 0x2d);
  img.u8(m + offsetof(M, ob_ch1), 0x04);
  img.u8(m + offsetof(M, db_ch1), 0x04);
  // One spur at 2464 MHz in the 2 GHz band, none at 5 GHz; the end mark in
  // every entry after the last.
  for (size_t k = 0; k < SPUR_ENTRIES; k++)
    img.u16(m + offsetof(M, spur) + sizeof(SpurEntry) * k + offsetof(SpurEntry, spurChan),
            band2g && k == 0 ? spur2g(2464) : SPUR_CHAN_END);
  if (band2g) {
    img.u8(m + offsetof(M, spur) + offsetof(SpurEntry, spurRangeLow), 0x0a);
    img.u8(m + offsetof(M, spur) + offsetof(SpurEntry, spurRangeHigh), 0x14);
  }
}

// The curves of a closed-loop record, per gain: powers in quarter-dB steps
// and detector counts. Gain 0's first counts dip by one, as real curves may.
const unsigned kPwr[2][CAL_POINTS] = {{0x10, 0x18, 0x20, 0x28, 0x30},
                                      {0x24, 0x2c, 0x34, 0x3c, 0x44}};
const unsigned kVpd[2][CAL_POINTS] = {{14, 13, 31, 46, 92}, {10, 40, 76, 118, 166}};

// A record of the given number of gains in use, the others zero; seed moves
// the curves apart from pier to pier and chain to chain.
void cal_record(ImageBytes &img, size_t rec, bool open_loop, int gains, unsigned seed) {
  for (int g = 0; g < gains; g++)
    for (size_t j = 0; j < CAL_POINTS; j++) {
      size_t point = rec + CAL_POINTS * (size_t)g + j;
      if (open_loop) {
        using O = CalPierOpen;
        img.u8(point + offsetof(O, pwrPdg), 20 + 8 * j + (unsigned)g + seed);
        img.u8(point + offsetof(O, vpdPdg), 30 + 40 * j + seed);
        img.u8(point + offsetof(O, pcdac), 10 + 12 * j);
      }
    }
  if (!open_loop)
    for (int g = 0; g < gains; g++) {
      using C = CalPierClosed;
      size_t at = CAL_POINTS * (size_t)g;
      put_cal_gain(img, rec + offsetof(C, pwr) + at, rec + offsetof(C, vpd) + at,
                   kPwr[g], kVpd[g], seed);
    }
}

// The piers in use, ascending, then 0xff.
const unsigned kPiers5[8] = {chan5g(5180), chan5g(5240), chan5g(5320), chan5g(5500),
                             chan5g(5600), chan5g(5745), 0xff, 0xff};
const unsigned kPiers2[4] = {chan2g(2412), chan2g(2437), chan2g(2472), 0xff};

void calibration(ImageBytes &img, bool open_loop) {
  for (size_t p = 0; p < 8; p++) {
    img.u8(offsetof(I, calFreqPier5G) + p, kPiers5[p]);
    if (p < 4)
      img.u8(offsetof(I, calFreqPier2G) + p, kPiers2[p]);
  }
  const int gains5 = gains_in_use(kXpdGain[0]), gains2 = gains_in_use(kXpdGain[1]);
  for (size_t ch = 0; ch < DUAL_CHAINS; ch++) {
    for (size_t p = 0; p < 8; p++)
      if (kPiers5[p] != 0xff)
        cal_record(img, offsetof(I, calPier5G) + sizeof(I::calPier5G[0]) * ch +
                            sizeof(CalPierRecord) * p,
                   open_loop, gains5, (unsigned)(p + ch));
    for (size_t p = 0; p < 4; p++)
      if (kPiers2[p] != 0xff)
        cal_record(img, offsetof(I, calPier2G) + sizeof(I::calPier2G[0]) * ch +
                            sizeof(CalPierRecord) * p,
                   open_loop, gains2, (unsigned)(p + ch));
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
      {T(target5G11a),
       {chan5g(5180), chan5g(5320), chan5g(5500), chan5g(5700), chan5g(5745), chan5g(5825), 0xff, 0xff},
       34},
      {T(target5GHT20),
       {chan5g(5180), chan5g(5320), chan5g(5500), chan5g(5700), chan5g(5745), chan5g(5825), 0xff, 0xff},
       32},
      {T(target5GHT40),
       {chan5g(5190), chan5g(5310), chan5g(5510), chan5g(5670), chan5g(5755), chan5g(5795), 0xff, 0xff},
       30},
      {T(target2GCck), {chan2g(2412), chan2g(2437), chan2g(2472)}, 36},
      {T(target2G11g), {chan2g(2412), chan2g(2437), chan2g(2462), chan2g(2472)}, 35},
      {T(target2GHT20), {chan2g(2412), chan2g(2437), chan2g(2462), chan2g(2472)}, 33},
      {T(target2GHT40), {chan2g(2422), chan2g(2437), chan2g(2452), 0xff}, 31},
  };
#undef T
  for (const Table &t : tables)
    for (int n = 0; n < t.entries; n++)
      put_target_entry(img, t.off + t.entry_bytes * n, t.entry_bytes, (size_t)n,
                       t.channels[n], t.top);
}

// A CTL slot: its ctlIndex, its edges' channel bytes (0: unused) and the
// limit at the edges inside the band, in half-dB steps; the first and the
// last edge in use are the band's edges, 2 dB lower and flagged.
struct Ctl {
  unsigned index;
  unsigned channels[8];
  unsigned power;
};

const Ctl kCtls[] = {
    {0x10, {chan5g(5180), chan5g(5200), chan5g(5320), chan5g(5500), chan5g(5700),
            chan5g(5745), chan5g(5825)}, 36},
    {0x16, {chan5g(5180), chan5g(5200), chan5g(5320), chan5g(5500), chan5g(5700),
            chan5g(5745), chan5g(5825)}, 34},
    {0x18, {chan5g(5190), chan5g(5230), chan5g(5310), chan5g(5510), chan5g(5670),
            chan5g(5755), chan5g(5795)}, 32},
    {0x11, {chan2g(2412), chan2g(2417), chan2g(2457), chan2g(2462), chan2g(2472)}, 38},
    {0x12, {chan2g(2412), chan2g(2417), chan2g(2457), chan2g(2462), chan2g(2472)}, 36},
    {0x15, {chan2g(2412), chan2g(2417), chan2g(2457), chan2g(2462), chan2g(2472)}, 34},
    {0x17, {chan2g(2422), chan2g(2427), chan2g(2447), chan2g(2452)}, 32},
    {0x30, {chan5g(5180), chan5g(5320), chan5g(5500), chan5g(5700)}, 34},
    {0x31, {chan2g(2412), chan2g(2472)}, 34},
    {0x32, {chan2g(2412), chan2g(2472)}, 34},
};

void ctls(ImageBytes &img) {
  const size_t slots = sizeof kCtls / sizeof kCtls[0];
  for (size_t i = 0; i < slots; i++) {
    const Ctl &c = kCtls[i];
    img.u8(offsetof(I, ctlIndex) + i, c.index);
    size_t used = 0;
    while (used < 8 && c.channels[used] != 0)
      used++;
    for (size_t ch = 0; ch < DUAL_CHAINS; ch++)
      for (size_t j = 0; j < used; j++) {
        size_t e = offsetof(I, ctlEdges) + sizeof(I::ctlEdges[0]) * i +
                   sizeof(I::ctlEdges[0][0]) * ch + sizeof(CtlEdgeEntry) * j;
        bool band_edge = j == 0 || j + 1 == used;
        put_ctl_edge(img, e + offsetof(CtlEdgeEntry, powerFlag), c.channels[j],
                     band_edge ? 0x40 | (c.power - 4) : c.power - (unsigned)ch);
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
