/*
 * Prints the parts of an EEPROM image that the layouts share, either as report text or, when
 * fw_json_mode is set, as JSON members through the field writer. Short lines go through fw_line,
 * whose key string maps each format argument to a member or marks it as text only. Long lines are
 * built piece by piece in a stack buffer with the fw_put_* calls and written at once by
 * fw_put_flush. Each fw_open or fw_open_n here is matched by an fw_close, so the writer's nesting
 * stays balanced.
 */
#include "eeprom_print.h"

#include <assert.h>
#include <string.h>

#include "fixed2.h"
#include "modal_print.h"

namespace {

// The most edge items one CTL chain line holds.
enum { CTL_EDGES_MAX = 16 };

// A table's heading without its colon, the key of its JSON array.
void heading_key(char *key, size_t size, const char *heading) {
  // The key is the heading up to its first colon, cut to size - 1 bytes, so "abc: x" gives "abc".
  size_t n = strcspn(heading, ":");
  if (n >= size)
    n = size - 1;
  memcpy(key, heading, n);
  key[n] = '\0';
}

}  // namespace

void print_base_version(const EepromImage *img) {
  using R = BaseHeaderCommon;  // at byte 0 in both layouts
  const size_t rec = 0;
  fw_line("| Version: 0x%.4x   | Length: 0x%.4x | Checksum: 0x%.4x ",
          "Version Length Checksum", U16(Version), U16(Length), U16(Checksum));
}

void print_base_mac_line(const EepromImage *img) {
  using R = BaseHeaderCommon;
  const size_t rec = 0;
  fw_line("| MAC: %.2x:%.2x:%.2x:%.2x:%.2x:%.2x ", "@MAC", U8_AT(MAC, 0),
          U8_AT(MAC, 1), U8_AT(MAC, 2), U8_AT(MAC, 3), U8_AT(MAC, 4),
          U8_AT(MAC, 5));
  fw_line("| RxMask: 0x%.2x | TxMask: 0x%.2x | RfSilent: 0x%.4x | btOptions: "
          "0x%.4x |\n",
          "RxMask TxMask RfSilent btOptions", U8(RxMask), U8(TxMask),
          U16(RfSilent), U16(btOptions));
}

void print_custdata(const EepromImage *img, size_t off, int n) {
  fw_open("\n| Custdata:                                       |\n", "Custdata",
          '[');
  int i = 0;
  // Only whole rows of CUSTDATA_ROW bytes take the framed format, and "*16" puts their sixteen
  // values into the open Custdata array. With n = 20, one full row prints and four items follow
  // from the loop below.
  for (; i + CUSTDATA_ROW <= n; i += CUSTDATA_ROW) {  // "%s0x%.2x %s" x 16
    uint8_t b[CUSTDATA_ROW];
    for (int k = 0; k < CUSTDATA_ROW; k++)
      b[k] = eep_u8(img, off + (size_t)(i + k));
    static_assert(CUSTDATA_ROW == 16, "the row's format has sixteen items");
    fw_line("| 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x "
            "0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x |\n",
            "*16", b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9],
            b[10], b[11], b[12], b[13], b[14], b[15]);
  }
  // The "$" key keeps the "| " prefix out of JSON. Only a leftover item at a multiple of
  // CUSTDATA_ROW gets that prefix.
  for (; i < n; i++)  // a last, shorter row has no closing bar
    fw_line("%s0x%.2x ", "$ *1", i % CUSTDATA_ROW == 0 ? "| " : "",
            eep_u8(img, off + (size_t)i));
  fw_close(nullptr);
}

// v counts half-dB steps, and the text is " %.2f" of v / 2, so 45 gives " 22.50".
char *put_target_power(char *p, unsigned v) {
  p = fw_put_text(p, " ");
  return fw_put_field(p, nullptr, (int32_t)v, FW_STEPS2);
}

// The text is "j:(pwr/vpd) " with pwr in quarter-dB steps as "%.2f": j 2, pwr 50 and vpd 120 give
// "2:(12.50/120) ".
char *put_cal_point(char *p, unsigned j, unsigned pwr, unsigned vpd) {
  p = fw_put_open(p, nullptr, '{');
  p = fw_put_index(p, j);
  p = fw_put_text(p, ":(");
  p = fw_put_field(p, "pwr", (int32_t)pwr, FW_STEPS4);
  p = fw_put_text(p, "/");
  p = fw_put_field(p, "vpd", (int32_t)vpd, FW_DEC);
  p = fw_put_text(p, ") ");
  return fw_put_close(p);
}

// The power is the low six bits and the flag the top two, printed as two hex digits: b 0xc5 gives
// pow=5, flag=03.
char *put_ctl_edge_item(char *p, unsigned j, unsigned b) {
  p = fw_put_open(p, nullptr, '{');
  p = fw_put_text(p, " ");
  p = fw_put_index(p, j);
  p = fw_put_labelled(p, ":pow=", (int32_t)(b & 0x3f), FW_DEC);
  p = fw_put_labelled(p, ",flag=", (int32_t)(b >> 6), FW_HEX2);
  return fw_put_close(p);
}

// slot becomes the entry's JSON key, and five_ghz picks the band for the bChannelMHz conversion.
// The line buffer holds three pieces plus one piece per power.
void print_target_entry(const EepromImage *img, size_t off, int npowers,
                        unsigned slot, bool five_ghz) {
  using R = TargetPower8;  // TargetPower4 alike up to its fourth power
  const size_t rec = off;
  unsigned channel = U8(bChannel);
  if (channel == 0xff)
    return;
  // "  bChannel: %d;", " %.2f" for each power, " (dBm)\n": built here and
  // written at once.
  char line[3 * FW_PIECE_MAX + LAYOUT_COUNT(R, tPow2x) * FW_PIECE_MAX];
  char key[12];
  *put_dec(key, slot) = '\0';
  char *p = fw_put_open(line, key, '{');
  p = fw_put_labelled(p, "  bChannel: ", (int32_t)channel, FW_DEC);
  if (fw_json_mode)
    p = fw_json_mhz(p, "bChannelMHz", channel, five_ghz);
  p = fw_put_text(p, ";");
  p = fw_put_open(p, "dBm", '[');
  // Powers past the record's tPow2x array are not read, which also keeps the writes inside line.
  for (int i = 0; i < npowers && i < (int)LAYOUT_COUNT(R, tPow2x); i++)
    p = put_target_power(p, U8_AT(tPow2x, i));
  p = fw_put_close(p);
  p = fw_put_text(p, " (dBm)\n");
  p = fw_put_close(p);
  fw_put_flush(line, p);
}

void print_target_tables(const EepromImage *img, const TargetTable *tables,
                         size_t count) {
  static_assert(offsetof(TargetPower4, tPow2x) == offsetof(TargetPower8, tPow2x),
                "one reader for both entry forms");
  for (size_t t = 0; t < count; t++) {
    const TargetTable &table = tables[t];
    // A table whose power count equals the length of TargetPower4's array steps by four-power
    // entries; any other count steps by TargetPower8's size.
    const bool four = table.powers == (int)sizeof(TargetPower4::tPow2x);
    const size_t entry_bytes = four ? sizeof(TargetPower4) : sizeof(TargetPower8);
    char key[32];
    heading_key(key, sizeof key, table.heading);
    fw_line("%s\n", "$", table.heading);
    fw_open(nullptr, key, '{');
    for (int n = 0; n < table.entries; n++)
      print_target_entry(img, table.off + entry_bytes * (size_t)n,
                         table.powers, (unsigned)n, table.heading[0] == '5');
    fw_close(nullptr);
  }
}

void print_cal_gain_line(const EepromImage *img, int gain, size_t pwr_off,
                         size_t vpd_off) {
  // "    Gain %d: pwr dBm/vpd: " and the five points: the bulk of a decoded
  // image, built here and written at once.
  char line[2 * FW_PIECE_MAX + CAL_POINTS * 3 * FW_PIECE_MAX];
  char *p = fw_put_open(line, nullptr, '[');
  p = fw_put_text(p, "    Gain ");
  p = fw_put_index(p, (unsigned)gain);
  p = fw_put_text(p, ": pwr dBm/vpd: ");
  for (unsigned j = 0; j < CAL_POINTS; j++)
    p = put_cal_point(p, j, eep_u8(img, pwr_off + j), eep_u8(img, vpd_off + j));
  p = fw_put_text(p, "\n");
  p = fw_put_close(p);
  fw_put_flush(line, p);
}

// Gain g's points start CAL_POINTS × g bytes past each base, so the gains' power bytes and vpd
// bytes each lie back to back.
void print_cal_closed(const EepromImage *img, size_t pwr_off, size_t vpd_off,
                      int gains) {
  for (int g = 0; g < gains; g++)
    print_cal_gain_line(img, g, pwr_off + CAL_POINTS * (size_t)g,
                        vpd_off + CAL_POINTS * (size_t)g);
}

// Prints the pier channel bytes, then for each pier in use a record per chain. In JSON the piers'
// frequencies also go under the list name with "MHz" added.
void print_pier_band(const EepromImage *img, const PierBand &b) {
  fw_line("%s: ", "$", b.list);
  fw_open(nullptr, b.list, '[');
  for (int p = 0; p < b.piers; p++)
    fw_line(" 0x%.2x ", "*1", eep_u8(img, b.piers_off + (size_t)p));
  fw_close("|\n");
  if (fw_json_mode) {  // the piers' frequencies, beside their channel bytes
    char key[40];
    size_t n = strlen(b.list);
    assert(n + sizeof "MHz" <= sizeof key);
    memcpy(key, b.list, n);
    memcpy(key + n, "MHz", sizeof "MHz");
    fw_open(nullptr, key, '[');
    for (int p = 0; p < b.piers; p++) {
      char item[FW_PIECE_MAX];
      fw_put_flush(item, fw_json_mhz(item, nullptr,
                                     eep_u8(img, b.piers_off + (size_t)p),
                                     b.band[0] == '5'));
    }
    fw_close(nullptr);
  }
  fw_open(nullptr, b.band, '{');
  for (int p = 0; p < b.piers; p++) {
    if (eep_u8(img, b.piers_off + (size_t)p) == 0xff)
      continue;  // not in use; later piers keep their numbers
    fw_line("%s Cal Pier %d\n", "$ _", b.band, p);
    fw_open_n(nullptr, (unsigned)p, '[');
    for (int ch = 0; ch < b.chains; ch++) {
      fw_line("  Chain %d:\n", "_", ch);
      fw_open(nullptr, nullptr, '[');
      // Records are grouped by chain: all piers of chain 0 come first, then those of chain 1. With
      // 3 piers, chain 1's pier 2 is record 5.
      b.print_record(img, b.records_off +
                              b.record_bytes * (size_t)(b.piers * ch + p));
      fw_close(nullptr);
    }
    fw_close(nullptr);
  }
  fw_close(nullptr);
}

void print_chain_byte_lines(const EepromImage *img, size_t m,
                            const ChainByteFields &fields, int chains) {
  for (const ChainByteField &f : fields.f) {
    // The chains' bytes lie consecutive from b. The "=" key makes the label, up to its colon, the
    // member's name. "~" keeps a signed byte signed in JSON, so 0x80 prints as 0xffffff80 in text
    // and as -128 in JSON.
    size_t b = m + f.off;
    // The label names the member; a signed byte is widened for "%x".
    if (chains == 1)
      fw_line("| %-21s0:0x%.2x |\n", f.is_signed ? "= ~*1" : "= *1", f.label,
              eep_hex8(img, b, f.is_signed));
    else
      fw_line("| %-21s0:0x%.2x   1:0x%.2x   2:0x%.2x   |\n",
              f.is_signed ? "= ~*3" : "= *3", f.label,
              eep_hex8(img, b, f.is_signed), eep_hex8(img, b + 1, f.is_signed),
              eep_hex8(img, b + 2, f.is_signed));
  }
}

void print_spurs(const EepromImage *img, size_t off) {
  using R = SpurEntry;
  fw_open(nullptr, "Spur", '[');
  for (int k = 0; k < SPUR_ENTRIES; k++) {
    // Entries lie sizeof(SpurEntry) apart, and the "_" key leaves the entry number k out of JSON.
    const size_t rec = off + sizeof(SpurEntry) * (size_t)k;
    fw_open(nullptr, nullptr, '{');
    fw_line("| Spur %d: spurChan: 0x%.4x spurRangeLow: 0x%.2x spurRangeHigh: "
            "0x%.2x |\n",
            "_ spurChan spurRangeLow spurRangeHigh", k, U16(spurChan),
            U8(spurRangeLow), U8(spurRangeHigh));
    fw_close(nullptr);
  }
  fw_close(nullptr);
}

void print_ctl_blocks(const EepromImage *img, const CtlLayout &ctl) {
  fw_open(nullptr, "ctlIndex", '{');
  for (int i = 0; i < ctl.slots; i++) {
    unsigned v = eep_u8(img, ctl.index_off + (size_t)i);
    if (v == 0)
      continue;  // empty slot; later slots keep their numbers
    fw_open_n(nullptr, (unsigned)i, '{');
    fw_line("| ctlIndex: offset %d, value %d\n", "_ value", i, v);
    fw_open(nullptr, "chain", '[');
    for (int ch = 0; ch < ctl.chains; ch++) {
      // "  chain %d: %s\n" with the edge items: built here, written at once.
      char line[2 * FW_PIECE_MAX + CTL_EDGES_MAX * 3 * FW_PIECE_MAX];
      char *p = fw_put_open(line, nullptr, '[');
      p = fw_put_text(p, "  chain ");
      p = fw_put_index(p, (unsigned)ch);
      p = fw_put_text(p, ": ");
      // Slot i, chain ch starts slot_bytes × i + chain_bytes × ch past data_off. Edge j's
      // powerFlag byte lies sizeof(CtlEdgeEntry) × j further on.
      size_t e = ctl.data_off + ctl.slot_bytes * (size_t)i +
                 ctl.chain_bytes * (size_t)ch;
      // Edges past CTL_EDGES_MAX are not printed, which keeps the line buffer large enough.
      for (int j = 0; j < ctl.edges && j < CTL_EDGES_MAX; j++)
        p = put_ctl_edge_item(
            p, (unsigned)j,
            eep_u8(img, e + sizeof(CtlEdgeEntry) * (size_t)j +
                            offsetof(CtlEdgeEntry, powerFlag)));
      p = fw_put_text(p, "\n");
      p = fw_put_close(p);
      fw_put_flush(line, p);
    }
    fw_close(nullptr);
    fw_close(nullptr);
  }
  fw_close(nullptr);
}

void print_edge_table(const EepromImage *img, const CtlLayout &ctl) {
  using R = EdgeRecord;
  unsigned count = eep_u16le(img, ctl.count_off);
  fw_line("| eeNumCtls: %d\n", "eeNumCtls", count);
  size_t records = (size_t)count * EDGES_PER_GROUP;
  // Only records lying wholly inside the image are listed: if EEPROM_BYTES - table_off were 100
  // and a record 8 bytes, room would be 12. A table_off outside the image leaves no room.
  size_t room = eep_fits(ctl.table_off, 0)
                    ? (EEPROM_BYTES - ctl.table_off) / sizeof(EdgeRecord)
                    : 0;
  if (records > room)
    records = room;
  fw_open(nullptr, "edge", '[');
  for (size_t k = 0; k < records; k++) {
    const size_t rec = ctl.table_off + sizeof(EdgeRecord) * k;
    // Each group of EDGES_PER_GROUP records is its own JSON array, and the text adds a bar line
    // after each complete group.
    if (k % EDGES_PER_GROUP == 0)
      fw_open(nullptr, nullptr, '[');
    char power[FIXED2_BUF];
    fw_open(nullptr, nullptr, '{');
    // The two "_" keys keep the group and record numbers out of JSON, and "#" writes EdgePower's
    // fixed2 text as a number.
    fw_line("|  edge %2d/%2d: rdEdge: %5d EdgePower: %s dBm Flag: 0x%.8x\n",
            "_ _ rdEdge #EdgePower Flag", (int)(k / EDGES_PER_GROUP),
            (int)(k % EDGES_PER_GROUP), U16(rdEdge),
            fixed2(power, U16(EdgePower), 2), U32(Flag));
    fw_close(nullptr);
    if (k % EDGES_PER_GROUP == EDGES_PER_GROUP - 1)
      fw_close("|\n");
  }
  // When room cuts the list inside a group, that group's array is still closed, but no bar line is
  // written.
  if (records % EDGES_PER_GROUP != 0)
    fw_close(nullptr);  // a last group cut short
  fw_close(nullptr);
}
