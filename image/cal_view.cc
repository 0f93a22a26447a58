// The decoded view: the layouts' tables as data, and the reading of their
// values.
#include "cal_view.h"

#include <stdarg.h>
#include <stdio.h>

#include "dual_layout.h"
#include "eeprom_layout.h"
#include "tmpl_layout.h"
#include "v4k_layout.h"

namespace {

// The description of the table Image::field of TargetPower4 or TargetPower8
// entries, in band and mode, keyed key (its heading the key and a colon).
#define CAL_TARGETS(Image, band, mode, key, field)                           \
  {                                                                          \
    band, mode, key, offsetof(Image, field),                                 \
        (int)LAYOUT_COUNT(Image, field), (int)sizeof(Image::field[0].tPow2x), \
        sizeof(Image::field[0])                                              \
  }

// The CTLs of an image map that names its fields ctlIndex, ctlEdges (slot,
// chain, edge), eeNumCtls and edgeTable. Each edge's channel byte is the
// byte before its power byte (the one CtlEdgeEntry names powerFlag): the
// first edge's channel is the byte before ctlEdges.
template <typename Image>
constexpr CalCtlTable ctl_of() {
  // The channel offset is the edge array's offset plus powerFlag's offset minus one, because each
  // edge's channel byte sits just before its power byte. The slot size is one slot's edges over
  // all its chains, and the chain size is one chain's edges.
  return {offsetof(Image, ctlIndex),
          (int)LAYOUT_COUNT(Image, ctlIndex),
          offsetof(Image, ctlEdges) + offsetof(CtlEdgeEntry, powerFlag) - 1,
          sizeof(Image::ctlEdges[0]),
          (int)LAYOUT_COUNT(Image, ctlEdges[0]),
          sizeof(Image::ctlEdges[0][0]),
          (int)LAYOUT_COUNT(Image, ctlEdges[0][0]),
          offsetof(Image, eeNumCtls),
          offsetof(Image, edgeTable)};
}

// --- dual-band ---
using D = DualImage;

// Records are laid out chain by chain: chain ch's record for pier p is record number (pier count ×
// ch + p) from records_off, as cal_record_off computes it.
const CalPierTable kDualPiers[] = {
    {BAND_2G, "calFreqPier2G", "calFreqPier2GMHz", "2Ghz",
     offsetof(D, calFreqPier2G), (int)LAYOUT_COUNT(D, calFreqPier2G),
     offsetof(D, calPier2G), sizeof(CalPierRecord), DUAL_CHAINS,
     (int)LAYOUT_COUNT(CalPierClosed, pwr), offsetof(CalPierClosed, pwr),
     offsetof(CalPierClosed, vpd)},
    {BAND_5G, "calFreqPier5G", "calFreqPier5GMHz", "5Ghz",
     offsetof(D, calFreqPier5G), (int)LAYOUT_COUNT(D, calFreqPier5G),
     offsetof(D, calPier5G), sizeof(CalPierRecord), DUAL_CHAINS,
     (int)LAYOUT_COUNT(CalPierClosed, pwr), offsetof(CalPierClosed, pwr),
     offsetof(CalPierClosed, vpd)},
};
// Backs that layout: if one chain's array held more or fewer records than there are piers,
// cal_record_off would land in the wrong chain.
static_assert(sizeof(D::calPier2G[0]) ==
                      LAYOUT_COUNT(D, calFreqPier2G) * sizeof(CalPierRecord) &&
                  sizeof(D::calPier5G[0]) ==
                      LAYOUT_COUNT(D, calFreqPier5G) * sizeof(CalPierRecord),
              "a chain's records are one per pier");

// In print order: the 2 GHz tables first, though stored after the 5 GHz ones.
const CalTargetTable kDualTargets[] = {
    CAL_TARGETS(D, BAND_2G, MODE_CCK, "2Ghz CCK", target2GCck),
    CAL_TARGETS(D, BAND_2G, MODE_LEGACY, "2Ghz 11g", target2G11g),
    CAL_TARGETS(D, BAND_2G, MODE_HT20, "2Ghz HT20", target2GHT20),
    CAL_TARGETS(D, BAND_2G, MODE_HT40, "2Ghz HT40", target2GHT40),
    CAL_TARGETS(D, BAND_5G, MODE_LEGACY, "5Ghz 11a", target5G11a),
    CAL_TARGETS(D, BAND_5G, MODE_HT20, "5Ghz HT20", target5GHT20),
    CAL_TARGETS(D, BAND_5G, MODE_HT40, "5Ghz HT40", target5GHT40),
};

// This is constexpr so that the offsets can be checked at compile time. Worked example: edge 1 of
// slot 2, chain 1 is at 2103 + 96 + 16 + 2 = 2217. A 48-byte slot holds three 16-byte chains, and
// edges are 2 bytes each.
constexpr CalCtlTable kDualCtl = ctl_of<D>();
static_assert(kDualCtl.chan_off == 2103 && kDualCtl.slot_bytes == 48 &&
                  kDualCtl.chain_bytes == 16,
              "dual-band edge j of slot i, chain ch: 2103 + 48i + 16ch + 2j");

// The 2 GHz modal is dual_modal_off(1) and the 5 GHz one is dual_modal_off(0).
const CalModal kDualModals[] = {
    {BAND_2G, "2.4ghz", dual_modal_off(1)},
    {BAND_5G, "5ghz", dual_modal_off(0)},
};

// --- v4k ---
using V = V4kImage;

// There is only one table, for 2 GHz. The field the dual-band table fills with DUAL_CHAINS takes
// the outer count of calPier2G here.
const CalPierTable kV4kPiers[] = {
    {BAND_2G, "calFreqPier2G", "calFreqPier2GMHz", "2Ghz",
     offsetof(V, calFreqPier2G), (int)LAYOUT_COUNT(V, calFreqPier2G),
     offsetof(V, calPier2G), sizeof(V4kCalRecord), (int)LAYOUT_COUNT(V, calPier2G),
     (int)LAYOUT_COUNT(V4kCalRecord, pwr), offsetof(V4kCalRecord, pwr),
     offsetof(V4kCalRecord, vpd)},
};

const CalTargetTable kV4kTargets[] = {
    CAL_TARGETS(V, BAND_2G, MODE_CCK, "2Ghz CCK", target2GCck),
    CAL_TARGETS(V, BAND_2G, MODE_LEGACY, "2Ghz 11g", target2G11g),
    CAL_TARGETS(V, BAND_2G, MODE_HT20, "2Ghz HT20", target2GHT20),
    CAL_TARGETS(V, BAND_2G, MODE_HT40, "2Ghz HT40", target2GHT40),
};

// Worked example: edge 3 of slot 1 is at 279 + 8 + 6 = 293. An 8-byte slot holds four 2-byte edges
// of its single chain.
constexpr CalCtlTable kV4kCtl = ctl_of<V>();
static_assert(kV4kCtl.chan_off == 279 && kV4kCtl.slot_bytes == 8,
              "v4k edge j of slot i: 279 + 8i + 2j");

const CalModal kV4kModals[] = {
    {BAND_2G, "2.4ghz", offsetof(V, modal)},
};

// --- template ---
const CalModal kTemplateModals[] = {
    {BAND_2G, "2GHz modal", offsetof(TemplateImage, modal2g)},
    {BAND_5G, "5GHz modal", offsetof(TemplateImage, modal5g)},
};

}  // namespace

#define COUNT(a) ((int)(sizeof(a) / sizeof((a)[0])))

// The band mask is built from the same bits that cal_bands keeps from the header.
const CalLayout cal_dual_layout = {
    LAYOUT_DUAL, DUAL_CHAINS, 1u << BAND_5G | 1u << BAND_2G, kDualPiers,
    COUNT(kDualPiers), kDualTargets, COUNT(kDualTargets), &kDualCtl,
    kDualModals, COUNT(kDualModals)};
const CalLayout cal_v4k_layout = {
    LAYOUT_V4K, 1, 1u << BAND_2G, kV4kPiers, COUNT(kV4kPiers), kV4kTargets,
    COUNT(kV4kTargets), &kV4kCtl, kV4kModals, COUNT(kV4kModals)};
// The template layout has no pier, target or CTL tables. Its counts of 0 make the finders return
// nullptr, and its CTL pointer is null, so callers must check before reading.
const CalLayout cal_template_layout = {
    LAYOUT_TEMPLATE, CAL_CHAINS_MAX, 1u << BAND_5G | 1u << BAND_2G, nullptr, 0,
    nullptr, 0, nullptr, kTemplateModals, COUNT(kTemplateModals)};

namespace {

// cal_layout searches these in order. A layout that is not listed gives nullptr.
const CalLayout *const kLayouts[] = {&cal_dual_layout, &cal_v4k_layout,
                                    &cal_template_layout};

// Writes the formatted path into buf (CAL_PATH_MAX bytes).
__attribute__((format(printf, 2, 3))) char *path(char *buf, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // vsnprintf cuts a longer path to CAL_PATH_MAX - 1 bytes and still ends it with a NUL.
  vsnprintf(buf, CAL_PATH_MAX, fmt, ap);
  va_end(ap);
  return buf;
}

}  // namespace

// Any band other than BAND_5G is named 2 GHz.
const char *cal_band_name(CalBand band) {
  return band == BAND_5G ? "5 GHz" : "2 GHz";
}

// The legacy mode's name depends on the band, and the other modes' names do not.
const char *cal_mode_name(CalBand band, CalMode mode) {
  switch (mode) {
    case MODE_LEGACY:
      return band == BAND_5G ? "11a" : "11g";
    case MODE_CCK:
      return "CCK";
    case MODE_HT20:
      return "HT20";
    case MODE_HT40:
      return "HT40";
  }
  // Reached only for a value outside the CalMode cases.
  return "?";
}

const CalLayout *cal_layout(ImageLayout layout) {
  for (const CalLayout *l : kLayouts)
    if (l->layout == layout)
      return l;
  return nullptr;
}

// Returns the first table of the band, or nullptr when the layout has none, which is always the
// case for the template layout.
const CalPierTable *cal_pier_table(const CalLayout *l, CalBand band) {
  for (int i = 0; i < l->pier_table_count; i++)
    if (l->pier_tables[i].band == band)
      return &l->pier_tables[i];
  return nullptr;
}

// Both band and mode must match. For v4k, any 5 GHz request gives nullptr.
const CalTargetTable *cal_target_table(const CalLayout *l, CalBand band,
                                       CalMode mode) {
  for (int i = 0; i < l->target_table_count; i++)
    if (l->target_tables[i].band == band && l->target_tables[i].mode == mode)
      return &l->target_tables[i];
  return nullptr;
}

const CalModal *cal_modal(const CalLayout *l, CalBand band) {
  for (int i = 0; i < l->modal_count; i++)
    if (l->modals[i].band == band)
      return &l->modals[i];
  return nullptr;
}

// The bytes 0x00 and 0xff mark an unused channel, and *mhz is then left unchanged. Worked example:
// the 5 GHz byte 36 gives 4800 + 180 = 4980, and the 2 GHz byte 112 gives 2412.
bool cal_channel_mhz(unsigned b, CalBand band, unsigned *mhz) {
  if (b == 0x00 || b == 0xff)
    return false;
  *mhz = band == BAND_5G ? 4800 + 5 * b : 2300 + b;
  return true;
}

// The result is in tenths of a MHz. Worked example: at 2 GHz, v = 1200 gives 23000 + 1200 = 24200,
// that is 2420.0 MHz. Both CAL_SPUR_END and 0 end or skip the entry.
bool cal_spur_mhz_x10(unsigned v, CalBand band, unsigned *mhz_x10) {
  if (v == CAL_SPUR_END || v == 0)
    return false;
  *mhz_x10 = (band == BAND_5G ? 48000u : 23000u) + v;
  return true;
}

// The offset is picked before the layout is checked, but it is read only for a known layout. Only
// the two band bits of that byte are kept.
unsigned cal_bands(const EepromImage *img, ImageLayout layout) {
  size_t off = layout == LAYOUT_TEMPLATE ? offsetof(TemplateBaseHeader, OpFlags)
                                         : offsetof(BaseHeaderCommon, CapFlags);
  if (!layout_known(layout))
    return 0;
  return eep_u8(img, off) & (1u << BAND_5G | 1u << BAND_2G);
}

// Returns a chain mask of the low three bits. For the template layout both nibbles are folded in:
// 0x31 gives (0x31 | 0x03) & 7 = 3.
unsigned cal_chains(const EepromImage *img, ImageLayout layout) {
  switch (layout) {
    case LAYOUT_DUAL:
      return (eep_u8(img, offsetof(BaseHeaderCommon, RxMask)) |
              eep_u8(img, offsetof(BaseHeaderCommon, TxMask))) & 7u;
    case LAYOUT_V4K:
      return 1;
    case LAYOUT_TEMPLATE: {
      unsigned m = eep_u8(img, offsetof(TemplateBaseHeader, TxRxMask));
      return (m | m >> 4) & 7u;
    }
    default:
      return 0;
  }
}

// Only dual-band images carry the open-loop flag, so every other layout reads as closed loop.
bool cal_open_loop(const EepromImage *img, ImageLayout layout) {
  return layout == LAYOUT_DUAL &&
         eep_u8(img, offsetof(DualBaseHeader, openLoopPwrCntl)) != 0;
}

unsigned cal_pier_byte(const EepromImage *img, const CalPierTable &t, int p) {
  return eep_u8(img, t.piers_off + (size_t)p);
}

bool cal_pier_mhz(const EepromImage *img, const CalPierTable &t, int p,
                  unsigned *mhz) {
  return cal_channel_mhz(cal_pier_byte(img, t, p), t.band, mhz);
}

// Worked example: with record size R and pier count P, chain 1's pier 2 sits at records_off + R ×
// (P + 2).
size_t cal_record_off(const CalPierTable &t, int ch, int p) {
  return t.records_off + t.record_bytes * (size_t)(t.piers * ch + p);
}

// gain selects the gain-th block of CAL_POINTS bytes inside both the pwr and the vpd arrays of the
// record.
void cal_curve(const EepromImage *img, const CalPierTable &t, int ch, int p,
               int gain, CalCurve *c) {
  size_t rec = cal_record_off(t, ch, p), g = CAL_POINTS * (size_t)gain;
  for (size_t j = 0; j < CAL_POINTS; j++) {
    c->pwr[j] = eep_u8(img, rec + t.pwr_off + g + j);
    c->vpd[j] = eep_u8(img, rec + t.vpd_off + g + j);
  }
}

// The record is located through t, but the four arrays are read at CalPierOpen's fixed offsets
// rather than at t's pwr_off and vpd_off.
void cal_open_points(const EepromImage *img, const CalPierTable &t, int ch,
                     int p, int gain, CalOpenPoint pts[CAL_POINTS]) {
  using R = CalPierOpen;
  size_t rec = cal_record_off(t, ch, p), g = CAL_POINTS * (size_t)gain;
  for (size_t j = 0; j < CAL_POINTS; j++) {
    pts[j].pwrPdg = eep_u8(img, rec + offsetof(R, pwrPdg) + g + j);
    pts[j].vpdPdg = eep_u8(img, rec + offsetof(R, vpdPdg) + g + j);
    pts[j].pcdac = eep_u8(img, rec + offsetof(R, pcdac) + g + j);
    pts[j].empty = eep_u8(img, rec + offsetof(R, empty) + g + j);
  }
}

bool cal_target(const EepromImage *img, const CalTargetTable &t, int n,
                CalTarget *e) {
  // One reader serves both entry sizes: entry_bytes steps from entry to entry, and t.powers says
  // how many power bytes to read.
  static_assert(offsetof(TargetPower4, tPow2x) == offsetof(TargetPower8, tPow2x),
                "one reader for both entry forms");
  size_t off = t.off + t.entry_bytes * (size_t)n;
  e->channel = eep_u8(img, off + offsetof(TargetPower8, bChannel));
  e->has_mhz = cal_channel_mhz(e->channel, t.band, &e->mhz);
  // The count is capped at TARGET_POWERS_MAX so that pow2x is never overrun.
  e->powers = t.powers < TARGET_POWERS_MAX ? t.powers : TARGET_POWERS_MAX;
  for (int i = 0; i < e->powers; i++)
    e->pow2x[i] = eep_u8(img, off + offsetof(TargetPower8, tPow2x) + (size_t)i);
  // The entry is filled even for channel 0xff, and false tells the caller to treat it as unused.
  // Channel 0 still returns true, with has_mhz false.
  return e->channel != 0xff;
}

// Only the low nibble is tested. Worked example: 0x15 has nibble 5, so it is 2 GHz HT20. Nibbles
// not in the table, such as 3, return false and leave band and mode unchanged.
bool cal_ctl_kind(unsigned index, CalBand *band, CalMode *mode) {
  static const struct {
    uint8_t nibble;
    CalBand band;
    CalMode mode;
  } kKinds[] = {
      {0, BAND_5G, MODE_LEGACY}, {6, BAND_5G, MODE_HT20}, {8, BAND_5G, MODE_HT40},
      {1, BAND_2G, MODE_CCK},    {2, BAND_2G, MODE_LEGACY},
      {5, BAND_2G, MODE_HT20},   {7, BAND_2G, MODE_HT40},
  };
  for (const auto &k : kKinds)
    if ((index & 0x0f) == k.nibble) {
      *band = k.band;
      *mode = k.mode;
      return true;
    }
  return false;
}

void cal_ctl_slot(const EepromImage *img, const CalCtlTable &ctl, int slot,
                  CalCtlSlot *s) {
  s->index = eep_u8(img, ctl.index_off + (size_t)slot);
  // The defaults are set first so that a slot of unknown kind still has a defined band and mode.
  s->band = BAND_2G;
  s->mode = MODE_LEGACY;
  s->known = cal_ctl_kind(s->index, &s->band, &s->mode);
}

size_t cal_ctl_edge_off(const CalCtlTable &ctl, int slot, int ch, int j) {
  return ctl.chan_off + ctl.slot_bytes * (size_t)slot +
         ctl.chain_bytes * (size_t)ch + sizeof(CtlEdgeEntry) * (size_t)j;
}

void cal_ctl_edge(const EepromImage *img, const CalCtlTable &ctl, int slot,
                  int ch, int j, CalBand band, CalCtlEdge *e) {
  size_t off = cal_ctl_edge_off(ctl, slot, ch, j);
  e->channel = eep_u8(img, off);
  e->power = eep_u8(img, off + 1);
  // The power byte is split into a 6-bit limit and a 2-bit flag. Worked example: 0x7c gives
  // limit2x 60 and flag 1. An edge counts as used when either of its two bytes is nonzero.
  e->limit2x = e->power & 0x3f;
  e->flag = e->power >> 6;
  e->used = e->channel != 0 || e->power != 0;
  e->has_mhz = cal_channel_mhz(e->channel, band, &e->mhz);
}

// A negative i gives a path without an index.
char *cal_base_path(char *buf, const char *name, int i) {
  return i < 0 ? path(buf, "base.%s", name) : path(buf, "base.%s.%d", name, i);
}

char *cal_pier_path(char *buf, const CalPierTable &t, int p) {
  return path(buf, "calPiers.%s.%d", t.list, p);
}

// A negative g gives the path of the chain's record, a negative j the path of one gain's block,
// and anything else a single point's member.
char *cal_point_path(char *buf, const CalPierTable &t, int p, int ch, int g,
                     int j, const char *member) {
  if (g < 0)
    return path(buf, "calPiers.%s.%d.%d", t.records, p, ch);
  if (j < 0)
    return path(buf, "calPiers.%s.%d.%d.%d", t.records, p, ch, g);
  return path(buf, "calPiers.%s.%d.%d.%d.%d.%s", t.records, p, ch, g, j, member);
}

char *cal_target_path(char *buf, const CalTargetTable &t, int n, int rate) {
  // A negative rate gives the path of the entry's channel byte instead of a power.
  if (rate < 0)
    return path(buf, "targetPowers.%s.%d.bChannel", t.key, n);
  return path(buf, "targetPowers.%s.%d.dBm.%d", t.key, n, rate);
}

char *cal_ctl_index_path(char *buf, int slot) {
  return path(buf, "ctl.ctlIndex.%d.value", slot);
}

char *cal_ctl_edge_path(char *buf, int slot, int ch, int j,
                        const char *member) {
  return path(buf, "ctl.ctlIndex.%d.chain.%d.%d.%s", slot, ch, j, member);
}

char *cal_modal_path(char *buf, ImageLayout layout, const CalModal &m,
                     const char *name, int ch) {
  // The template layout puts "Ch.<n>" before the name, while the other layouts append the chain
  // number after it. Worked example: chain 1 gives "2GHz modal.Ch.1.NAME" as against
  // "2.4ghz.NAME.1".
  if (ch < 0)
    return path(buf, "%s.%s", m.key, name);
  if (layout == LAYOUT_TEMPLATE)
    return path(buf, "%s.Ch.%d.%s", m.key, ch, name);
  return path(buf, "%s.%s.%d", m.key, name, ch);
}

char *cal_spur_path(char *buf, ImageLayout layout, const CalModal &m, int k) {
  // Template spur paths end at the spur's index, and the others add ".spurChan".
  if (layout == LAYOUT_TEMPLATE)
    return path(buf, "%s.Spur.%d", m.key, k);
  return path(buf, "%s.Spur.%d.spurChan", m.key, k);
}
