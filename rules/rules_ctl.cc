// The rules on the CTLs: the slots' ctlIndex bytes, and the edges of every
// used slot of a band in use, chain by chain.
#include <stdio.h>

#include "rule_ctx.h"

namespace {

// Calls f(slot number, slot) for each used slot.
template <typename F>
void each_slot(RuleCtx *c, F f) {
  // Slots are visited in slot order; a slot whose ctlIndex reads 0 counts as empty and is never
  // passed to f, so every check below sees only used slots.
  const CalCtlTable &ctl = *c->view->ctl;
  for (int s = 0; s < ctl.slots; s++) {
    CalCtlSlot slot;
    cal_ctl_slot(c->img, ctl, s, &slot);
    if (slot.index != 0)
      f(s, slot);
  }
}

// Calls f(slot number, chain, edges) for each chain in use of each used
// slot of a known band in use, with its edges read.
template <typename F>
void each_chain_edges(RuleCtx *c, F f) {
  const CalCtlTable &ctl = *c->view->ctl;
  each_slot(c, [&](int s, const CalCtlSlot &slot) {
    // Slots with known false are skipped here; check_ctl_kind is the check that reports them.
    // Slots of a band out of use are never judged.
    if (!slot.known || !cal_band_in_use(c->bands, slot.band))
      return;
    for (int ch = 0; ch < ctl.chains; ch++) {
      if (!chain_in_use(c, ch))
        continue;
      // e holds 8 edges, so for a table with more edges per chain only the first 8 are read and
      // passed on; n is the count actually filled.
      CalCtlEdge e[8];
      int n = ctl.edges < 8 ? ctl.edges : 8;
      for (int j = 0; j < n; j++)
        cal_ctl_edge(c->img, ctl, s, ch, j, slot.band, &e[j]);
      f(s, slot, ch, e, n);
    }
  });
}

}  // namespace

// expect is the slot number the next used slot should have if used slots are packed from slot 0.
// E.g. used slots 0, 1, 2 and then 9: at slot 9 expect is 3, reported as after empty slot 3. After
// that one report expect is -1 and later slots are ignored.
void check_ctl_packed(RuleCtx *c, const Rule &r) {
  int expect = 0;
  each_slot(c, [&](int s, const CalCtlSlot &slot) {
    if (expect >= 0 && s != expect) {
      char path[CAL_PATH_MAX];
      rule_report(c, r, cal_ctl_index_path(path, s),
                  "0x%02x in slot %d after empty slot %d", slot.index, s, expect);
      expect = -1;  // once
    } else if (expect >= 0) {
      expect++;
    }
  });
}

// Compares this slot's ctlIndex with the raw index byte of every earlier slot. Each slot reports
// at most its first earlier match; an earlier empty slot holds 0 and cannot match, because
// each_slot passes only nonzero indexes.
void check_ctl_duplicate(RuleCtx *c, const Rule &r) {
  const CalCtlTable &ctl = *c->view->ctl;
  each_slot(c, [&](int s, const CalCtlSlot &slot) {
    for (int t = 0; t < s; t++)
      if (eep_u8(c->img, ctl.index_off + (size_t)t) == slot.index) {
        char path[CAL_PATH_MAX];
        rule_report(c, r, cal_ctl_index_path(path, s), "0x%02x again, as in slot %d",
                    slot.index, t);
        return;
      }
  });
}

// The printed mode is the low nibble of ctlIndex; whether a slot is known is decided by
// cal_ctl_slot.
void check_ctl_kind(RuleCtx *c, const Rule &r) {
  each_slot(c, [&](int s, const CalCtlSlot &slot) {
    if (!slot.known) {
      char path[CAL_PATH_MAX];
      rule_report(c, r, cal_ctl_index_path(path, s),
                  "0x%02x: mode %u is none of 0-2, 5-8", slot.index,
                  slot.index & 0xf);
    }
  });
}

void check_ctl_band(RuleCtx *c, const Rule &r) {
  // A bitmask by band number, set from known slots only; e.g. with only 2 GHz slots known, a 5 GHz
  // band in use keeps its bit clear and is reported once.
  unsigned seen = 0;
  each_slot(c, [&](int, const CalCtlSlot &slot) {
    if (slot.known)
      seen |= 1u << slot.band;
  });
  for (int b = 0; b < CAL_BANDS; b++)
    if (cal_band_in_use(c->bands, (CalBand)b) && !((seen >> b) & 1))
      rule_report(c, r, "ctl.ctlIndex", "no CTL for %s, a band in use",
                  cal_band_name((CalBand)b));
}

void check_ctl_edge_order(RuleCtx *c, const Rule &r) {
  each_chain_edges(c, [&](int s, const CalCtlSlot &, int ch, const CalCtlEdge *e,
                          int n) {
    // Holds the first unused edge of this chain, or -1 while every edge so far is used.
    int unused = -1;
    for (int j = 0; j < n; j++) {
      char path[CAL_PATH_MAX];
      if (!e[j].used) {
        if (unused < 0)
          unused = j;
        continue;
      }
      // A used edge after an unused one is reported first. The return ends only this chain's
      // lambda, so each chain gives at most one finding and the other chains are still checked.
      if (unused >= 0) {
        rule_report(c, r, cal_ctl_edge_path(path, s, ch, j, "chan"),
                    "edge %d after unused edge %d", j, unused);
        return;
      }
      // Equal frequencies count as out of order. An edge without a decoded frequency is skipped
      // here; check_ctl_edge_band reports it.
      if (j > 0 && e[j].has_mhz && e[j - 1].has_mhz && e[j].mhz <= e[j - 1].mhz) {
        rule_report(c, r, cal_ctl_edge_path(path, s, ch, j, "chan"),
                    "%u MHz after %u MHz", e[j].mhz, e[j - 1].mhz);
        return;
      }
    }
  });
}

void check_ctl_edge_band(RuleCtx *c, const Rule &r) {
  each_chain_edges(c, [&](int s, const CalCtlSlot &slot, int ch,
                          const CalCtlEdge *e, int n) {
    // 5 GHz slots take the lo5/hi5 bounds, all other bands lo/hi; both bounds are inclusive.
    int lo = slot.band == BAND_5G ? r.lo5 : r.lo;
    int hi = slot.band == BAND_5G ? r.hi5 : r.hi;
    for (int j = 0; j < n; j++) {
      if (!e[j].used)
        continue;
      char path[CAL_PATH_MAX];
      cal_ctl_edge_path(path, s, ch, j, "chan");
      if (!e[j].has_mhz)
        rule_report(c, r, path, "channel byte 0x%02x in %s", e[j].channel,
                    cal_band_name(slot.band));
      else if ((int)e[j].mhz < lo || (int)e[j].mhz > hi)
        rule_report(c, r, path, "%u MHz outside %d..%d MHz", e[j].mhz, lo, hi);
    }
  });
}

void check_ctl_edge_none(RuleCtx *c, const Rule &r) {
  each_chain_edges(c, [&](int s, const CalCtlSlot &slot, int ch,
                          const CalCtlEdge *e, int n) {
    // The chain is reported only when none of its n edges is used, and the path names edge 0.
    for (int j = 0; j < n; j++)
      if (e[j].used)
        return;
    char path[CAL_PATH_MAX];
    rule_report(c, r, cal_ctl_edge_path(path, s, ch, 0, "chan"),
                "CTL 0x%02x, chain %d: no edge", slot.index, ch);
  });
}

void check_ctl_edge_zero(RuleCtx *c, const Rule &r) {
  each_chain_edges(c, [&](int s, const CalCtlSlot &, int ch, const CalCtlEdge *e,
                          int n) {
    // Unlike the order check, this reports every used edge whose limit is 0, not just the first.
    for (int j = 0; j < n; j++)
      if (e[j].used && e[j].limit2x == 0) {
        char path[CAL_PATH_MAX];
        rule_report(c, r, cal_ctl_edge_path(path, s, ch, j, "pow"),
                    "limit 0 at channel byte 0x%02x", e[j].channel);
      }
  });
}
