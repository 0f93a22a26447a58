#include "eeprom_print.h"

#include <stdio.h>

void print_base_version(const EepromImage *img) {
  printf("| Version: 0x%.4x   | Length: 0x%.4x | Checksum: 0x%.4x ",
         eep_u16le(img, 0), eep_u16le(img, 4), eep_u16le(img, 2));
}

void print_base_mac_line(const EepromImage *img) {
  printf("| MAC: %.2x:%.2x:%.2x:%.2x:%.2x:%.2x ", eep_u8(img, 12),
         eep_u8(img, 13), eep_u8(img, 14), eep_u8(img, 15), eep_u8(img, 16),
         eep_u8(img, 17));
  printf("| RxMask: 0x%.2x | TxMask: 0x%.2x | RfSilent: 0x%.4x | btOptions: "
         "0x%.4x |\n",
         eep_u8(img, 18), eep_u8(img, 19), eep_u16le(img, 20),
         eep_u16le(img, 22));
}

void print_custdata(const EepromImage *img, size_t off, int n) {
  printf("\n| Custdata:                                       |\n");
  for (int i = 0; i < n; i++)
    printf("%s0x%.2x %s", i % 16 == 0 ? "| " : "", eep_u8(img, off + i),
           i % 16 == 15 ? "|\n" : "");
}

// Target power entry (4 or 8 powers):
//   +0  bChannel   channel byte, 0xff: slot not in use
//   +1  power[n]   half-dB steps
void print_target_entry(const EepromImage *img, size_t off, int npowers) {
  unsigned channel = eep_u8(img, off);
  if (channel == 0xff)
    return;
  printf("  bChannel: %d;", channel);
  for (int i = 0; i < npowers; i++)
    printf(" %.2f", eep_u8(img, off + 1 + i) * 0.5);
  printf(" (dBm)\n");
}

void print_cal_gain_line(const EepromImage *img, int gain, size_t pwr_off,
                         size_t vpd_off) {
  printf("    Gain %d: pwr dBm/vpd: ", gain);
  for (int j = 0; j < 5; j++)
    printf("%d:(%.2f/%d) ", j, eep_u8(img, pwr_off + j) * 0.25,
           eep_u8(img, vpd_off + j));
  printf("\n");
}

// CTL edge entry, 2 bytes: byte 0 = flag (bits 7-6) | power (bits 5-0).
void print_ctl_edge_items(const EepromImage *img, size_t off, int count) {
  for (int j = 0; j < count; j++) {
    unsigned b = eep_u8(img, off + 2 * (size_t)j);
    printf(" %d:pow=%d,flag=%.2x", j, b & 0x3f, b >> 6);
  }
}

// Edge record, 8 bytes:
//   +0  rdEdge     unsigned 16
//   +2  EdgePower  unsigned 16, half-dB steps
//   +4  Flag       unsigned 32
enum { EDGE_RECORD = 8, EDGES_PER_GROUP = 8 };

void print_edge_table(const EepromImage *img, size_t count_off,
                      size_t table_off) {
  unsigned count = eep_u16le(img, count_off);
  printf("| eeNumCtls: %d\n", count);
  size_t records = (size_t)count * EDGES_PER_GROUP;
  size_t room = eep_fits(table_off, 0) ? (EEPROM_BYTES - table_off) / EDGE_RECORD : 0;
  if (records > room)
    records = room;
  for (size_t k = 0; k < records; k++) {
    size_t rec = table_off + EDGE_RECORD * k;
    printf("|  edge %2d/%2d: rdEdge: %5d EdgePower: %.2f dBm Flag: 0x%.8x\n",
           (int)(k / EDGES_PER_GROUP), (int)(k % EDGES_PER_GROUP),
           eep_u16le(img, rec), eep_u16le(img, rec + 2) * 0.5,
           eep_u32le(img, rec + 4));
    if (k % EDGES_PER_GROUP == EDGES_PER_GROUP - 1)
      printf("|\n");
  }
}
