// Dual-band calibration piers and target power tables.
//
//   336  calFreqPier5G[8]   channel bytes, 0xff: pier not in use
//   344  calFreqPier2G[4]
//   348  5 GHz records: chain ch, pier p at 348 + 320 ch + 40 p
//  1308  2 GHz records: chain ch, pier p at 1308 + 160 ch + 40 p
//
// A 40-byte calibration record, closed-loop form (openLoopPwrCntl == 0):
//    0..19  power of gain g, point j at 5g + j (quarter-dB steps)
//   20..39  vpd of gain g, point j at 20 + 5g + j
// open-loop form (openLoopPwrCntl != 0), gains 0 and 1:
//    0  pwrPdg   10  vpdPdg   20  pcdac   30  empty    (each at + 5g + j)
//
// Target power entries: bChannel (0xff: not in use), then 4 or 8 half-dB
// powers; the seven tables lie back to back from byte 1788.
#include <stdio.h>

#include "eeprom_print.h"
#include "fixed2.h"
#include "nvdual.h"

namespace {

enum { CAL_RECORD = 40, CHAINS = 3 };

struct Band {
  const char *label;  // "2Ghz", "5Ghz"
  const char *list;   // name of the pier list
  size_t piers_off;
  int piers;
  size_t records_off;
};

const Band kBands[] = {
    {"2Ghz", "calFreqPier2G", 344, 4, 1308},
    {"5Ghz", "calFreqPier5G", 336, 8, 348},
};

struct TargetTable {
  const char *heading;
  size_t off;
  int entries;
  int powers;  // 4 or 8
};

// In print order: the 2 GHz tables first, though stored after the 5 GHz ones.
const TargetTable kTargets[] = {
    {"2Ghz CCK:", 1972, 3, 4},  {"2Ghz 11g:", 1987, 4, 4},
    {"2Ghz HT20:", 2007, 4, 8}, {"2Ghz HT40:", 2043, 4, 8},
    {"5Ghz 11a:", 1788, 8, 4},  {"5Ghz HT20:", 1828, 8, 8},
    {"5Ghz HT40:", 1900, 8, 8},
};

void print_band(const EepromImage *img, const Band &b) {
  printf("%s: ", b.list);
  for (int p = 0; p < b.piers; p++)
    printf(" 0x%.2x ", eep_u8(img, b.piers_off + p));
  printf("|\n");
  bool open_loop = eep_u8(img, DUAL_OPEN_LOOP) != 0;
  for (int p = 0; p < b.piers; p++) {
    if (eep_u8(img, b.piers_off + p) == 0xff)
      continue;  // not in use; later piers keep their numbers
    printf("%s Cal Pier %d\n", b.label, p);
    for (int ch = 0; ch < CHAINS; ch++) {
      printf("  Chain %d:\n", ch);
      size_t rec = b.records_off + (size_t)CAL_RECORD * (b.piers * ch + p);
      if (open_loop)
        eeprom_dual_cal_open_print(img, rec);
      else
        eeprom_dual_cal_closed_print(img, rec);
    }
  }
}

}  // namespace

void eeprom_dual_cal_closed_print(const EepromImage *img, size_t rec) {
  for (int g = 0; g < 4; g++)
    print_cal_gain_line(img, g, rec + 5 * g, rec + 20 + 5 * g);
}

void eeprom_dual_cal_open_print(const EepromImage *img, size_t rec) {
  static const char *const kLabels[] = {": pwrPdg: ", ", vpdPdg: ", ", pcdac: ",
                                        ", empty: "};
  for (int g = 0; g < 2; g++) {
    // Five lines "      %d: pwrPdg: %d, vpdPdg: %d, pcdac: %d, empty: %d\n",
    // built here and printed with the gain's heading in one printf.
    char lines[5 * 80];
    char *p = lines;
    for (int j = 0; j < 5; j++) {
      size_t e = rec + 5 * g + j;
      p = put_str(p, "      ");
      p = put_dec(p, (uint32_t)j);
      for (int f = 0; f < 4; f++) {
        p = put_str(p, kLabels[f]);
        p = put_dec(p, eep_u8(img, e + 10 * (size_t)f));
      }
      *p++ = '\n';
    }
    *p = '\0';
    printf("    Gain: %d:\n%s\n", g, lines);
  }
}

void eeprom_dual_calpiers_print(const EepromImage *img) {
  print_band(img, kBands[0]);
  printf("\n");
  print_band(img, kBands[1]);
}

void eeprom_dual_print_target4(const EepromImage *img, size_t entry) {
  print_target_entry(img, entry, 4);
}

void eeprom_dual_print_target8(const EepromImage *img, size_t entry) {
  print_target_entry(img, entry, 8);
}

void eeprom_dual_targets_print(const EepromImage *img) {
  for (const TargetTable &t : kTargets) {
    printf("%s\n", t.heading);
    for (int n = 0; n < t.entries; n++) {
      size_t entry = t.off + (size_t)(1 + t.powers) * n;
      if (t.powers == 4)
        eeprom_dual_print_target4(img, entry);
      else
        eeprom_dual_print_target8(img, entry);
    }
  }
}
