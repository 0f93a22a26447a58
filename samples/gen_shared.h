// What the dual-band and v4k samples write alike: the start of the base
// header, CTL edge entries and edge records.
#ifndef WLANDIAG_SAMPLES_GEN_SHARED_H_
#define WLANDIAG_SAMPLES_GEN_SHARED_H_

#include <stddef.h>
#include <stdint.h>

#include "eeprom_layout.h"
#include "image_bytes.h"

struct BaseValues {
  unsigned Version, Checksum, Length, CapFlags, eepMisc;
  unsigned RegDomain[2];
  unsigned MAC[6];
  unsigned RxMask, TxMask, RfSilent, btOptions, DeviceCap;
  uint32_t binBuildNumber;
  unsigned deviceType;
};

// Writes the Checksum that makes the image's own checksum hold: the XOR of
// the words 0 .. Length / 2 - 1 (the Checksum among them) is then 0xffff.
// Written last, when every other byte of the region is in place.
inline void put_checksum(ImageBytes &img) {
  using C = BaseHeaderCommon;
  img.u16(offsetof(C, Checksum), 0);
  unsigned length = img.word(offsetof(C, Length) / 2), sum = 0;
  for (size_t w = 0; w < length / 2; w++)
    sum ^= img.word(w);
  img.u16(offsetof(C, Checksum), sum ^ 0xffff);
}

// Writes v into the BaseHeaderCommon at byte 0, in the image's byte order.
inline void put_base_common(ImageBytes &img, const BaseValues &v) {
  using C = BaseHeaderCommon;
  img.u16(offsetof(C, Version), v.Version);
  img.u16(offsetof(C, Checksum), v.Checksum);
  img.u16(offsetof(C, Length), v.Length);
  img.u8(offsetof(C, CapFlags), v.CapFlags);
  // A big-endian image says so in eepMisc bit 0, as real ones do.
  img.u8(offsetof(C, eepMisc),
         v.eepMisc | (img.big_endian() ? EEPMISC_BIG_ENDIAN : 0));
  for (size_t i = 0; i < 2; i++)
    img.u16(offsetof(C, RegDomain[0]) + sizeof(C::RegDomain[0]) * i,
            v.RegDomain[i]);
  for (size_t i = 0; i < sizeof(C::MAC); i++)
    img.u8(offsetof(C, MAC) + i, v.MAC[i]);
  img.u8(offsetof(C, RxMask), v.RxMask);
  img.u8(offsetof(C, TxMask), v.TxMask);
  img.u16(offsetof(C, RfSilent), v.RfSilent);
  img.u16(offsetof(C, btOptions), v.btOptions);
  img.u16(offsetof(C, DeviceCap), v.DeviceCap);
  img.u32(offsetof(C, binBuildNumber), v.binBuildNumber);
  img.u8(offsetof(C, deviceType), v.deviceType);
}

// A target power entry of entry_bytes at e (a TargetPower4 or TargetPower8):
// its channel, then powers falling by one dB every second rate from top
// (half-dB steps), half a dB lower in every odd entry n.
inline void put_target_entry(ImageBytes &img, size_t e, size_t entry_bytes,
                             size_t n, unsigned channel, unsigned top) {
  img.u8(e + offsetof(TargetPower8, bChannel), channel);
  for (size_t i = 0; i + offsetof(TargetPower8, tPow2x) < entry_bytes; i++)
    img.u8(e + offsetof(TargetPower8, tPow2x) + i,
           top - 2 * (unsigned)(i / 2) - (unsigned)(n & 1));
}

// A CTL edge: its power byte at power_at (the limit in half-dB steps in bits
// 5-0, a flag in bits 7-6) and its channel byte just before it, as real
// images pair them. An unused edge is 00 00.
inline void put_ctl_edge(ImageBytes &img, size_t power_at, unsigned channel,
                         unsigned power) {
  img.u8(power_at - 1, channel);
  img.u8(power_at, power);
}

// The channel byte of a frequency in MHz: 2300 + b in the 2 GHz band,
// 4800 + 5 b in the 5 GHz band.
constexpr unsigned chan2g(unsigned mhz) { return mhz - 2300; }
constexpr unsigned chan5g(unsigned mhz) { return (mhz - 4800) / 5; }

// The spurChan value of a 2 GHz frequency in MHz, (f - 2300) x 10 (at 5 GHz
// it would count from 4800); SPUR_CHAN_END ends the list.
constexpr unsigned spur2g(unsigned mhz) { return (mhz - 2300) * 10; }
constexpr unsigned SPUR_CHAN_END = 0x8000;

// One closed-loop gain of CAL_POINTS points from pwr_at and vpd_at: powers
// (quarter-dB steps) and detector counts, each rising.
inline void put_cal_gain(ImageBytes &img, size_t pwr_at, size_t vpd_at,
                         const unsigned (&pwr)[CAL_POINTS],
                         const unsigned (&vpd)[CAL_POINTS], unsigned seed) {
  for (size_t j = 0; j < CAL_POINTS; j++) {
    img.u8(pwr_at + j, pwr[j] + seed);
    img.u8(vpd_at + j, vpd[j] + seed);
  }
}

// The number of power-detector gains that hold data: the bits set in xpdGain.
constexpr int gains_in_use(unsigned xpd_gain) {
  return xpd_gain == 0 ? 0 : (int)(xpd_gain & 1) + gains_in_use(xpd_gain >> 1);
}

// Record k of the edge table at table; the last edge of each group of eight
// carries Flag 1.
inline void put_edge_record(ImageBytes &img, size_t table, size_t k,
                            unsigned rd_edge, unsigned power) {
  size_t r = table + sizeof(EdgeRecord) * k;
  img.u16(r + offsetof(EdgeRecord, rdEdge), rd_edge);
  img.u16(r + offsetof(EdgeRecord, EdgePower), power);
  img.u32(r + offsetof(EdgeRecord, Flag),
          k % EDGES_PER_GROUP == EDGES_PER_GROUP - 1 ? 1 : 0);
}

#endif  // WLANDIAG_SAMPLES_GEN_SHARED_H_
