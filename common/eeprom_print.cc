#include "eeprom_print.h"

#include <stdio.h>

#include "fixed2.h"
#include "modal_print.h"

namespace {

using Base = BaseHeaderCommon;  // at byte 0 in both layouts

}  // namespace

void print_base_version(const EepromImage *img) {
  printf("| Version: 0x%.4x   | Length: 0x%.4x | Checksum: 0x%.4x ",
         eep_u16le(img, offsetof(Base, Version)),
         eep_u16le(img, offsetof(Base, Length)),
         eep_u16le(img, offsetof(Base, Checksum)));
}

void print_base_mac_line(const EepromImage *img) {
  const size_t mac = offsetof(Base, MAC);
  printf("| MAC: %.2x:%.2x:%.2x:%.2x:%.2x:%.2x ", eep_u8(img, mac),
         eep_u8(img, mac + 1), eep_u8(img, mac + 2), eep_u8(img, mac + 3),
         eep_u8(img, mac + 4), eep_u8(img, mac + 5));
  printf("| RxMask: 0x%.2x | TxMask: 0x%.2x | RfSilent: 0x%.4x | btOptions: "
         "0x%.4x |\n",
         eep_u8(img, offsetof(Base, RxMask)), eep_u8(img, offsetof(Base, TxMask)),
         eep_u16le(img, offsetof(Base, RfSilent)),
         eep_u16le(img, offsetof(Base, btOptions)));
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

char *put_target_power(char *p, unsigned v) {
  *p++ = ' ';
  return put_fixed2(p, (int32_t)v, 2);
}

char *put_cal_point(char *p, unsigned j, unsigned pwr, unsigned vpd) {
  p = put_dec(p, j);
  *p++ = ':';
  *p++ = '(';
  p = put_fixed2(p, (int32_t)pwr, 4);
  *p++ = '/';
  p = put_dec(p, vpd);
  *p++ = ')';
  *p++ = ' ';
  return p;
}

char *put_ctl_edge_item(char *p, unsigned j, unsigned b) {
  *p++ = ' ';
  p = put_dec(p, j);
  p = put_str(p, ":pow=");
  p = put_dec(p, b & 0x3f);
  p = put_str(p, ",flag=");
  return put_hex2(p, b >> 6);
}

void print_target_entry(const EepromImage *img, size_t off, int npowers) {
  unsigned channel = eep_u8(img, off + offsetof(TargetPower8, bChannel));
  if (channel == 0xff)
    return;
  // The powers, joined before one printf for the line.
  char powers[LAYOUT_COUNT(TargetPower8, tPow2x) * (1 + FIXED2_BUF)];
  char *p = powers;
  const size_t pow = off + offsetof(TargetPower8, tPow2x);
  for (int i = 0; i < npowers && i < (int)LAYOUT_COUNT(TargetPower8, tPow2x); i++)
    p = put_target_power(p, eep_u8(img, pow + (size_t)i));
  *p = '\0';
  printf("  bChannel: %d;%s (dBm)\n", channel, powers);
}

void print_target_tables(const EepromImage *img, const TargetTable *tables,
                         size_t count) {
  static_assert(offsetof(TargetPower4, tPow2x) == offsetof(TargetPower8, tPow2x),
                "one reader for both entry forms");
  for (size_t t = 0; t < count; t++) {
    const TargetTable &table = tables[t];
    const bool four = table.powers == (int)sizeof(TargetPower4::tPow2x);
    const size_t entry_bytes = four ? sizeof(TargetPower4) : sizeof(TargetPower8);
    printf("%s\n", table.heading);
    for (int n = 0; n < table.entries; n++) {
      size_t entry = table.off + entry_bytes * (size_t)n;
      if (four)
        print_target4(img, entry);
      else
        print_target8(img, entry);
    }
  }
}

void print_cal_gain_line(const EepromImage *img, int gain, size_t pwr_off,
                         size_t vpd_off) {
  // The five points are the bulk of a decoded image; their text is built here
  // and the line printed with one conversion for them.
  char points[CAL_POINTS * (8 + FIXED2_BUF + 10)];
  char *p = points;
  for (unsigned j = 0; j < CAL_POINTS; j++)
    p = put_cal_point(p, j, eep_u8(img, pwr_off + j), eep_u8(img, vpd_off + j));
  *p = '\0';
  printf("    Gain %d: pwr dBm/vpd: %s\n", gain, points);
}

void print_cal_closed(const EepromImage *img, size_t pwr_off, size_t vpd_off,
                      int gains) {
  for (int g = 0; g < gains; g++)
    print_cal_gain_line(img, g, pwr_off + CAL_POINTS * (size_t)g,
                        vpd_off + CAL_POINTS * (size_t)g);
}

void print_pier_band(const EepromImage *img, const PierBand &b) {
  printf("%s: ", b.list);
  for (int p = 0; p < b.piers; p++)
    printf(" 0x%.2x ", eep_u8(img, b.piers_off + (size_t)p));
  printf("|\n");
  for (int p = 0; p < b.piers; p++) {
    if (eep_u8(img, b.piers_off + (size_t)p) == 0xff)
      continue;  // not in use; later piers keep their numbers
    printf("%s Cal Pier %d\n", b.band, p);
    for (int ch = 0; ch < b.chains; ch++) {
      printf("  Chain %d:\n", ch);
      b.print_record(img, b.records_off +
                              b.record_bytes * (size_t)(b.piers * ch + p));
    }
  }
}

void print_chain_byte_lines(const EepromImage *img, size_t m,
                            const ChainByteFields &fields, int chains) {
  for (const ChainByteField &f : fields.f) {
    size_t b = m + f.off;
    if (chains == 1)
      printf("| %-21s0:0x%.2x |\n", f.label, eep_hex8(img, b, f.is_signed));
    else
      printf("| %-21s0:0x%.2x   1:0x%.2x   2:0x%.2x   |\n", f.label,
             eep_hex8(img, b, f.is_signed), eep_hex8(img, b + 1, f.is_signed),
             eep_hex8(img, b + 2, f.is_signed));
  }
}

void print_spurs(const EepromImage *img, size_t off) {
  for (int k = 0; k < SPUR_ENTRIES; k++) {
    size_t spur = off + sizeof(SpurEntry) * (size_t)k;
    printf("| Spur %d: spurChan: 0x%.4x spurRangeLow: 0x%.2x spurRangeHigh: "
           "0x%.2x |\n",
           k, eep_u16le(img, spur + offsetof(SpurEntry, spurChan)),
           eep_u8(img, spur + offsetof(SpurEntry, spurRangeLow)),
           eep_u8(img, spur + offsetof(SpurEntry, spurRangeHigh)));
  }
}

void print_ctl_blocks(const EepromImage *img, const CtlLayout &ctl) {
  for (int i = 0; i < ctl.slots; i++) {
    unsigned v = eep_u8(img, ctl.index_off + (size_t)i);
    if (v == 0)
      continue;  // empty slot; later slots keep their numbers
    printf("| ctlIndex: offset %d, value %d\n", i, v);
    for (int ch = 0; ch < ctl.chains; ch++) {
      // The edge items, built here and printed with one conversion.
      char items[16 * 24];
      char *p = items;
      size_t e = ctl.data_off + ctl.slot_bytes * (size_t)i +
                 ctl.chain_bytes * (size_t)ch;
      for (int j = 0; j < ctl.edges && j < 16; j++)
        p = put_ctl_edge_item(
            p, (unsigned)j,
            eep_u8(img, e + sizeof(CtlEdgeEntry) * (size_t)j +
                            offsetof(CtlEdgeEntry, powerFlag)));
      *p = '\0';
      printf("  chain %d: %s\n", ch, items);
    }
  }
}

void print_edge_table(const EepromImage *img, const CtlLayout &ctl) {
  unsigned count = eep_u16le(img, ctl.count_off);
  printf("| eeNumCtls: %d\n", count);
  size_t records = (size_t)count * EDGES_PER_GROUP;
  size_t room = eep_fits(ctl.table_off, 0)
                    ? (EEPROM_BYTES - ctl.table_off) / sizeof(EdgeRecord)
                    : 0;
  if (records > room)
    records = room;
  for (size_t k = 0; k < records; k++) {
    size_t rec = ctl.table_off + sizeof(EdgeRecord) * k;
    char power[FIXED2_BUF];
    printf("|  edge %2d/%2d: rdEdge: %5d EdgePower: %s dBm Flag: 0x%.8x\n",
           (int)(k / EDGES_PER_GROUP), (int)(k % EDGES_PER_GROUP),
           eep_u16le(img, rec + offsetof(EdgeRecord, rdEdge)),
           fixed2(power, eep_u16le(img, rec + offsetof(EdgeRecord, EdgePower)), 2),
           eep_u32le(img, rec + offsetof(EdgeRecord, Flag)));
    if (k % EDGES_PER_GROUP == EDGES_PER_GROUP - 1)
      printf("|\n");
  }
}
