// Dual-band conformance test limits.
//
//   2079  ctlIndex[24]     one byte per CTL slot; 0: empty slot
//   2104  CTL edge data    slot i, chain ch, edge j: 2 bytes at
//                          2104 + 48 i + 16 ch + 2 j
//   3256  eeNumCtls        u16: groups of eight records in the edge table
//   3260  edge table       records of 8 bytes, record k at 3260 + 8 k
#include "eeprom_print.h"
#include "nvdual.h"

enum { CTL_NUM = 3256, CTL_EDGES = 3260 };

const CtlLayout kDualCtl = {2079, 24, 2104, 48, 3, 16, 8};

void eeprom_dual_ctl_print(const EepromImage *img) {
  print_ctl_blocks(img, kDualCtl);
}

void eeprom_dual_edges_print(const EepromImage *img) {
  print_edge_table(img, CTL_NUM, CTL_EDGES);
}
