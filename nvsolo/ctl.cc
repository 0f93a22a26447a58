// v4k conformance test limits: the CTL blocks, then eeNumCtls and the edge
// table.
//
// The edge table is listed from eeNumCtls alone; a count above 12 lists the
// image bytes after the table, up to the last record wholly inside the image.
#include "eeprom_print.h"
#include "v4k_layout.h"
#include "nvsolo.h"

void eeprom_v4k_ctl_print(const EepromImage *img, size_t) {
  print_ctl_blocks(img, *cal_v4k_layout.ctl);
}

void eeprom_v4k_edges_print(const EepromImage *img, size_t) {
  print_edge_table(img, *cal_v4k_layout.ctl);
}
