// The radar pulse-detection parameter record exchanged with the driver.
#ifndef WLANDIAG_COMMON_RADAR_PARAMS_H_
#define WLANDIAG_COMMON_RADAR_PARAMS_H_

#include <stdint.h>

// RadarParams: 15 signed 32-bit words in host byte order, 60 bytes.
//
//   word  field                 word  field
//   0     pe_firpwr             8     pe_usefir128
//   1     pe_rrssi              9     pe_blockradar
//   2     pe_height             10    pe_enmaxrssi
//   3     pe_prssi              11    pe_extchannel
//   4     pe_inband             12    pe_enabled
//   5     pe_relpwr             13    pe_enrelpwr
//   6     pe_relstep            14    pe_en_relstep_check
//   7     pe_maxlen
//
// In a record sent to the driver, RADAR_UNCHANGED in a word leaves that
// parameter as it is.
enum { RADAR_WORDS = 15 };
enum : int32_t { RADAR_UNCHANGED = 65535 };

struct RadarParams {
  int32_t word[RADAR_WORDS];
};

static_assert(sizeof(RadarParams) == 60, "the radar record is 60 bytes");

#endif  // WLANDIAG_COMMON_RADAR_PARAMS_H_
