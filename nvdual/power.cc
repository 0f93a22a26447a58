// Dual-band calibration piers and target power tables.
#include "eeprom_print.h"
#include "dual_layout.h"
#include "nvdual.h"

namespace {

using I = DualImage;

// The form of every record is chosen by the base header's openLoopPwrCntl.
void print_cal_record(const EepromImage *img, size_t record) {
  using R = DualBaseHeader;
  const size_t rec = 0;
  if (F_U8(openLoopPwrCntl) != 0) {
    field_form("open-loop");
    eeprom_dual_cal_open_print(img, record);
  } else {
    field_form("closed-loop");
    eeprom_dual_cal_closed_print(img, record);
  }
}

const PierBand kBands[] = {
    {"2Ghz", "calFreqPier2G", "calFreqPier2GMHz", offsetof(I, calFreqPier2G),
     (int)LAYOUT_COUNT(I, calFreqPier2G), offsetof(I, calPier2G),
     sizeof(CalPierRecord), DUAL_CHAINS, print_cal_record},
    {"5Ghz", "calFreqPier5G", "calFreqPier5GMHz", offsetof(I, calFreqPier5G),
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
  // The four fields in their order, each after its label.
  static const char *const kLabels[] = {": pwrPdg: ", ", vpdPdg: ", ", pcdac: ",
                                        ", empty: "};
  static const char *const kKeys[] = {"pwrPdg", "vpdPdg", "pcdac", "empty"};
  p = field_put_open(p, nullptr, '{');
  p = field_put_text(p, "      ");
  p = field_put_index(p, j);
  for (int f = 0; f < 4; f++)
    p = field_put(p, kLabels[f], kKeys[f], (int32_t)v[f], FIELD_DEC);
  p = field_put_text(p, "\n");
  return field_put_close(p);
}

void eeprom_dual_cal_open_print(const EepromImage *img, size_t rec) {
  using R = CalPierOpen;
  for (unsigned g = 0; g < LAYOUT_COUNT(R, pwrPdg); g++) {
    // "    Gain: %d:\n", the five point lines, an empty line: built here and
    // written at once.
    char *p = field_put_open(field_line_start(), nullptr, '[');
    p = field_put_text(p, "    Gain: ");
    p = field_put_index(p, g);
    p = field_put_text(p, ":\n");
    for (unsigned j = 0; j < CAL_POINTS; j++) {
      const size_t point = CAL_POINTS * g + j;
      const unsigned v[4] = {F_U8_AT(pwrPdg[0], point), F_U8_AT(vpdPdg[0], point),
                             F_U8_AT(pcdac[0], point), F_U8_AT(empty[0], point)};
      p = put_cal_open_point(p, j, v);
    }
    p = field_put_text(p, "\n");
    field_line_end(field_put_close(p));
  }
}

void eeprom_dual_calpiers_print(const EepromImage *img, size_t) {
  print_pier_band(img, kBands[0]);
  field_text("\n");
  print_pier_band(img, kBands[1]);
}

void eeprom_dual_targets_print(const EepromImage *img, size_t) {
  print_target_tables(img, kTargets, sizeof kTargets / sizeof kTargets[0]);
}
