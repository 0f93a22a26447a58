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
#include <stdio.h>

#include "eeprom_print.h"
#include "nvsolo.h"

enum {
  CTL_INDEX = 267,
  CTL_BLOCKS = 12,
  CTL_DATA = 280,
  CTL_BLOCK = 8,
  CTL_ENTRIES = 4,
  CTL_NUM = 376,
  CTL_EDGES = 380,
};

void eeprom_v4k_ctl_print(const EepromImage *img) {
  for (int i = 0; i < CTL_BLOCKS; i++) {
    unsigned v = eep_u8(img, CTL_INDEX + i);
    if (v == 0)
      continue;  // empty block; later blocks keep their numbers
    printf("| ctlIndex: offset %d, value %d\n", i, v);
    printf("  chain %d: ", 0);
    print_ctl_edge_items(img, CTL_DATA + (size_t)CTL_BLOCK * i, CTL_ENTRIES);
    printf("\n");
  }
}

void eeprom_v4k_print_edges(const EepromImage *img) {
  print_edge_table(img, CTL_NUM, CTL_EDGES);
}
