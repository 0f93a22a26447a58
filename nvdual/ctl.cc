// Dual-band conformance test limits.
//
//   2079  ctlIndex[24]     one byte per CTL slot; 0: empty slot
//   2104  CTL edge data    slot i, chain ch, edge j: 2 bytes at
//                          2104 + 48 i + 16 ch + 2 j
//   3256  eeNumCtls        u16: groups of eight records in the edge table
//   3260  edge table       records of 8 bytes, record k at 3260 + 8 k
#include <stdio.h>

#include "eeprom_print.h"
#include "nvdual.h"

enum {
  CTL_INDEX = 2079,
  CTL_SLOTS = 24,
  CTL_DATA = 2104,
  CTL_NUM = 3256,
  CTL_EDGES = 3260,
};

void eeprom_dual_ctl_print(const EepromImage *img) {
  for (int i = 0; i < CTL_SLOTS; i++) {
    unsigned v = eep_u8(img, CTL_INDEX + i);
    if (v == 0)
      continue;  // empty slot; later slots keep their numbers
    printf("| ctlIndex: offset %d, value %d\n", i, v);
    for (int ch = 0; ch < 3; ch++) {
      printf("  chain %d: ", ch);
      print_ctl_edge_items(img, CTL_DATA + 48 * i + 16 * ch, 8);
      printf("\n");
    }
  }
}

void eeprom_dual_edges_print(const EepromImage *img) {
  print_edge_table(img, CTL_NUM, CTL_EDGES);
}
