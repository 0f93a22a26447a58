// Dual-band calibration piers and target power tables.
#include "eeprom_print.h"
#include "dual_layout.h"
#include "nvdual.h"

namespace {

const CalLayout &dual = cal_dual_layout;

// The form of every record is chosen by the base header's openLoopPwrCntl.
void print_cal_record(const EepromImage *img, const CalPierTable &t,
                      size_t record) {
  if (cal_open_loop(img, LAYOUT_DUAL)) {
    field_form("open-loop");
    eeprom_dual_cal_open_print(img, record);
  } else {
    field_form("closed-loop");
    print_cal_closed(img, t, record);
  }
}

}  // namespace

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
  // In the view's order, 2 GHz first; an empty line between the bands.
  for (int i = 0; i < dual.pier_table_count; i++) {
    if (i > 0)
      field_text("\n");
    print_pier_band(img, dual.pier_tables[i], print_cal_record);
  }
}

void eeprom_dual_targets_print(const EepromImage *img, size_t) {
  print_target_tables(img, dual.target_tables, dual.target_table_count);
}
