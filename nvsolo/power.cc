// v4k calibration piers and target power tables.
#include "eeprom_print.h"
#include "v4k_layout.h"
#include "nvsolo.h"

namespace {

// The single v4k layout, whose pier and target tables drive both printers below.
const CalLayout &v4k = cal_v4k_layout;

// Adapts print_cal_closed to the record callback that print_pier_band takes.
void print_cal_record(const EepromImage *img, const CalPierTable &t,
                      size_t rec) {
  print_cal_closed(img, t, rec);
}

}  // namespace

void eeprom_v4k_calpiers_print(const EepromImage *img, size_t) {
  // Each pier table in layout order, then one empty line.
  for (int i = 0; i < v4k.pier_table_count; i++)
    print_pier_band(img, v4k.pier_tables[i], print_cal_record);
  field_text("\n");
}

void eeprom_v4k_targets_print(const EepromImage *img, size_t) {
  print_target_tables(img, v4k.target_tables, v4k.target_table_count);
}
