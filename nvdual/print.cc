// The dual-band image, every section in the program's order.
#include <stdio.h>

#include "dual_layout.h"
#include "eeprom_print.h"
#include "nvdual.h"

namespace {

constexpr CtlLayout kDualCtl = ctl_layout_of<DualImage>();

}  // namespace

void eeprom_dual_print_all(const EepromImage *img) {
  eeprom_dual_base_print(img);
  print_custdata(img, offsetof(DualImage, Custdata),
                 (int)sizeof(DualImage::Custdata));

  printf("\n2.4ghz:\n");
  eeprom_dual_modal_print(img, 1);
  printf("\n5ghz:\n");
  eeprom_dual_modal_print(img, 0);

  printf("\n");
  eeprom_dual_calpiers_print(img);
  printf("\n");
  eeprom_dual_targets_print(img);
  printf("\n");
  print_ctl_blocks(img, kDualCtl);
  printf("\n");
  print_edge_table(img, kDualCtl);
  printf("\n");
}
