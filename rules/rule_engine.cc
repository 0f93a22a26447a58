// The engine: each rule of the table whose layouts include the image's is
// checked in turn by its family; the families report through rule_hit.
#include <stdio.h>
#include <string.h>

#include "dual_layout.h"
#include "rule_ctx.h"
#include "rules.h"
#include "tmpl_layout.h"
#include "v4k_layout.h"

namespace {

// A field of a modal header R: one byte (or word), one per chain, a 4-bit
// half; none.
#define MF(R, f, n, w, s) {#f, offsetof(R, f), n, w, s, -1, false}
// Like MF, but the JSON path of each value takes the chain index, because the field is stored as
// an array per chain.
#define MF_CH(R, f, n, w, s) {#f, offsetof(R, f), n, w, s, -1, true}
// One 4-bit half of a shared byte, always unsigned and of count 1. Its name is given apart from
// the field, since two names share one byte.
#define MF_NIB(R, name, f, half) {name, offsetof(R, f), 1, 1, false, half, false}
// A count of 0 marks a field the layout lacks. check_modal skips it, so a rule on that index makes
// no finding for this layout.
#define MF_NONE {"", 0, 0, 0, false, -1, false}

using DM = DualModalHeader;
// The ob and db bytes, one value each. A rule whose arg is F_OBDB walks all four of them as one
// list.
const ModalField kDualObDb[] = {
    MF(DM, ob, 1, 1, false), MF(DM, db, 1, 1, false),
    MF(DM, ob_ch1, 1, 1, false), MF(DM, db_ch1, 1, 1, false),
};
// The entries follow ModalFieldIndex order exactly, because rules index f by that enum. Reordering
// one line here makes a rule read a different field.
const ModalMap kDualMap = {
    {MF_CH(DM, antCtrlChain, DUAL_CHAINS, 4, false), MF(DM, xpdGain, 1, 1, false),
     MF_CH(DM, antennaGainCh, DUAL_CHAINS, 1, true),
     MF_CH(DM, noiseFloorThresCh, DUAL_CHAINS, 1, true), MF(DM, switchSettling, 1, 1, false),
     MF(DM, adcDesiredSize, 1, 1, true), MF(DM, txFrameToDataStart, 1, 1, false),
     MF(DM, txFrameToPaOn, 1, 1, false), MF(DM, txFrameToXpaOn, 1, 1, false),
     MF(DM, pdGainOverlap, 1, 1, false), MF(DM, pwrDecreaseFor2Chain, 1, 1, false),
     MF(DM, pwrDecreaseFor3Chain, 1, 1, false), MF_CH(DM, txRxAttenCh, DUAL_CHAINS, 1, false),
     MF_CH(DM, rxTxMarginCh, DUAL_CHAINS, 1, false),
     MF_CH(DM, xlnaGainCh, DUAL_CHAINS, 1, false), MF(DM, spur, SPUR_ENTRIES, 2, false)},
    kDualObDb,
    4,
};

using VM = V4kModalHeader;
// Each ob/db value is a half of a byte shared with its neighbour: half 0 is the low nibble and 1
// the high. The list's length below comes from sizeof, so entries can be added without changing a
// count.
const ModalField kV4kObDb[] = {
    MF_NIB(VM, "ob_0", ob_0_1, 0),     MF_NIB(VM, "ob_1", ob_0_1, 1),
    MF_NIB(VM, "ob_2", ob_2_3, 0),     MF_NIB(VM, "ob_3", ob_2_3, 1),
    MF_NIB(VM, "db_1_0", db_1_0_1, 0), MF_NIB(VM, "db_1_1", db_1_0_1, 1),
    MF_NIB(VM, "db_1_2", db_1_2_3, 0), MF_NIB(VM, "db_1_3", db_1_2_3, 1),
    MF_NIB(VM, "db_1_4", db_1_4_antdiv_ctl2, 0),
    MF_NIB(VM, "db_2_0", db_2_0_1, 0), MF_NIB(VM, "db_2_1", db_2_0_1, 1),
    MF_NIB(VM, "db_2_2", db_2_2_3, 0), MF_NIB(VM, "db_2_3", db_2_2_3, 1),
    MF_NIB(VM, "db_2_4", db_2_4, 0),
};
// The pwrDecreaseFor2Chain and pwrDecreaseFor3Chain slots are MF_NONE here. The per-chain fields
// have count 1 but stay arrays, so their paths still carry index 0.
const ModalMap kV4kMap = {
    {MF_CH(VM, antCtrlChain, 1, 4, false), MF(VM, xpdGain, 1, 1, false),
     MF_CH(VM, antennaGainCh, 1, 1, true), MF_CH(VM, noiseFloorThresCh, 1, 1, true),
     MF(VM, switchSettling, 1, 1, false), MF(VM, adcDesiredSize, 1, 1, true),
     MF(VM, txFrameToDataStart, 1, 1, false), MF(VM, txFrameToPaOn, 1, 1, false),
     MF(VM, txFrameToXpaOn, 1, 1, false), MF(VM, pdGainOverlap, 1, 1, false), MF_NONE,
     MF_NONE, MF_CH(VM, txRxAttenCh, 1, 1, false), MF_CH(VM, rxTxMarginCh, 1, 1, false),
     MF_CH(VM, xlnaGainCh, 1, 1, false), MF(VM, spur, SPUR_ENTRIES, 2, false)},
    kV4kObDb,
    (int)(sizeof kV4kObDb / sizeof kV4kObDb[0]),
};

// The template's modal record: its per-chain fields are named under "Ch" in
// its JSON ("2GHz modal.Ch.1.AntCtrl"), by the names given here. NfThresh
// is not read: real records hold small offsets there, not a floor in dBm.
using TM = TemplateModalHeader;
// AntCtrl holds three 2-byte words, and Spur holds five 1-byte channel numbers, which check_modal
// turns into MHz through cal_channel_mhz. With no ob/db list (nullptr, 0), an F_OBDB rule loops
// zero times.
const ModalMap kTemplateMap = {
    {{"AntCtrl", offsetof(TM, AntCtrlChain), 3, 2, false, -1, true}, MF_NONE,
     MF(TM, AntGain, 1, 1, true), MF_NONE, MF(TM, SwitchSettling, 1, 1, false),
     MF(TM, adcDesiredSize, 1, 1, true), MF(TM, txFrameToDataStart, 1, 1, false),
     MF(TM, TxFrameToPaOn, 1, 1, false), MF(TM, TxFrameToXpaOn, 1, 1, false), MF_NONE,
     MF_NONE, MF_NONE, MF_CH(TM, Atten1, 3, 1, false), MF_CH(TM, atten1_margin, 3, 1, false),
     MF_NONE, {"Spur", offsetof(TM, SpurChans), 5, 1, false, -1, false}},
    nullptr,
    0,
};

typedef void (*RuleCheck)(RuleCtx *c, const Rule &r);
// The table is indexed by a rule's family, so its order must match RuleFamily, from FAM_HEADER to
// FAM_SLOTS.
const RuleCheck kFamilies[] = {check_header, check_modal,   check_lists,
                               check_curves, check_targets, check_slots};

// Indexed by Severity, in rising order, so each name sits at its enum's value.
const char *const kSeverityNames[SEVERITIES] = {"note", "warning", "error"};

}  // namespace

const char *severity_name(Severity s) { return kSeverityNames[s]; }

// A case-sensitive exact match against the three names. *s is left untouched when nothing matches.
bool severity_by_name(const char *name, Severity *s) {
  for (int i = 0; i < SEVERITIES; i++)
    if (strcmp(name, kSeverityNames[i]) == 0) {
      *s = (Severity)i;
      return true;
    }
  return false;
}

void rule_hit(RuleCtx *c, const Rule &r, const char *path, int alt) {
  // The count rises even with no sink, so rules_check's totals cover every finding.
  c->counts.n[r.severity]++;
  if (c->sink == nullptr)
    return;
  // A single static Finding is overwritten by each hit. A sink must copy whatever it keeps past
  // its own call.
  static Finding f;
  f.severity = (Severity)r.severity;
  f.rule = rule_id(r);
  // The reason is the text just past the id's NUL, as rule_reason finds it.
  const char *reason = f.rule + strlen(f.rule) + 1;
  f.path = path;
  // The alternative of the format.
  const char *fmt = r.found;
  // Steps over alt NUL-ended formats. With ORDER_FMT, alt 1 gives "%ld MHz after unused %ld".
  for (; alt > 0; alt--)
    fmt += strlen(fmt) + 1;
  const long *w = c->v;
  // The formats are the table's, each a run of %ld and %lx conversions of
  // at most six values (the rules' tests make every one).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  int k = snprintf(f.message, sizeof f.message, fmt, w[0], w[1], w[2], w[3], w[4], w[5]);
#pragma GCC diagnostic pop
  // The reason is appended only when the formatted values fit. A truncated message, or a failed
  // snprintf (k < 0), is handed on without it.
  if (k >= 0 && (size_t)k < sizeof f.message)
    snprintf(f.message + k, sizeof f.message - (size_t)k, ": %s", reason);
  c->sink(&f, c->sink_ctx);
}

// The offset is the header's start plus the field's offset plus width × ch. For example, a 4-byte
// antCtrlChain at chain 2 sits 8 bytes past the field.
long modal_value(const RuleCtx *c, const CalModal &m, const ModalField &f, int ch) {
  size_t off = m.off + (size_t)f.off + (size_t)(f.width * ch);
  if (f.width == 4)
    return (long)eep_u32(c->img, off);
  if (f.width == 2)
    return eep_u16(c->img, off);
  // Width is tested first, so a nibble is read only for a 1-byte field.
  if (f.nibble >= 0)
    return f.nibble ? eep_hi4(c->img, off) : eep_lo4(c->img, off);
  return f.is_signed ? (long)eep_s8(c->img, off) : (long)eep_u8(c->img, off);
}

char *modal_field_path(char *buf, const RuleCtx *c, const CalModal &m,
                       const ModalField &f, int ch) {
  // A field that is not an array passes -1, so its path carries no chain index.
  return cal_modal_path(buf, c->layout, m, f.name, f.array ? ch : -1);
}

RuleCounts rules_check(const EepromImage *img, ImageLayout layout, FindingSink sink,
                       void *ctx) {
  RuleCtx c = {};
  c.img = img;
  c.layout = layout;
  c.view = cal_layout(layout);
  c.sink = sink;
  c.sink_ctx = ctx;
  // A layout with no calibration view gets zero counts, and the sink is never called.
  if (c.view == nullptr)
    return c.counts;
  // Once a view exists, any layout other than dual or v4k is treated as the template, both for the
  // rule bit and for the modal map.
  unsigned bit = layout == LAYOUT_DUAL ? RULE_DUAL
                 : layout == LAYOUT_V4K ? RULE_V4K
                                        : RULE_TEMPLATE;
  c.modal = layout == LAYOUT_DUAL ? &kDualMap : layout == LAYOUT_V4K ? &kV4kMap : &kTemplateMap;
  // Only bands that are both enabled and storable by the layout are judged.
  c.bands = cal_bands(img, layout) & c.view->bands_possible;
  c.chains = cal_chains(img, layout);
  size_t count;
  const Rule *rules = rule_table(&count);
  // Rules run in table order. Each one goes to its family's check, which uses c as scratch for v.
  for (size_t i = 0; i < count; i++)
    if (rules[i].layouts & bit)
      kFamilies[rules[i].family](&c, rules[i]);
  return c.counts;
}
