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
  if (U8(openLoopPwrCntl) != 0)
    eeprom_dual_cal_open_print(img, record);
  else
    eeprom_dual_cal_closed_print(img, record);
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
  // The four fields in their order; the text shows each name before it.
  static const char *const kNames[] = {"pwrPdg", "vpdPdg", "pcdac", "empty"};
  p = fw_put_open(p, nullptr, '{');
  p = fw_put_text(p, "      ");
  p = fw_put_index(p, j);
  for (int f = 0; f < 4; f++) {
    p = fw_put_text(p, f == 0 ? ": " : ", ");
    p = fw_put_text(p, kNames[f]);
    p = fw_put_text(p, ": ");
    p = fw_put_field(p, kNames[f], (int32_t)v[f], FW_DEC);
  }
  p = fw_put_text(p, "\n");
  return fw_put_close(p);
}

void eeprom_dual_cal_open_print(const EepromImage *img, size_t rec) {
  using R = CalPierOpen;
  for (unsigned g = 0; g < LAYOUT_COUNT(R, pwrPdg); g++) {
    // "    Gain: %d:\n", the five point lines, an empty line: built here and
    // written at once.
    char lines[2 * FW_PIECE_MAX + CAL_POINTS * 6 * FW_PIECE_MAX];
    char *p = fw_put_open(lines, nullptr, '[');
    p = fw_put_text(p, "    Gain: ");
    p = fw_put_index(p, g);
    p = fw_put_text(p, ":\n");
    for (unsigned j = 0; j < CAL_POINTS; j++) {
      const size_t point = CAL_POINTS * g + j;
      const unsigned v[4] = {U8_AT(pwrPdg[0], point), U8_AT(vpdPdg[0], point),
                             U8_AT(pcdac[0], point), U8_AT(empty[0], point)};
      p = put_cal_open_point(p, j, v);
    }
    p = fw_put_text(p, "\n");
    p = fw_put_close(p);
    fw_put_flush(lines, p);
  }
}

void eeprom_dual_calpiers_print(const EepromImage *img) {
  print_pier_band(img, kBands[0]);
  fw_text("\n");
  print_pier_band(img, kBands[1]);
}

void eeprom_dual_targets_print(const EepromImage *img) {
  print_target_tables(img, kTargets, sizeof kTargets / sizeof kTargets[0]);
}
