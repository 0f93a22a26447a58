#include "eeprom_print.h"

#include <string.h>

#include "fixed2.h"
#include "json_out.h"
#include "modal_print.h"

namespace {

// The most edge items one CTL chain line holds.
enum { CTL_EDGES_MAX = 16 };

}  // namespace

char *put_channel_mhz(char *p, const char *key, unsigned c, CalBand band) {
  unsigned mhz = 0;
  bool has = cal_channel_mhz(c, band, &mhz);
  return field_put_json_uint(p, key, mhz, !has);
}

void print_base_version(const EepromImage *img) {
  using R = BaseHeaderCommon;  // at byte 0 in both layouts
  const size_t rec = 0;
  field_line("| Version: 0x%.4x   | Length: 0x%.4x | Checksum: 0x%.4x ",
          "Version Length Checksum", F_U16(Version), F_U16(Length), F_U16(Checksum));
}

void print_base_mac_line(const EepromImage *img, const uint8_t *bytes) {
  using R = BaseHeaderCommon;
  const size_t rec = 0;
  field_line("| MAC: %.2x:%.2x:%.2x:%.2x:%.2x:%.2x "
          "| RxMask: 0x%.2x | TxMask: 0x%.2x | RfSilent: 0x%.4x | btOptions: "
          "0x%.4x |\n",
          "@MAC RxMask TxMask RfSilent btOptions", B_U8_AT(MAC, 0), B_U8_AT(MAC, 1),
          B_U8_AT(MAC, 2), B_U8_AT(MAC, 3), B_U8_AT(MAC, 4), B_U8_AT(MAC, 5),
          B_U8(RxMask), B_U8(TxMask), F_U16(RfSilent), F_U16(btOptions));
}

void eep_read_bytes(const EepromImage *img, size_t off, uint8_t *out, size_t n) {
  for (size_t i = 0; i < n; i++)
    out[i] = eep_u8(img, off + i);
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

char *put_ctl_edge_item(char *p, unsigned j, unsigned chan, unsigned power,
                        int mhz) {
  if (!field_json) {  // the text alone, written straight: the busiest item
    *p++ = ' ';
    p = put_dec(p, j);
    memcpy(p, ":pow=", 5);
    p = put_dec(p + 5, power & 0x3f);
    memcpy(p, ",flag=", 6);
    return put_hex2(p + 6, power >> 6);
  }
  // The JSON (and path mode's lines, the text of pow and flag among them).
  p = field_put_open(p, nullptr, '{');
  p = field_put_json_uint(p, "chan", chan, false);
  p = field_put_json_uint(p, "MHz", (unsigned)mhz, mhz < 0);
  p = field_put(p, nullptr, "pow", (int32_t)(power & 0x3f), FIELD_DEC);
  p = field_put(p, nullptr, "flag", (int32_t)(power >> 6), FIELD_HEX2);
  return field_put_close(p);
}

void print_target_entry(const EepromImage *img, const CalTargetTable &t,
                        int n) {
  using R = TargetPower8;  // TargetPower4 alike up to its fourth power
  const size_t rec = t.off + t.entry_bytes * (size_t)n;
  unsigned channel = F_U8(bChannel);
  if (channel == 0xff) {
    field_unused_n((unsigned)n);
    return;
  }
  // "  bChannel: %d;", " %.2f" for each power, " (dBm)\n": built here and
  // written at once.
  char key[12];
  *put_dec(key, (unsigned)n) = '\0';
  char *p = field_put_open(field_line_start(), key, '{');
  p = field_put(p, "  bChannel: ", "bChannel", (int32_t)channel, FIELD_DEC);
  p = put_channel_mhz(p, "bChannelMHz", channel, t.band);
  p = field_put_text(p, ";");
  p = field_put_open(p, "dBm", '[');
  for (int i = 0; i < t.powers && i < (int)LAYOUT_COUNT(R, tPow2x); i++)
    p = put_target_power(p, F_U8_AT(tPow2x, i));
  p = field_put_close(p);
  p = field_put_text(p, " (dBm)\n");
  p = field_put_close(p);
  field_line_end(p);
}

void print_target_tables(const EepromImage *img, const CalTargetTable *tables,
                         int count) {
  for (int i = 0; i < count; i++) {
    const CalTargetTable &t = tables[i];
    field_line("%s:\n", "$", t.key);
    field_open(nullptr, t.key, '{');
    for (int n = 0; n < t.entries; n++)
      print_target_entry(img, t, n);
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

void print_cal_closed(const EepromImage *img, const CalPierTable &t,
                      size_t rec) {
  for (int g = 0; g < t.gains; g++)
    print_cal_gain_line(img, g, rec + t.pwr_off + CAL_POINTS * (size_t)g,
                        rec + t.vpd_off + CAL_POINTS * (size_t)g);
}

void print_pier_band(const EepromImage *img, const CalPierTable &t,
                     void (*print_record)(const EepromImage *img,
                                          const CalPierTable &t, size_t rec)) {
  field_line("%s: ", "$", t.list);
  field_open(nullptr, t.list, '[');
  for (int p = 0; p < t.piers; p++)
    field_line(" 0x%.2x ", "*1", cal_pier_byte(img, t, p));
  field_close("|\n");
  if (field_json) {  // the piers' frequencies, beside their channel bytes
    char *p = field_put_open(field_line_start(), t.list_mhz, '[');
    for (int i = 0; i < t.piers; i++)
      p = put_channel_mhz(p, nullptr, cal_pier_byte(img, t, i), t.band);
    field_line_end(field_put_close(p));
  }
  field_open(nullptr, t.records, '{');
  for (int p = 0; p < t.piers; p++) {
    if (cal_pier_byte(img, t, p) == 0xff) {
      field_unused_n((unsigned)p);
      continue;  // not in use; later piers keep their numbers
    }
    field_line("%s Cal Pier %d\n", "$ _", t.records, p);
    field_open_n(nullptr, (unsigned)p, '[');
    for (int ch = 0; ch < t.chains; ch++) {
      field_line("  Chain %d:\n", "_", ch);
      field_open(nullptr, nullptr, '[');
      print_record(img, t, cal_record_off(t, ch, p));
      field_close(nullptr);
    }
    field_close(nullptr);
  }
  field_close(nullptr);
}

CalBand modal_band(const CalLayout *l, size_t m) {
  for (int i = 0; i < l->modal_count; i++)
    if (l->modals[i].off == m)
      return l->modals[i].band;
  return BAND_2G;
}

void print_chain_byte_lines(const EepromImage *img, size_t m,
                            const ChainByteFields &fields, int chains) {
  // The keys and formats of one line by sign: the signed byte widened for
  // "%x", or read signed and printed as its byte by "%.2hhx".
  static const char *const kKeys1[] = {"$ _ $ *1", "$ _ $ ~*1", "$ _ $ -*1"};
  static const char *const kKeys3[] = {"$ _ $ *3", "$ _ $ ~*3", "$ _ $ -*3"};
  for (const ChainByteField &f : fields.f) {
    size_t b = m + f.off;
    unsigned v[3];
    for (int ch = 0; ch < 3; ch++)
      v[ch] = f.sign == CHAIN_UNSIGNED ? eep_u8(img, b + (size_t)ch)
                                       : (unsigned)(int32_t)eep_s8(img, b + (size_t)ch);
    // The name labels the line, padded to 21 with its colon, and names the
    // array.
    int pad = 20 - (int)strlen(f.name);
    field_open(nullptr, f.name, '[');
    // A signed byte printed as its byte goes as a signed char, which "%hhx"
    // takes and the JSON reads signed.
    if (f.sign == CHAIN_SIGNED_JSON && chains == 1)
      field_line("| %s:%*s0:0x%.2hhx |\n", kKeys1[f.sign], f.name, pad, "",
                 (int8_t)v[0]);
    else if (f.sign == CHAIN_SIGNED_JSON)
      field_line("| %s:%*s0:0x%.2hhx   1:0x%.2hhx   2:0x%.2hhx   |\n",
                 kKeys3[f.sign], f.name, pad, "", (int8_t)v[0], (int8_t)v[1],
                 (int8_t)v[2]);
    else if (chains == 1)
      field_line("| %s:%*s0:0x%.2x |\n", kKeys1[f.sign], f.name, pad, "", v[0]);
    else
      field_line("| %s:%*s0:0x%.2x   1:0x%.2x   2:0x%.2x   |\n", kKeys3[f.sign],
                 f.name, pad, "", v[0], v[1], v[2]);
    field_close(nullptr);
  }
}

void print_spurs(const EepromImage *img, size_t off, CalBand band) {
  using R = SpurEntry;
  field_open(nullptr, "Spur", '[');
  bool ended = false;  // the end mark seen: no spur from there on
  for (int k = 0; k < SPUR_ENTRIES; k++) {
    const size_t rec = off + sizeof(SpurEntry) * (size_t)k;
    const unsigned chan = F_U16(spurChan);
    field_open(nullptr, nullptr, '{');
    field_line("| Spur %d: spurChan: 0x%.4x spurRangeLow: 0x%.2x spurRangeHigh: "
            "0x%.2x |\n",
            "_ spurChan spurRangeLow spurRangeHigh", k, chan,
            F_U8(spurRangeLow), F_U8(spurRangeHigh));
    if (field_json) {  // the spur's frequency, after the fields the text shows
      unsigned mhz_x10 = 0;
      ended = ended || chan == CAL_SPUR_END;
      bool has = !ended && cal_spur_mhz_x10(chan, band, &mhz_x10);
      field_line_end(field_put_json_tenths(field_line_start(), "spurChanMHz",
                                           mhz_x10, !has));
    }
    field_close(nullptr);
  }
  field_close(nullptr);
}

void print_ctl_blocks(const EepromImage *img, const CalCtlTable &ctl) {
  field_open(nullptr, "ctlIndex", '{');
  for (int i = 0; i < ctl.slots; i++) {
    CalCtlSlot slot;
    cal_ctl_slot(img, ctl, i, &slot);
    if (slot.index == 0) {
      field_unused_n((unsigned)i);
      continue;  // empty slot; later slots keep their numbers
    }
    field_open_n(nullptr, (unsigned)i, '{');
    field_line("| ctlIndex: offset %d, value %d\n", "_ value", i, slot.index);
    field_open(nullptr, "chain", '[');
    for (int ch = 0; ch < ctl.chains; ch++) {
      // "  chain %d: %s\n" with the edge items: built here, written at once.
      char *p = field_put_open(field_line_start(), nullptr, '[');
      p = field_put_text(p, "  chain ");
      p = field_put_index(p, (unsigned)ch);
      p = field_put_text(p, ": ");
      for (int j = 0; j < ctl.edges && j < CTL_EDGES_MAX; j++) {
        size_t e = cal_ctl_edge_off(ctl, i, ch, j);
        unsigned chan = 0, mhz = 0;
        bool has = false;
        if (field_json) {  // the channel: in the JSON only
          chan = eep_u8(img, e);
          has = slot.known && cal_channel_mhz(chan, slot.band, &mhz);
        }
        p = put_ctl_edge_item(p, (unsigned)j, chan, eep_u8(img, e + 1),
                              has ? (int)mhz : -1);
        if (field_json) {  // four members an edge: written edge by edge
          field_line_end(p);
          p = field_line_start();
        }
      }
      p = field_put_text(p, "\n");
      field_line_end(field_put_close(p));
    }
    field_close(nullptr);
    field_close(nullptr);
  }
  field_close(nullptr);
}

void print_edge_table(const EepromImage *img, const CalCtlTable &ctl) {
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
    if (k >= records) {  // the rest of the group, at once
      size_t end = k - k % EDGES_PER_GROUP + EDGES_PER_GROUP;
      if (end > shown)
        end = shown;
      field_unused_items((unsigned)(end - k));
      k = end - 1;
      if (end % EDGES_PER_GROUP == 0)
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
