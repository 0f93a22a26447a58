// The dual-band image, every section in the program's order.
#include "eeprom_print.h"
#include "dual_layout.h"
#include "nvdual.h"

void eeprom_dual_print_all(const EepromImage *img) {
  field_open(nullptr, "base", '{');
  eeprom_dual_base_print(img);
  field_close(nullptr);
  print_custdata(img, offsetof(DualImage, Custdata),
                 (int)sizeof(DualImage::Custdata));

  field_open("\n2.4ghz:\n", "2.4ghz", '{');
  eeprom_dual_modal_print(img, 1);
  field_close(nullptr);
  field_open("\n5ghz:\n", "5ghz", '{');
  eeprom_dual_modal_print(img, 0);
  field_close(nullptr);

  field_open("\n", "calPiers", '{');
  eeprom_dual_calpiers_print(img);
  field_close(nullptr);
  field_open("\n", "targetPowers", '{');
  eeprom_dual_targets_print(img);
  field_close(nullptr);
  field_open("\n", "ctl", '{');
  eeprom_dual_ctl_print(img);
  field_close(nullptr);
  field_open("\n", "edges", '{');
  eeprom_dual_edges_print(img);
  field_close("\n");
}
