// The rules on the modal headers' values, in the bands and chains in use.
#include <stdio.h>

#include "dual_layout.h"
#include "rule_ctx.h"
#include "tmpl_layout.h"

namespace {

// Calls f(modal) for each modal header of a band in use.
template <typename F>
void each_modal(RuleCtx *c, F f) {
  // The header's own band decides whether it is judged; headers of bands out of use are never
  // passed to f.
  for (int i = 0; i < c->view->modal_count; i++)
    if (cal_band_in_use(c->bands, c->view->modals[i].band))
      f(c->view->modals[i]);
}

// Bounds are inclusive: r.lo and r.hi themselves pass.
bool out_of_range(const Rule &r, long v) { return v < r.lo || v > r.hi; }

// Reports each value of field f (per chain in use) outside r's range, unit
// printed after the value; with allow_unset, -1 (0xff, "unset") is allowed.
void check_range(RuleCtx *c, const Rule &r, const ModalField &f,
                 const char *unit, bool allow_unset) {
  // A field the layout does not have is skipped outright.
  if (!modal_has(f))
    return;
  each_modal(c, [&](const CalModal &m) {
    // Per-chain arrays are read only for chains in use; a non-array field is read for every index
    // below f.count, whatever the chain mask.
    for (int ch = 0; ch < f.count; ch++) {
      if (f.array && !chain_in_use(c, ch))
        continue;
      long v = modal_value(c, m, f, ch);
      // -1 passes only when allow_unset is set: the noise floor accepts it, while every other
      // value outside lo..hi is reported with the unit on both the value and the range.
      if (out_of_range(r, v) && !(allow_unset && v == -1)) {
        char path[CAL_PATH_MAX];
        rule_report(c, r, modal_field_path(path, c, m, f, ch),
                    "%ld%s outside %d..%d%s", v, unit, r.lo, r.hi, unit);
      }
    }
  });
}

}  // namespace

void check_ant_gain(RuleCtx *c, const Rule &r) {
  check_range(c, r, c->modal->ant_gain, " dB", false);
}

void check_noise_floor(RuleCtx *c, const Rule &r) {
  check_range(c, r, c->modal->noise_floor, " dBm", true);
}

void check_atten(RuleCtx *c, const Rule &r) {
  // Every attenuation field in the map is checked against the same range, with no unit.
  for (const ModalField &f : c->modal->atten)
    check_range(c, r, f, "", false);
}

void check_atten_spread(RuleCtx *c, const Rule &r) {
  for (const ModalField &f : c->modal->atten) {
    // A single-chain field has no spread to measure.
    if (!modal_has(f) || f.count < 2)
      continue;
    each_modal(c, [&](const CalModal &m) {
      long lo = 0, hi = 0;
      int lo_ch = -1, hi_ch = -1;
      for (int ch = 0; ch < f.count; ch++) {
        if (!chain_in_use(c, ch))
          continue;
        long v = modal_value(c, m, f, ch);
        // A chain index of -1 means no chain seen yet, so the first chain in use sets both lo and
        // hi.
        if (lo_ch < 0 || v < lo)
          lo = v, lo_ch = ch;
        if (hi_ch < 0 || v > hi)
          hi = v, hi_ch = ch;
      }
      // Chains at 10, 12 and 27 with r.lo 15 spread 17 and are reported at chain 2, the highest; a
      // spread equal to r.lo passes. With no chain in use, nothing is judged.
      if (lo_ch >= 0 && hi - lo > r.lo) {
        char path[CAL_PATH_MAX];
        rule_report(c, r, modal_field_path(path, c, m, f, hi_ch),
                    "chain %d %ld, chain %d %ld: over %d apart", hi_ch, hi, lo_ch,
                    lo, r.lo);
      }
    });
  }
}

void check_settling(RuleCtx *c, const Rule &r) {
  check_range(c, r, c->modal->settling, "", false);
}

void check_adc(RuleCtx *c, const Rule &r) {
  check_range(c, r, c->modal->adc, " dB", false);
}

void check_tx_frame(RuleCtx *c, const Rule &r) {
  const ModalMap &mm = *c->modal;
  each_modal(c, [&](const CalModal &m) {
    // Data start, PA on and XPA on are each read at index 0; a turn-on later than the data start
    // is reported, and an equal value passes.
    long start = modal_value(c, m, mm.data_start, 0);
    const ModalField *const fields[] = {&mm.pa_on, &mm.xpa_on};
    for (const ModalField *f : fields) {
      long v = modal_value(c, m, *f, 0);
      if (v > start) {
        char path[CAL_PATH_MAX];
        rule_report(c, r, modal_field_path(path, c, m, *f, -1),
                    "%ld after %s %ld", v, mm.data_start.name, start);
      }
    }
  });
}

void check_overlap(RuleCtx *c, const Rule &r) {
  check_range(c, r, c->modal->overlap, "", false);
}

void check_pwr_decrease(RuleCtx *c, const Rule &r) {
  const ModalMap &mm = *c->modal;
  each_modal(c, [&](const CalModal &m) {
    const ModalField *const fields[] = {&mm.dec2, &mm.dec3};
    for (const ModalField *f : fields) {
      if (!modal_has(*f))
        continue;
      long v = modal_value(c, m, *f, 0);  // half-dB steps
      // r.hi is in whole dB, so the bound is doubled: with r.hi 12, a byte of 25 (12.5 dB) is
      // above 24 and is reported, while 24 passes.
      if (v > 2 * r.hi) {
        char path[CAL_PATH_MAX];
        rule_report(c, r, modal_field_path(path, c, m, *f, -1),
                    "%.1f dB over %d dB", v * 0.5, r.hi);
      }
    }
  });
}

void check_ob_db(RuleCtx *c, const Rule &r) {
  for (int i = 0; i < c->modal->obdb_count; i++)
    check_range(c, r, c->modal->obdb[i], "", false);
}

void check_pwr_table_offset(RuleCtx *c, const Rule &r) {
  // Only the template layout reads TemplateBaseHeader; every other layout reads the dual header's
  // offset. The byte is signed, so 0xfb reads -5.
  bool tmpl = c->layout == LAYOUT_TEMPLATE;
  const char *name = tmpl ? "pwrTableOffset" : "pwr_table_offset";
  int v = eep_s8(c->img, tmpl ? offsetof(TemplateBaseHeader, pwrTableOffset)
                              : offsetof(DualBaseHeader, pwr_table_offset));
  if (v < r.lo || v > r.hi) {
    char path[CAL_PATH_MAX];
    rule_report(c, r, cal_base_path(path, name, -1), "%d dB outside %d..%d dB", v,
                r.lo, r.hi);
  }
}

void check_spur(RuleCtx *c, const Rule &r) {
  const ModalField &f = c->modal->spur;
  // With width 1 the spurs are channel bytes decoded with cal_channel_mhz; otherwise they are
  // SpurEntry records whose 16-bit value converts to tenths of MHz.
  bool bytes = f.width == 1;  // template: channel bytes
  each_modal(c, [&](const CalModal &m) {
    int lo = m.band == BAND_5G ? r.lo5 : r.lo;
    int hi = m.band == BAND_5G ? r.hi5 : r.hi;
    for (int k = 0; k < f.count; k++) {
      unsigned x10, mhz;
      if (bytes) {
        // Channel bytes have no end marker: all f.count entries are scanned, and undecodable ones
        // are skipped.
        if (!cal_channel_mhz(eep_u8(c->img, m.off + (size_t)f.off + (size_t)k),
                             m.band, &mhz))
          continue;
        x10 = 10 * mhz;
      } else {
        unsigned v = eep_u16(c->img, m.off + (size_t)f.off + sizeof(SpurEntry) * (size_t)k);
        // SPUR_END stops the list, and entries after it are not read.
        if (v == SPUR_END)
          break;
        if (!cal_spur_mhz_x10(v, m.band, &x10))
          continue;
      }
      // The comparison is in tenths of MHz: 2390.0 MHz is 23900, below 10 x 2400, and is reported.
      if ((int)x10 < 10 * lo || (int)x10 > 10 * hi) {
        char path[CAL_PATH_MAX];
        rule_report(c, r, cal_spur_path(path, c->layout, m, k),
                    "%u.%u MHz outside %d..%d MHz", x10 / 10, x10 % 10, lo, hi);
      }
    }
  });
}
