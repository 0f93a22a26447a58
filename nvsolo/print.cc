// The v4k image, every section in the program's order.
#include "eeprom_print.h"
#include "nvsolo.h"

void eeprom_v4k_print_all(const EepromImage *img) {
  field_open(nullptr, "base", '{');
  eeprom_v4k_base_print(img);
  field_close(nullptr);
  eeprom_v4k_custdata_print(img);

  field_open("\n2.4ghz:\n", "2.4ghz", '{');
  eeprom_v4k_modal_print(img);
  field_close(nullptr);
  field_open("\n", "calPiers", '{');
  eeprom_v4k_calfreqpiers_print(img);
  field_close(nullptr);
  field_open("\n", "targetPowers", '{');
  eeprom_v4k_print_targets(img);
  field_close(nullptr);
  field_open("\n", "ctl", '{');
  eeprom_v4k_ctl_print(img);
  field_close(nullptr);
  field_open("\n", "edges", '{');
  eeprom_v4k_print_edges(img);
  field_close(nullptr);
  field_text("\n");
  eeprom_v4k_print_other(img);
  field_text("\n");
}
