// Dual-band calibration piers and target power tables.
#include <stdio.h>

#include "dual_layout.h"
#include "eeprom_print.h"
#include "fixed2.h"
#include "nvdual.h"

namespace {

using I = DualImage;

// The form of every record is chosen by the base header's openLoopPwrCntl.
void print_cal_record(const EepromImage *img, size_t rec) {
  if (eep_u8(img, offsetof(DualBaseHeader, openLoopPwrCntl)) != 0)
    eeprom_dual_cal_open_print(img, rec);
  else
    eeprom_dual_cal_closed_print(img, rec);
}

const PierBand kBands[] = {
    {"2Ghz", "calFreqPier2G", offsetof(I, calFreqPier2G),
     (int)LAYOUT_COUNT(I, calFreqPier2G), offsetof(I, calPier2G),
     sizeof(CalPierRecord), DUAL_CHAINS, print_cal_record},
    {"5Ghz", "calFreqPier5G", offsetof(I, calFreqPier5G),
     (int)LAYOUT_COUNT(I, calFreqPier5G), offsetof(I, calPier5G),
     sizeof(CalPierRecord), DUAL_CHAINS, print_cal_record},
};
static_assert(sizeof(I::calPier2G[0]) ==
                      LAYOUT_COUNT(I, calFreqPier2G) * sizeof(CalPierRecord) &&
                  sizeof(I::calPier5G[0]) ==
                      LAYOUT_COUNT(I, calFreqPier5G) * sizeof(CalPierRecord),
              "a chain's records are one per pier");

// In print order: the 2 GHz tables first, though stored after the 5 GHz ones.
const TargetTable kTargets[] = {
    TARGET_TABLE(I, "2Ghz CCK:", target2GCck),
    TARGET_TABLE(I, "2Ghz 11g:", target2G11g),
    TARGET_TABLE(I, "2Ghz HT20:", target2GHT20),
    TARGET_TABLE(I, "2Ghz HT40:", target2GHT40),
    TARGET_TABLE(I, "5Ghz 11a:", target5G11a),
    TARGET_TABLE(I, "5Ghz HT20:", target5GHT20),
    TARGET_TABLE(I, "5Ghz HT40:", target5GHT40),
};

}  // namespace

void eeprom_dual_cal_closed_print(const EepromImage *img, size_t rec) {
  print_cal_closed(img, rec + offsetof(CalPierClosed, pwr),
                   rec + offsetof(CalPierClosed, vpd),
                   (int)LAYOUT_COUNT(CalPierClosed, pwr));
}

char *put_cal_open_point(char *p, unsigned j, const unsigned v[4]) {
  static const char *const kLabels[] = {": pwrPdg: ", ", vpdPdg: ", ", pcdac: ",
                                        ", empty: "};
  p = put_str(p, "      ");
  p = put_dec(p, j);
  for (int f = 0; f < 4; f++) {
    p = put_str(p, kLabels[f]);
    p = put_dec(p, v[f]);
  }
  *p++ = '\n';
  return p;
}

void eeprom_dual_cal_open_print(const EepromImage *img, size_t rec) {
  using O = CalPierOpen;
  for (unsigned g = 0; g < LAYOUT_COUNT(O, pwrPdg); g++) {
    // The five point lines, built here and printed with the gain's heading in
    // one printf.
    char lines[CAL_POINTS * 80];
    char *p = lines;
    for (unsigned j = 0; j < CAL_POINTS; j++) {
      size_t point = rec + CAL_POINTS * g + j;
      const unsigned v[4] = {eep_u8(img, point + offsetof(O, pwrPdg)),
                             eep_u8(img, point + offsetof(O, vpdPdg)),
                             eep_u8(img, point + offsetof(O, pcdac)),
                             eep_u8(img, point + offsetof(O, empty))};
      p = put_cal_open_point(p, j, v);
    }
    *p = '\0';
    printf("    Gain: %d:\n%s\n", g, lines);
  }
}

void eeprom_dual_calpiers_print(const EepromImage *img) {
  print_pier_band(img, kBands[0]);
  printf("\n");
  print_pier_band(img, kBands[1]);
}

void eeprom_dual_targets_print(const EepromImage *img) {
  print_target_tables(img, kTargets, sizeof kTargets / sizeof kTargets[0]);
}
