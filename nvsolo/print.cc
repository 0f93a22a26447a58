// The v4k image, every section in the program's order.
#include "eeprom_print.h"
#include "nvsolo.h"

void eeprom_v4k_print_all(const EepromImage *img) {
  fw_open(nullptr, "base", '{');
  eeprom_v4k_base_print(img);
  fw_close(nullptr);
  eeprom_v4k_custdata_print(img);

  fw_open("\n2.4ghz:\n", "2.4ghz", '{');
  eeprom_v4k_modal_print(img);
  fw_close(nullptr);
  fw_open("\n", "calPiers", '{');
  eeprom_v4k_calfreqpiers_print(img);
  fw_close(nullptr);
  fw_open("\n", "targetPowers", '{');
  eeprom_v4k_print_targets(img);
  fw_close(nullptr);
  fw_open("\n", "ctl", '{');
  eeprom_v4k_ctl_print(img);
  fw_close(nullptr);
  fw_open("\n", "edges", '{');
  eeprom_v4k_print_edges(img);
  fw_close(nullptr);
  fw_text("\n");
  eeprom_v4k_print_other(img);
  fw_text("\n");
}
