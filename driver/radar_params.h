// The radar pulse-detection parameter record exchanged with the driver.
#ifndef WLANDIAG_DRIVER_RADAR_PARAMS_H_
#define WLANDIAG_DRIVER_RADAR_PARAMS_H_

#include <stddef.h>
#include <stdint.h>

#include "host_order.h"

// RadarParams: 15 signed 32-bit words in host byte order, 60 bytes. The
// struct declares the layout only: it is used through offsetof and sizeof,
// never laid over a buffer; the words are read and written through the
// host-order accessors.
struct RadarParams {
  uint8_t pe_firpwr[4];            // word 0
  uint8_t pe_rrssi[4];             // word 1
  uint8_t pe_height[4];            // word 2
  uint8_t pe_prssi[4];             // word 3
  uint8_t pe_inband[4];            // word 4
  uint8_t pe_relpwr[4];            // word 5
  uint8_t pe_relstep[4];           // word 6
  uint8_t pe_maxlen[4];            // word 7
  uint8_t pe_usefir128[4];         // word 8
  uint8_t pe_blockradar[4];        // word 9
  uint8_t pe_enmaxrssi[4];         // word 10
  uint8_t pe_extchannel[4];        // word 11
  uint8_t pe_enabled[4];           // word 12
  uint8_t pe_enrelpwr[4];          // word 13
  uint8_t pe_en_relstep_check[4];  // word 14
};

enum { RADAR_WORD_SIZE = 4, RADAR_WORDS = 15, RADAR_BYTES = sizeof(RadarParams) };

// In a record sent to the driver, RADAR_UNCHANGED in a word (upper 16 bits
// zero, not -1) leaves that parameter as it is.
enum : int32_t { RADAR_UNCHANGED = 65535 };

static_assert(sizeof(RadarParams) == 60, "the radar record is 60 bytes");
static_assert(RADAR_BYTES == RADAR_WORDS * RADAR_WORD_SIZE, "15 words, no padding");
static_assert(offsetof(RadarParams, pe_firpwr) == 0, "pe_firpwr is word 0");
static_assert(offsetof(RadarParams, pe_maxlen) == 28, "pe_maxlen is word 7");
static_assert(offsetof(RadarParams, pe_extchannel) == 44, "pe_extchannel is word 11");
static_assert(offsetof(RadarParams, pe_enabled) == 48, "pe_enabled is word 12");
static_assert(offsetof(RadarParams, pe_en_relstep_check) == 56,
              "pe_en_relstep_check is the last word");

// The signed word at byte offset off of the record rec of len bytes, in host
// byte order; 0 when the word does not lie wholly inside the record.
static inline int32_t radar_word(const uint8_t *rec, size_t len, size_t off) {
  return (int32_t)host_u32_at(rec, len, off);
}

// Stores v at byte offset off of the record, in host byte order; nothing
// when the word does not lie wholly inside the record.
static inline void radar_put_word(uint8_t *rec, size_t len, size_t off, int32_t v) {
  put_host_uint_at(rec, len, off, (uint32_t)v, RADAR_WORD_SIZE);
}

#endif  // WLANDIAG_DRIVER_RADAR_PARAMS_H_
