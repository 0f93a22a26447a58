#include "eeprom_print.h"

#include <assert.h>
#include <string.h>

#include "fixed2.h"
#include "json_out.h"
#include "modal_print.h"

namespace {

// JSON: the member key (the next item when NULL) holding the frequency of
// channel byte c in MHz, 2300 + c in the 2.4 GHz band, 4800 + 5 c in the 5
// GHz band (five_ghz); null when c is 0xff (not in use).
char *put_mhz(char *p, const char *key, unsigned c, bool five_ghz) {
  unsigned mhz = five_ghz ? 4800 + 5 * c : 2300 + c;
  return field_put_json_uint(p, key, mhz, c == 0xff);
}

// The most edge items one CTL chain line holds.
enum { CTL_EDGES_MAX = 16 };

// A table's heading without its colon, the key of its JSON object.
void heading_key(char *key, size_t size, const char *heading) {
  size_t n = strcspn(heading, ":");
  assert(n < size);
  (void)size;
  memcpy(key, heading, n);
  key[n] = '\0';
}

}  // namespace

void print_base_version(const EepromImage *img) {
  using R = BaseHeaderCommon;  // at byte 0 in both layouts
  const size_t rec = 0;
  field_line("| Version: 0x%.4x   | Length: 0x%.4x | Checksum: 0x%.4x ",
          "Version Length Checksum", F_U16(Version), F_U16(Length), F_U16(Checksum));
}

void print_base_mac_line(const EepromImage *img) {
  using R = BaseHeaderCommon;
  const size_t rec = 0;
  field_line("| MAC: %.2x:%.2x:%.2x:%.2x:%.2x:%.2x ", "@MAC", F_U8_AT(MAC, 0),
          F_U8_AT(MAC, 1), F_U8_AT(MAC, 2), F_U8_AT(MAC, 3), F_U8_AT(MAC, 4),
          F_U8_AT(MAC, 5));
  field_line("| RxMask: 0x%.2x | TxMask: 0x%.2x | RfSilent: 0x%.4x | btOptions: "
          "0x%.4x |\n",
          "RxMask TxMask RfSilent btOptions", F_U8(RxMask), F_U8(TxMask),
          F_U16(RfSilent), F_U16(btOptions));
}

void print_custdata(const EepromImage *img, size_t off, int n) {
  field_open("\n| Custdata:                                       |\n", "Custdata",
          '[');
  int i = 0;
  for (; i + CUSTDATA_ROW <= n; i += CUSTDATA_ROW) {  // "%s0x%.2x %s" x 16
    uint8_t b[CUSTDATA_ROW];
    for (int k = 0; k < CUSTDATA_ROW; k++)
      b[k] = eep_u8(img, off + (size_t)(i + k));
    static_assert(CUSTDATA_ROW == 16, "the row's format has sixteen items");
    field_line("| 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x "
            "0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x |\n",
            "*16", b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9],
            b[10], b[11], b[12], b[13], b[14], b[15]);
  }
  for (; i < n; i++)  // a last, shorter row has no closing bar
    field_line("%s0x%.2x ", "$ *1", i % CUSTDATA_ROW == 0 ? "| " : "",
            eep_u8(img, off + (size_t)i));
  field_close(nullptr);
}

char *put_target_power(char *p, unsigned v) {
  return field_put(p, " ", nullptr, (int32_t)v, FIELD_STEPS2);
}

char *put_cal_point(char *p, unsigned j, unsigned pwr, unsigned vpd) {
  p = field_put_open(p, nullptr, '{');
  p = field_put_index(p, j);
  p = field_put(p, ":(", "pwr", (int32_t)pwr, FIELD_STEPS4);
  p = field_put(p, "/", "vpd", (int32_t)vpd, FIELD_DEC);
  p = field_put_text(p, ") ");
  return field_put_close(p);
}

char *put_ctl_edge_item(char *p, unsigned j, unsigned b) {
  p = field_put_open(p, nullptr, '{');
  p = field_put_text(p, " ");
  p = field_put_index(p, j);
  p = field_put(p, ":pow=", "pow", (int32_t)(b & 0x3f), FIELD_DEC);
  p = field_put(p, ",flag=", "flag", (int32_t)(b >> 6), FIELD_HEX2);
  return field_put_close(p);
}

void print_target_entry(const EepromImage *img, size_t off, int npowers,
                        unsigned slot, bool five_ghz) {
  using R = TargetPower8;  // TargetPower4 alike up to its fourth power
  const size_t rec = off;
  unsigned channel = F_U8(bChannel);
  if (channel == 0xff) {
    field_unused_n(slot);
    return;
  }
  // "  bChannel: %d;", " %.2f" for each power, " (dBm)\n": built here and
  // written at once.
  char key[12];
  *put_dec(key, slot) = '\0';
  char *p = field_put_open(field_line_start(), key, '{');
  p = field_put(p, "  bChannel: ", "bChannel", (int32_t)channel, FIELD_DEC);
  p = put_mhz(p, "bChannelMHz", channel, five_ghz);
  p = field_put_text(p, ";");
  p = field_put_open(p, "dBm", '[');
  for (int i = 0; i < npowers && i < (int)LAYOUT_COUNT(R, tPow2x); i++)
    p = put_target_power(p, F_U8_AT(tPow2x, i));
  p = field_put_close(p);
  p = field_put_text(p, " (dBm)\n");
  p = field_put_close(p);
  field_line_end(p);
}

void print_target_tables(const EepromImage *img, const TargetTable *tables,
                         size_t count) {
  static_assert(offsetof(TargetPower4, tPow2x) == offsetof(TargetPower8, tPow2x),
                "one reader for both entry forms");
  for (size_t t = 0; t < count; t++) {
    const TargetTable &table = tables[t];
    const bool four = table.powers == (int)sizeof(TargetPower4::tPow2x);
    const size_t entry_bytes = four ? sizeof(TargetPower4) : sizeof(TargetPower8);
    char key[JSON_KEY_MAX + 1];
    heading_key(key, sizeof key, table.heading);
    field_line("%s\n", "$", table.heading);
    field_open(nullptr, key, '{');
    for (int n = 0; n < table.entries; n++)
      print_target_entry(img, table.off + entry_bytes * (size_t)n,
                         table.powers, (unsigned)n, table.heading[0] == '5');
    field_close(nullptr);
  }
}

void print_cal_gain_line(const EepromImage *img, int gain, size_t pwr_off,
                         size_t vpd_off) {
  // "    Gain %d: pwr dBm/vpd: " and the five points: the bulk of a decoded
  // image, built here and written at once.
  char *p = field_put_open(field_line_start(), nullptr, '[');
  p = field_put_text(p, "    Gain ");
  p = field_put_index(p, (unsigned)gain);
  p = field_put_text(p, ": pwr dBm/vpd: ");
  for (unsigned j = 0; j < CAL_POINTS; j++)
    p = put_cal_point(p, j, eep_u8(img, pwr_off + j), eep_u8(img, vpd_off + j));
  p = field_put_text(p, "\n");
  field_line_end(field_put_close(p));
}

void print_cal_closed(const EepromImage *img, size_t pwr_off, size_t vpd_off,
                      int gains) {
  for (int g = 0; g < gains; g++)
    print_cal_gain_line(img, g, pwr_off + CAL_POINTS * (size_t)g,
                        vpd_off + CAL_POINTS * (size_t)g);
}

void print_pier_band(const EepromImage *img, const PierBand &b) {
  field_line("%s: ", "$", b.list);
  field_open(nullptr, b.list, '[');
  for (int p = 0; p < b.piers; p++)
    field_line(" 0x%.2x ", "*1", eep_u8(img, b.piers_off + (size_t)p));
  field_close("|\n");
  if (field_json) {  // the piers' frequencies, beside their channel bytes
    char *p = field_put_open(field_line_start(), b.list_mhz, '[');
    for (int i = 0; i < b.piers; i++)
      p = put_mhz(p, nullptr, eep_u8(img, b.piers_off + (size_t)i),
                  b.band[0] == '5');
    field_line_end(field_put_close(p));
  }
  field_open(nullptr, b.band, '{');
  for (int p = 0; p < b.piers; p++) {
    if (eep_u8(img, b.piers_off + (size_t)p) == 0xff) {
      field_unused_n((unsigned)p);
      continue;  // not in use; later piers keep their numbers
    }
    field_line("%s Cal Pier %d\n", "$ _", b.band, p);
    field_open_n(nullptr, (unsigned)p, '[');
    for (int ch = 0; ch < b.chains; ch++) {
      field_line("  Chain %d:\n", "_", ch);
      field_open(nullptr, nullptr, '[');
      b.print_record(img, b.records_off +
                              b.record_bytes * (size_t)(b.piers * ch + p));
      field_close(nullptr);
    }
    field_close(nullptr);
  }
  field_close(nullptr);
}

void print_chain_byte_lines(const EepromImage *img, size_t m,
                            const ChainByteFields &fields, int chains) {
  for (const ChainByteField &f : fields.f) {
    size_t b = m + f.off;
    // The name labels the line, padded to 21 with its colon, and names the
    // array; a signed byte is widened for "%x".
    int pad = 20 - (int)strlen(f.name);
    field_open(nullptr, f.name, '[');
    if (chains == 1)
      field_line("| %s:%*s0:0x%.2x |\n", f.is_signed ? "$ _ $ ~*1" : "$ _ $ *1",
                 f.name, pad, "", eep_hex8(img, b, f.is_signed));
    else
      field_line("| %s:%*s0:0x%.2x   1:0x%.2x   2:0x%.2x   |\n",
                 f.is_signed ? "$ _ $ ~*3" : "$ _ $ *3", f.name, pad, "",
                 eep_hex8(img, b, f.is_signed),
                 eep_hex8(img, b + 1, f.is_signed),
                 eep_hex8(img, b + 2, f.is_signed));
    field_close(nullptr);
  }
}

void print_spurs(const EepromImage *img, size_t off) {
  using R = SpurEntry;
  field_open(nullptr, "Spur", '[');
  for (int k = 0; k < SPUR_ENTRIES; k++) {
    const size_t rec = off + sizeof(SpurEntry) * (size_t)k;
    field_open(nullptr, nullptr, '{');
    field_line("| Spur %d: spurChan: 0x%.4x spurRangeLow: 0x%.2x spurRangeHigh: "
            "0x%.2x |\n",
            "_ spurChan spurRangeLow spurRangeHigh", k, F_U16(spurChan),
            F_U8(spurRangeLow), F_U8(spurRangeHigh));
    field_close(nullptr);
  }
  field_close(nullptr);
}

void print_ctl_blocks(const EepromImage *img, const CtlLayout &ctl) {
  field_open(nullptr, "ctlIndex", '{');
  for (int i = 0; i < ctl.slots; i++) {
    unsigned v = eep_u8(img, ctl.index_off + (size_t)i);
    if (v == 0) {
      field_unused_n((unsigned)i);
      continue;  // empty slot; later slots keep their numbers
    }
    field_open_n(nullptr, (unsigned)i, '{');
    field_line("| ctlIndex: offset %d, value %d\n", "_ value", i, v);
    field_open(nullptr, "chain", '[');
    for (int ch = 0; ch < ctl.chains; ch++) {
      // "  chain %d: %s\n" with the edge items: built here, written at once.
      char *p = field_put_open(field_line_start(), nullptr, '[');
      p = field_put_text(p, "  chain ");
      p = field_put_index(p, (unsigned)ch);
      p = field_put_text(p, ": ");
      size_t e = ctl.data_off + ctl.slot_bytes * (size_t)i +
                 ctl.chain_bytes * (size_t)ch;
      for (int j = 0; j < ctl.edges && j < CTL_EDGES_MAX; j++)
        p = put_ctl_edge_item(
            p, (unsigned)j,
            eep_u8(img, e + sizeof(CtlEdgeEntry) * (size_t)j +
                            offsetof(CtlEdgeEntry, powerFlag)));
      p = field_put_text(p, "\n");
      field_line_end(field_put_close(p));
    }
    field_close(nullptr);
    field_close(nullptr);
  }
  field_close(nullptr);
}

void print_edge_table(const EepromImage *img, const CtlLayout &ctl) {
  using R = EdgeRecord;
  unsigned count = eep_u16(img, ctl.count_off);
  field_line("| eeNumCtls: %d\n", "eeNumCtls", count);
  size_t records = (size_t)count * EDGES_PER_GROUP;
  size_t room = eep_fits(ctl.table_off, 0)
                    ? (EEPROM_BYTES - ctl.table_off) / sizeof(EdgeRecord)
                    : 0;
  if (records > room)
    records = room;
  // Path mode: every record the image can hold, those past the count unused.
  const size_t shown = field_paths ? room : records;
  field_open(nullptr, "edge", '[');
  for (size_t k = 0; k < shown; k++) {
    const size_t rec = ctl.table_off + sizeof(EdgeRecord) * k;
    if (k % EDGES_PER_GROUP == 0)
      field_open(nullptr, nullptr, '[');
    if (k >= records) {
      field_unused(nullptr);
      if (k % EDGES_PER_GROUP == EDGES_PER_GROUP - 1)
        field_close(nullptr);
      continue;
    }
    field_open(nullptr, nullptr, '{');
    field_line("|  edge %2d/%2d: rdEdge: %5d", "_ _ rdEdge",
               (int)(k / EDGES_PER_GROUP), (int)(k % EDGES_PER_GROUP),
               F_U16(rdEdge));
    field_num(" EdgePower: ", "EdgePower", F_U16(EdgePower), FIELD_STEPS2,
              " dBm");
    field_line(" Flag: 0x%.8x\n", "Flag", F_U32(Flag));
    field_close(nullptr);
    if (k % EDGES_PER_GROUP == EDGES_PER_GROUP - 1)
      field_close("|\n");
  }
  if (shown % EDGES_PER_GROUP != 0)
    field_close(nullptr);  // a last group cut short
  field_close(nullptr);
}
