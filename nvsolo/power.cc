// v4k calibration piers and target power tables.
//
//   120  calFreqPier2G[3]   channel bytes, 0xff: pier not in use
//   123  calibration records, one chain: pier p at 123 + 20 p
//
// A 20-byte calibration record, gains 0 and 1, points j = 0..4:
//    0..9   power of gain g, point j at 5g + j (quarter-dB steps)
//   10..19  vpd of gain g, point j at 10 + 5g + j
//
// Target power entries: bChannel (0xff: not in use), then 4 or 8 half-dB
// powers; the four tables lie back to back from byte 183.
#include <stdio.h>

#include "eeprom_print.h"
#include "nvsolo.h"

namespace {

enum { CAL_PIERS = 120, PIERS = 3, CAL_RECORDS = 123, CAL_RECORD = 20 };

struct TargetTable {
  const char *heading;
  size_t off;
  int powers;  // 4 or 8; three entries each
};

const TargetTable kTargets[] = {
    {"2Ghz CCK:", 183, 4},
    {"2Ghz 11g:", 198, 4},
    {"2Ghz HT20:", 213, 8},
    {"2Ghz HT40:", 240, 8},
};

enum { TARGET_ENTRIES = 3 };

}  // namespace

void eeprom_v4k_calfreqpiers_print(const EepromImage *img) {
  printf("calFreqPier2G: ");
  for (int p = 0; p < PIERS; p++)
    printf(" 0x%.2x ", eep_u8(img, CAL_PIERS + p));
  printf("|\n");
  for (int p = 0; p < PIERS; p++) {
    if (eep_u8(img, CAL_PIERS + p) == 0xff)
      continue;  // not in use; later piers keep their numbers
    printf("2Ghz Cal Pier %d\n", p);
    printf("  Chain %d:\n", 0);
    size_t rec = CAL_RECORDS + (size_t)CAL_RECORD * p;
    for (int g = 0; g < 2; g++)
      print_cal_gain_line(img, g, rec + 5 * g, rec + 10 + 5 * g);
  }
  printf("\n");
}

void eeprom_v4k_print_target4(const EepromImage *img, size_t entry) {
  print_target_entry(img, entry, 4);
}

void eeprom_v4k_print_target8(const EepromImage *img, size_t entry) {
  print_target_entry(img, entry, 8);
}

void eeprom_v4k_print_targets(const EepromImage *img) {
  for (const TargetTable &t : kTargets) {
    printf("%s\n", t.heading);
    for (int n = 0; n < TARGET_ENTRIES; n++) {
      size_t entry = t.off + (size_t)(1 + t.powers) * n;
      if (t.powers == 4)
        eeprom_v4k_print_target4(img, entry);
      else
        eeprom_v4k_print_target8(img, entry);
    }
  }
}
