#include "eeprom_print.h"

#include <stdio.h>

#include "fixed2.h"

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
  int i = 0;
  for (; i + 16 <= n; i += 16) {  // whole rows, "%s0x%.2x %s" sixteen times
    uint8_t b[16];
    for (int k = 0; k < 16; k++)
      b[k] = eep_u8(img, off + i + k);
    printf("| 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x "
           "0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x |\n",
           b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10],
           b[11], b[12], b[13], b[14], b[15]);
  }
  for (; i < n; i++)  // a last, shorter row has no closing bar
    printf("%s0x%.2x ", i % 16 == 0 ? "| " : "", eep_u8(img, off + i));
}

// Target power entry (4 or 8 powers):
//   +0  bChannel   channel byte, 0xff: slot not in use
//   +1  power[n]   half-dB steps
void print_target_entry(const EepromImage *img, size_t off, int npowers) {
  unsigned channel = eep_u8(img, off);
  if (channel == 0xff)
    return;
  // The powers as " %.2f" items, joined before one printf for the line.
  char powers[8 * (1 + FIXED2_BUF)];
  char *p = powers;
  for (int i = 0; i < npowers && i < 8; i++) {
    *p++ = ' ';
    p = put_fixed2(p, eep_u8(img, off + 1 + i), 2);
  }
  *p = '\0';
  printf("  bChannel: %d;%s (dBm)\n", channel, powers);
}

void print_cal_gain_line(const EepromImage *img, int gain, size_t pwr_off,
                         size_t vpd_off) {
  // The five points "%d:(%.2f/%d) " are the bulk of a decoded image; their
  // text is built here and the line printed with one conversion for them.
  char points[5 * (8 + FIXED2_BUF + 10)];
  char *p = points;
  for (int j = 0; j < 5; j++) {
    *p++ = (char)('0' + j);
    *p++ = ':';
    *p++ = '(';
    p = put_fixed2(p, eep_u8(img, pwr_off + j), 4);
    *p++ = '/';
    p = put_dec(p, eep_u8(img, vpd_off + j));
    *p++ = ')';
    *p++ = ' ';
  }
  *p = '\0';
  printf("    Gain %d: pwr dBm/vpd: %s\n", gain, points);
}

// Spur entry, 4 bytes:
//   +0  spurChan       unsigned 16
//   +2  spurRangeLow   unsigned 8
//   +3  spurRangeHigh  unsigned 8
void print_spurs(const EepromImage *img, size_t off) {
  for (int k = 0; k < 5; k++) {
    size_t spur = off + 4 * (size_t)k;
    printf("| Spur %d: spurChan: 0x%.4x spurRangeLow: 0x%.2x spurRangeHigh: "
           "0x%.2x |\n",
           k, eep_u16le(img, spur), eep_u8(img, spur + 2), eep_u8(img, spur + 3));
  }
}

// CTL edge entry, 2 bytes: byte 0 = flag (bits 7-6) | power (bits 5-0).
// Each item reads " %d:pow=%d,flag=%.2x"; the items of a line are built here
// and printed with one conversion.
void print_ctl_edge_items(const EepromImage *img, size_t off, int count) {
  char items[16 * 20];
  char *p = items;
  for (int j = 0; j < count && j < 16; j++) {
    unsigned b = eep_u8(img, off + 2 * (size_t)j);
    *p++ = ' ';
    p = put_dec(p, (uint32_t)j);
    p = put_str(p, ":pow=");
    p = put_dec(p, b & 0x3f);
    p = put_str(p, ",flag=0");
    *p++ = (char)('0' + (b >> 6));
  }
  *p = '\0';
  printf("%s", items);
}

void print_ctl_blocks(const EepromImage *img, const CtlLayout &ctl) {
  for (int i = 0; i < ctl.slots; i++) {
    unsigned v = eep_u8(img, ctl.index_off + (size_t)i);
    if (v == 0)
      continue;  // empty slot; later slots keep their numbers
    printf("| ctlIndex: offset %d, value %d\n", i, v);
    for (int ch = 0; ch < ctl.chains; ch++) {
      printf("  chain %d: ", ch);
      print_ctl_edge_items(
          img, ctl.data_off + ctl.slot_bytes * (size_t)i + ctl.chain_bytes * (size_t)ch,
          ctl.edges);
      printf("\n");
    }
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
    char power[FIXED2_BUF];
    printf("|  edge %2d/%2d: rdEdge: %5d EdgePower: %s dBm Flag: 0x%.8x\n",
           (int)(k / EDGES_PER_GROUP), (int)(k % EDGES_PER_GROUP),
           eep_u16le(img, rec), fixed2(power, eep_u16le(img, rec + 2), 2),
           eep_u32le(img, rec + 4));
    if (k % EDGES_PER_GROUP == EDGES_PER_GROUP - 1)
      printf("|\n");
  }
}
