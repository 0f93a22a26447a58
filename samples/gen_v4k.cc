// A synthetic v4k image (one chain, 2 GHz only) with the values of a working
// radio: channel bytes for the piers, targets and CTL edges, one gain in use
// with a rising curve, modal values in their ranges; an unused (0xff) target
// slot, and a few edge groups.
#include <stddef.h>

#include "gen_shared.h"
#include "samples.h"
#include "v4k_layout.h"

namespace {

using I = V4kImage;

// xpdGain: one gain in use.
constexpr unsigned kXpdGain = 0x08;

// Version (14.14), Checksum, Length, CapFlags (2 GHz), eepMisc, RegDomain, MAC,
// RxMask, TxMask, RfSilent, btOptions, DeviceCap, binBuildNumber, deviceType.
// Length is the stored size; the Checksum is made last, over the finished
// image.
const BaseValues kBase = {0xe00e, 0x0000, offsetof(I, eeNumCtls), 0x02, 0x00, {0x0037, 0x001f},
    {0x00, 0x1b, 0x2c, 0x40, 0x51, 0x6a}, 0x01, 0x01, 0x0000, 0x0000, 0x0005,
    0x09070120, 0x04};

void base(ImageBytes &img) {
  put_base_common(img, kBase);
  img.u8(offsetof(V4kBaseHeader, txGainType), 0x00);
  for (size_t i = 0; i < sizeof(I::Custdata); i++)  // a serial text, padding
    img.u8(offsetof(I, Custdata) + i, i < 14 ? "V4K-SAMPLE-002"[i] : 0xff);
  img.u8(offsetof(I, ee_antennaGainMax), 0x06);
}

// The modal header's bytes in storage order, each with its field's offset.
struct ModalByte {
  size_t off;
  unsigned value;
};

void modal(ImageBytes &img) {
  using M = V4kModalHeader;
  const size_t m = offsetof(I, modal);
  img.u32(m + offsetof(M, antCtrlChain[0]), 0x00000110);
  img.u32(m + offsetof(M, antCtrlCommon), 0x00000210);
  const ModalByte bytes[] = {
      {offsetof(M, antennaGainCh), 0xfe},   // -2
      {offsetof(M, switchSettling), 0x2c},  {offsetof(M, txRxAttenCh), 0x0c},
      {offsetof(M, rxTxMarginCh), 0x22},
      {offsetof(M, adcDesiredSize), 0xe2},  // -30
      {offsetof(M, pgaDesiredSize), 0xca},  // -27.00
      {offsetof(M, xlnaGainCh), 0x0c},      {offsetof(M, txEndToXpaOff), 0x00},
      {offsetof(M, txEndToRxOn), 0x2c},     {offsetof(M, txFrameToXpaOn), 0x0e},
      {offsetof(M, thres62), 0x1c},
      {offsetof(M, noiseFloorThresCh), 0xc4},  // -60 dBm
      {offsetof(M, xpdGain), kXpdGain},         {offsetof(M, xpd), 0x01},
      {offsetof(M, iqCalICh), 0xf7},        // -9
      {offsetof(M, iqCalQCh), 0x11},        {offsetof(M, pdGainOverlap), 0x06},
      {offsetof(M, ob_0_1), 0x34},          // ob_0 4, ob_1 3
      {offsetof(M, db_1_0_1), 0x34},        // db_1_0 4, db_1_1 3
      {offsetof(M, xpaBiasLvl), 0x00},      {offsetof(M, txFrameToDataStart), 0x0e},
      {offsetof(M, txFrameToPaOn), 0x0e},   {offsetof(M, ht40PowerIncForPdadc), 0x02},
      {offsetof(M, bswAtten), 0x00},        {offsetof(M, bswMargin), 0x00},
      {offsetof(M, swSettleHt40), 0x2c},    {offsetof(M, xatten2Db), 0x1f},
      {offsetof(M, xatten2Margin), 0x05},
      {offsetof(M, db_2_0_1), 0x23},        // db_2_0 3, db_2_1 2
      {offsetof(M, version), 0x0e},
      {offsetof(M, ob_2_3), 0x12},          // ob_2 2, ob_3 1
      {offsetof(M, antdiv_ctl1), 0x1f},     // 1 (low half not read)
      {offsetof(M, db_1_2_3), 0x12},        // db_1_2 2, db_1_3 1
      {offsetof(M, db_1_4_antdiv_ctl2), 0x31},  // db_1_4 1, antdiv_ctl2 3
      {offsetof(M, db_2_2_3), 0x11},        // db_2_2 1, db_2_3 1
      {offsetof(M, db_2_4), 0xf1},          // 1 (high half not read)
      {offsetof(M, tx_diversity), 0x00},    {offsetof(M, flc_pwr_thresh), 0x03},
      {offsetof(M, bb_scale_smrt_antenna), 0x00},
      {offsetof(M, futureModal), 0x00},
  };
  for (const ModalByte &b : bytes)
    img.u8(m + b.off, b.value);
  // One spur at 2464 MHz, the end mark in every entry after it.
  const size_t spur = m + offsetof(M, spur);
  for (size_t k = 0; k < SPUR_ENTRIES; k++)
    img.u16(spur + sizeof(SpurEntry) * k + offsetof(SpurEntry, spurChan),
            k == 0 ? spur2g(2464) : SPUR_CHAN_END);
  img.u8(spur + offsetof(SpurEntry, spurRangeLow), 0x0a);
  img.u8(spur + offsetof(SpurEntry, spurRangeHigh), 0x14);
}

void calibration(ImageBytes &img) {
  // Gain 0 in use, gain 1 zero: powers in quarter-dB steps, detector counts.
  static_assert(gains_in_use(kXpdGain) == 1, "one gain in use");
  const unsigned pwr[CAL_POINTS] = {0x18, 0x20, 0x28, 0x30, 0x38};
  const unsigned vpd[CAL_POINTS] = {12, 40, 70, 104, 142};
  const unsigned piers[3] = {chan2g(2412), chan2g(2442), chan2g(2472)};
  for (size_t p = 0; p < 3; p++) {
    img.u8(offsetof(I, calFreqPier2G) + p, piers[p]);
    size_t rec = offsetof(I, calPier2G) + sizeof(V4kCalRecord) * p;
    put_cal_gain(img, rec + offsetof(V4kCalRecord, pwr),
                 rec + offsetof(V4kCalRecord, vpd), pwr, vpd, 2 * (unsigned)p);
  }
}

void targets(ImageBytes &img) {
  struct Table {
    size_t off, entry_bytes;
    unsigned channels[3];
    unsigned top;  // half-dB
  };
  const unsigned kT2412 = chan2g(2412), kT2442 = chan2g(2442), kT2472 = chan2g(2472);
  const Table tables[] = {
      {offsetof(I, target2GCck), sizeof(TargetPower4), {kT2412, kT2442, kT2472}, 36},
      {offsetof(I, target2G11g), sizeof(TargetPower4), {kT2412, kT2442, kT2472}, 34},
      {offsetof(I, target2GHT20), sizeof(TargetPower8), {kT2412, kT2442, kT2472}, 32},
      {offsetof(I, target2GHT40), sizeof(TargetPower8), {chan2g(2422), kT2442, 0xff}, 30},
  };
  for (const Table &t : tables)
    for (size_t n = 0; n < 3; n++)
      put_target_entry(img, t.off + t.entry_bytes * n, t.entry_bytes, n,
                       t.channels[n], t.top);
}

// A CTL block: its ctlIndex, its edges' channel bytes (0: unused) and the
// limit at the edges inside the band, in half-dB steps; the first and the
// last edge in use are the band's edges, 2 dB lower and flagged.
struct Ctl {
  unsigned index;
  unsigned channels[4];
  unsigned power;
};

const Ctl kCtls[] = {
    {0x11, {chan2g(2412), chan2g(2417), chan2g(2462), chan2g(2472)}, 38},
    {0x12, {chan2g(2412), chan2g(2417), chan2g(2462), chan2g(2472)}, 36},
    {0x15, {chan2g(2412), chan2g(2417), chan2g(2462), chan2g(2472)}, 34},
    {0x17, {chan2g(2422), chan2g(2427), chan2g(2447), chan2g(2452)}, 32},
    {0x31, {chan2g(2412), chan2g(2472)}, 34},
    {0x32, {chan2g(2412), chan2g(2472)}, 34},
};

void ctls(ImageBytes &img) {
  const size_t blocks = sizeof kCtls / sizeof kCtls[0];
  for (size_t i = 0; i < blocks; i++) {
    const Ctl &c = kCtls[i];
    img.u8(offsetof(I, ctlIndex) + i, c.index);
    size_t used = 0;
    while (used < 4 && c.channels[used] != 0)
      used++;
    for (size_t j = 0; j < used; j++) {
      size_t e = offsetof(I, ctlEdges) + sizeof(I::ctlEdges[0]) * i +
                 sizeof(CtlEdgeEntry) * j;
      bool band_edge = j == 0 || j + 1 == used;
      put_ctl_edge(img, e + offsetof(CtlEdgeEntry, powerFlag), c.channels[j],
                   band_edge ? 0x40 | (c.power - 4) : c.power);
    }
  }
  img.u16(offsetof(I, eeNumCtls), 3);  // three groups of eight edge records
  for (size_t k = 0; k < 24; k++)
    put_edge_record(img, offsetof(I, edgeTable), k, 2412 + 5 * (k % 8) + (k / 8),
                    34 - (k % 8) + 2 * (k / 8));
}

}  // namespace

void make_v4k(ImageBytes &img) {
  base(img);
  modal(img);
  calibration(img);
  targets(img);
  ctls(img);
  put_checksum(img);
}
