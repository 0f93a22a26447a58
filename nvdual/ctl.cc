// Dual-band conformance test limits: the CTL slots, then eeNumCtls and the
// edge table.
#include "eeprom_print.h"
#include "dual_layout.h"
#include "nvdual.h"

void eeprom_dual_ctl_print(const EepromImage *img, size_t) {
  print_ctl_blocks(img, *cal_dual_layout.ctl);
}

void eeprom_dual_edges_print(const EepromImage *img, size_t) {
  print_edge_table(img, *cal_dual_layout.ctl);
}
