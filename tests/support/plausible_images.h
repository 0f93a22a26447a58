// Images that look like real radios' calibrations, for the tests of the
// plausibility rules: every rule is quiet on them, and a test breaks one
// field to see its rule fire. Built through the layouts' declarations.
//
// Dual-band (both bands, three chains, closed loop), v4k (2 GHz, one chain)
// and template (both bands, chains 0 and 1). Their values:
//   - Version 14.22; MAC 00:03:7f:12:34:56; RegDomain 0x0010.
//   - 2 GHz piers 2412, 2437, 2472 MHz (bytes 0x70, 0x89, 0xac); 5 GHz piers
//     5180, 5300, 5500, 5625, 5805 MHz (0x4c, 0x64, 0x8c, 0xa5, 0xc9); the
//     other piers 0xff.
//   - xpdGain 0x6: two gains hold points, power 5, 7, 9, 11, 13 dBm (+0.5 dB
//     for gain 1), vpd 10, 40, 80, 130, 200; the other gains zero.
//   - Targets at the pier channels: CCK 18 dBm, 11g/11a 17 dBm, HT20 16 to
//     13 dBm and HT40 15 to 12 dBm falling every second rate.
//   - CTLs 0x10, 0x16, 0x18 (5 GHz) and 0x11, 0x12, 0x15, 0x17 (2 GHz), in
//     slots from 0, each chain with edges at the band's piers, limit 17 dBm
//     (flag 1).
//   - Modal values in the middle of their ranges.
// The dual-band and v4k images' checksums are put last (put_checksum).
#ifndef WLANDIAG_TESTS_SUPPORT_PLAUSIBLE_IMAGES_H_
#define WLANDIAG_TESTS_SUPPORT_PLAUSIBLE_IMAGES_H_

#include <stddef.h>

#include <initializer_list>

#include "dual_layout.h"
#include "gen_shared.h"
#include "image_bytes.h"
#include "tmpl_layout.h"
#include "v4k_layout.h"

namespace plausible {

enum { SPUR_END_MARK = 0x8000 };  // the end of a spur list

const unsigned kMac[6] = {0x00, 0x03, 0x7f, 0x12, 0x34, 0x56};
const unsigned kPiers2G[] = {0x70, 0x89, 0xac};
const unsigned kPiers5G[] = {0x4c, 0x64, 0x8c, 0xa5, 0xc9};

inline BaseValues base(unsigned length, unsigned cap_flags, unsigned mask) {
  BaseValues v = {};
  v.Version = 0xe016;
  v.Length = length;
  v.CapFlags = cap_flags;
  v.RegDomain[0] = 0x0010;
  for (int i = 0; i < 6; i++)
    v.MAC[i] = kMac[i];
  v.RxMask = mask;
  v.TxMask = mask;
  return v;
}

// Pier channel bytes at off: n of them from list, the rest of count 0xff.
inline void put_piers(ImageBytes &img, size_t off, size_t count,
                      const unsigned *list, size_t n) {
  for (size_t p = 0; p < count; p++)
    img.u8(off + p, p < n ? list[p] : 0xff);
}

// A closed-loop record at rec: gains 0 and 1 of CAL_POINTS points, power
// bytes from pwr_off, vpd bytes from vpd_off.
inline void put_curves(ImageBytes &img, size_t rec, size_t pwr_off,
                       size_t vpd_off) {
  static const unsigned kVpd[CAL_POINTS] = {10, 40, 80, 130, 200};
  for (size_t g = 0; g < 2; g++)
    for (size_t j = 0; j < CAL_POINTS; j++) {
      img.u8(rec + pwr_off + CAL_POINTS * g + j, 20 + 8 * j + 2 * g);
      img.u8(rec + vpd_off + CAL_POINTS * g + j, kVpd[j]);
    }
}

// A target table at off of entries of entry_bytes: one entry per channel of
// list (at most entries), the rest 0xff; powers from top (half dB) falling
// by 1 dB every second rate.
inline void put_targets(ImageBytes &img, size_t off, size_t entries,
                        size_t entry_bytes, const unsigned *list, size_t n,
                        unsigned top) {
  for (size_t e = 0; e < entries; e++) {
    size_t at = off + entry_bytes * e;
    if (e >= n) {
      img.u8(at, 0xff);
      continue;
    }
    img.u8(at, list[e]);
    for (size_t i = 1; i < entry_bytes; i++)
      img.u8(at + i, entry_bytes == sizeof(TargetPower4) ? top : top - 2 * ((i - 1) / 2));
  }
}

// CTL slot at index_off + slot: its ctlIndex, and for each chain, edges at
// the channels of list (at most edges), limit 17 dBm with flag 1 (0x62).
inline void put_ctl(ImageBytes &img, size_t index_off, size_t chan_off,
                    size_t slot_bytes, size_t chains, size_t chain_bytes,
                    size_t edges, size_t slot, unsigned index,
                    const unsigned *list, size_t n) {
  img.u8(index_off + slot, index);
  for (size_t ch = 0; ch < chains; ch++)
    for (size_t j = 0; j < edges && j < n; j++) {
      size_t e = chan_off + slot_bytes * slot + chain_bytes * ch + 2 * j;
      img.u8(e, list[j]);
      img.u8(e + 1, 0x40 | 34);
    }
}

// The modal values that the dual-band and v4k headers share, in the record
// R at m.
template <typename R>
void put_modal_common(ImageBytes &img, size_t m, size_t chains) {
  for (size_t ch = 0; ch < chains; ch++) {
    img.u32(m + offsetof(R, antCtrlChain) + 4 * ch, 0x00000110);
    img.u8(m + offsetof(R, antennaGainCh) + ch, 2);
    img.u8(m + offsetof(R, txRxAttenCh) + ch, 18 + (unsigned)ch);
    img.u8(m + offsetof(R, rxTxMarginCh) + ch, 13);
    img.u8(m + offsetof(R, xlnaGainCh) + ch, 13);
    img.u8(m + offsetof(R, noiseFloorThresCh) + ch, 0xca);  // -54 dBm
  }
  img.u32(m + offsetof(R, antCtrlCommon), 0x00000210);
  img.u8(m + offsetof(R, switchSettling), 44);
  img.u8(m + offsetof(R, adcDesiredSize), 0xe2);  // -30 dB
  img.u8(m + offsetof(R, txFrameToXpaOn), 14);
  img.u8(m + offsetof(R, txFrameToDataStart), 14);
  img.u8(m + offsetof(R, txFrameToPaOn), 14);
  img.u8(m + offsetof(R, xpdGain), 0x6);
  img.u8(m + offsetof(R, pdGainOverlap), 5);
  img.u16(m + offsetof(R, spur), SPUR_END_MARK);
}

inline ImageBytes dual(bool big = false) {
  using I = DualImage;
  ImageBytes img;
  img.set_big_endian(big);
  put_base_common(img, base(DUAL_STORED_BYTES, 0x03, 0x07));
  for (int band = 0; band < 2; band++) {
    size_t m = dual_modal_off(band);
    put_modal_common<DualModalHeader>(img, m, DUAL_CHAINS);
    img.u8(m + offsetof(DualModalHeader, ob), 4);
    img.u8(m + offsetof(DualModalHeader, db), 4);
    img.u8(m + offsetof(DualModalHeader, ob_ch1), 4);
    img.u8(m + offsetof(DualModalHeader, db_ch1), 4);
    img.u8(m + offsetof(DualModalHeader, pwrDecreaseFor2Chain), 6);
    img.u8(m + offsetof(DualModalHeader, pwrDecreaseFor3Chain), 9);
  }
  put_piers(img, offsetof(I, calFreqPier2G), 4, kPiers2G, 3);
  put_piers(img, offsetof(I, calFreqPier5G), 8, kPiers5G, 5);
  for (size_t ch = 0; ch < DUAL_CHAINS; ch++) {
    for (size_t p = 0; p < 3; p++)
      put_curves(img, offsetof(I, calPier2G) + sizeof(CalPierRecord) * (4 * ch + p),
                 offsetof(CalPierClosed, pwr), offsetof(CalPierClosed, vpd));
    for (size_t p = 0; p < 5; p++)
      put_curves(img, offsetof(I, calPier5G) + sizeof(CalPierRecord) * (8 * ch + p),
                 offsetof(CalPierClosed, pwr), offsetof(CalPierClosed, vpd));
  }
  put_targets(img, offsetof(I, target2GCck), 3, 5, kPiers2G, 3, 36);
  put_targets(img, offsetof(I, target2G11g), 4, 5, kPiers2G, 3, 34);
  put_targets(img, offsetof(I, target2GHT20), 4, 9, kPiers2G, 3, 32);
  put_targets(img, offsetof(I, target2GHT40), 4, 9, kPiers2G, 3, 30);
  put_targets(img, offsetof(I, target5G11a), 8, 5, kPiers5G, 5, 34);
  put_targets(img, offsetof(I, target5GHT20), 8, 9, kPiers5G, 5, 32);
  put_targets(img, offsetof(I, target5GHT40), 8, 9, kPiers5G, 5, 30);
  const unsigned kIndex[] = {0x10, 0x16, 0x18, 0x11, 0x12, 0x15, 0x17};
  for (size_t s = 0; s < 7; s++) {
    bool five = s < 3;
    put_ctl(img, offsetof(I, ctlIndex), offsetof(I, ctlEdges) - 1,
            sizeof(I::ctlEdges[0]), DUAL_CHAINS, sizeof(I::ctlEdges[0][0]), 8, s,
            kIndex[s], five ? kPiers5G : kPiers2G, five ? 5 : 3);
  }
  put_checksum(img);
  return img;
}

inline ImageBytes v4k(bool big = false) {
  using I = V4kImage;
  using R = V4kModalHeader;
  ImageBytes img;
  img.set_big_endian(big);
  put_base_common(img, base(V4K_STORED_BYTES, 0x02, 0x01));
  size_t m = offsetof(I, modal);
  put_modal_common<R>(img, m, 1);
  for (size_t f : {offsetof(R, ob_0_1), offsetof(R, ob_2_3), offsetof(R, db_1_0_1),
                   offsetof(R, db_1_2_3), offsetof(R, db_2_0_1), offsetof(R, db_2_2_3)})
    img.u8(m + f, 0x44);
  img.u8(m + offsetof(R, db_1_4_antdiv_ctl2), 0x04);
  img.u8(m + offsetof(R, db_2_4), 0x04);
  put_piers(img, offsetof(I, calFreqPier2G), 3, kPiers2G, 3);
  for (size_t p = 0; p < 3; p++)
    put_curves(img, offsetof(I, calPier2G) + sizeof(V4kCalRecord) * p,
               offsetof(V4kCalRecord, pwr), offsetof(V4kCalRecord, vpd));
  put_targets(img, offsetof(I, target2GCck), 3, 5, kPiers2G, 3, 36);
  put_targets(img, offsetof(I, target2G11g), 3, 5, kPiers2G, 3, 34);
  put_targets(img, offsetof(I, target2GHT20), 3, 9, kPiers2G, 3, 32);
  put_targets(img, offsetof(I, target2GHT40), 3, 9, kPiers2G, 3, 30);
  const unsigned kIndex[] = {0x11, 0x12, 0x15, 0x17};
  for (size_t s = 0; s < 4; s++)
    put_ctl(img, offsetof(I, ctlIndex), offsetof(I, ctlEdges) - 1,
            sizeof(I::ctlEdges[0]), 1, sizeof(I::ctlEdges[0][0]), 4, s, kIndex[s],
            kPiers2G, 3);
  put_checksum(img);
  return img;
}

inline ImageBytes tmpl() {
  using T = TemplateBaseHeader;
  using M = TemplateModalHeader;
  ImageBytes img;
  img.u8(offsetof(T, Version), 2);
  img.u8(offsetof(T, Template), 6);
  for (size_t i = 0; i < 6; i++)
    img.u8(offsetof(T, MAC) + i, kMac[i]);
  img.u16(offsetof(T, RegDomain), 0x0010);
  img.u8(offsetof(T, TxRxMask), 0x33);
  img.u8(offsetof(T, OpFlags), 0x03);
  img.u8(offsetof(T, TuningCaps), 0x1a);
  img.u8(offsetof(T, TuningCaps) + 1, 0x1a);
  img.u8(offsetof(T, WlanLedGpio), 12);
  for (size_t m : {offsetof(TemplateImage, modal2g), offsetof(TemplateImage, modal5g)}) {
    img.u32(m + offsetof(M, AntCtrl), 0x110);
    for (size_t ch = 0; ch < 3; ch++) {
      img.u16(m + offsetof(M, AntCtrlChain) + 2 * ch, 0x10);
      img.u8(m + offsetof(M, Atten1) + ch, 6 + ch);
      img.u8(m + offsetof(M, atten1_margin) + ch, 4);
    }
    img.u8(m + offsetof(M, AntGain), 2);
    img.u8(m + offsetof(M, SwitchSettling), 44);
    img.u8(m + offsetof(M, adcDesiredSize), 0xe2);
    img.u8(m + offsetof(M, txFrameToDataStart), 14);
    img.u8(m + offsetof(M, TxFrameToPaOn), 14);
    img.u8(m + offsetof(M, TxFrameToXpaOn), 14);
  }
  return img;
}

}  // namespace plausible

#endif  // WLANDIAG_TESTS_SUPPORT_PLAUSIBLE_IMAGES_H_
