// v4k conformance test limits.
//
//   267  ctlIndex[12]     one byte per CTL block; 0: empty block
//   279  (not read)
//   280  CTL edge data    block i, entry j: 2 bytes at 280 + 8 i + 2 j
//   376  eeNumCtls        u16: groups of eight records in the edge table
//   378  (not read)
//   380  edge table       records of 8 bytes, record k at 380 + 8 k
//
// The edge table is listed from eeNumCtls alone; a count above 12 lists the
// image bytes after the table, up to the last record wholly inside the image.
#include "eeprom_print.h"
#include "nvsolo.h"

enum { CTL_NUM = 376, CTL_EDGES = 380 };

// One chain: the chain stride is never used.
const CtlLayout kV4kCtl = {267, 12, 280, 8, 1, 0, 4};

void eeprom_v4k_ctl_print(const EepromImage *img) {
  print_ctl_blocks(img, kV4kCtl);
}

void eeprom_v4k_print_edges(const EepromImage *img) {
  print_edge_table(img, CTL_NUM, CTL_EDGES);
}
