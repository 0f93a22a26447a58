// The rules on calibration piers, their curves and the target powers, in the
// bands in use.
#include <stdio.h>

#include "dual_layout.h"
#include "rule_ctx.h"

namespace {

// The frequency range of band in rule r's thresholds.
void band_range(const Rule &r, CalBand band, int *lo, int *hi) {
  *lo = band == BAND_5G ? r.lo5 : r.lo;
  *hi = band == BAND_5G ? r.hi5 : r.hi;
}

// Calls f(c, r, table, pier, mhz) for each pier of a band in use that holds
// a frequency.
template <typename F>
void each_used_pier(RuleCtx *c, F f) {
  for (int t = 0; t < c->view->pier_table_count; t++) {
    const CalPierTable &pt = c->view->pier_tables[t];
    if (!cal_band_in_use(c->bands, pt.band))
      continue;
    unsigned mhz;
    for (int p = 0; p < pt.piers; p++)
      if (cal_pier_mhz(c->img, pt, p, &mhz))
        f(pt, p, mhz);
  }
}

// The gains that hold data at a band's piers, from xpdGain, or -1 when
// xpdGain is itself wrong (bands.xpdgain says so) or the records are
// open-loop (not judged).
int gains_in_use(const RuleCtx *c, const CalPierTable &pt) {
  if (cal_open_loop(c->img, c->layout))
    return -1;
  const CalModal *m = cal_modal(c->view, pt.band);
  long v = modal_value(c, *m, c->modal->xpd_gain, 0);
  int n = bits_set((unsigned)v);
  return v == 0 || v > 0xf || n > pt.gains ? -1 : n;
}

// Calls f(table, pier, chain, gain, curve) for each gain in use of each
// chain in use at each used pier of a closed-loop band in use; with extra,
// for each gain beyond those instead.
template <typename F>
void each_curve(RuleCtx *c, bool extra, F f) {
  each_used_pier(c, [&](const CalPierTable &pt, int p, unsigned) {
    int n = gains_in_use(c, pt);
    if (n < 0)
      return;
    for (int ch = 0; ch < pt.chains; ch++) {
      if (!chain_in_use(c, ch))
        continue;
      for (int g = extra ? n : 0; g < (extra ? pt.gains : n); g++) {
        CalCurve cv;
        cal_curve(c->img, pt, ch, p, g, &cv);
        f(pt, p, ch, g, cv);
      }
    }
  });
}

bool curve_zero(const CalCurve &cv) {
  for (int j = 0; j < CAL_POINTS; j++)
    if (cv.pwr[j] != 0 || cv.vpd[j] != 0)
      return false;
  return true;
}

// Calls f(table, entry, target) for each used entry (a frequency) of each
// table of a band in use.
template <typename F>
void each_target(RuleCtx *c, F f) {
  for (int t = 0; t < c->view->target_table_count; t++) {
    const CalTargetTable &tt = c->view->target_tables[t];
    if (!cal_band_in_use(c->bands, tt.band))
      continue;
    for (int n = 0; n < tt.entries; n++) {
      CalTarget e;
      cal_target(c->img, tt, n, &e);
      if (e.has_mhz)
        f(tt, n, e);
    }
  }
}

// Reports the first entry of a list of channel bytes that follows an unused
// one or does not ascend. byte(i) gives entry i's channel byte, mhz its
// frequency; path(buf, i) its path.
template <typename Byte, typename Path>
void check_list_order(RuleCtx *c, const Rule &r, int n, CalBand band, Byte byte,
                      Path path) {
  unsigned prev = 0, mhz = 0;
  int unused = -1;
  for (int i = 0; i < n; i++) {
    if (!cal_channel_mhz(byte(i), band, &mhz)) {
      if (unused < 0)
        unused = i;
      continue;
    }
    char buf[CAL_PATH_MAX];
    if (unused >= 0) {
      rule_report(c, r, path(buf, i), "%u MHz after unused entry %d", mhz, unused);
      return;
    }
    if (i > 0 && mhz <= prev) {
      rule_report(c, r, path(buf, i), "%u MHz after %u MHz", mhz, prev);
      return;
    }
    prev = mhz;
  }
}

}  // namespace

void check_pier_order(RuleCtx *c, const Rule &r) {
  for (int t = 0; t < c->view->pier_table_count; t++) {
    const CalPierTable &pt = c->view->pier_tables[t];
    if (cal_band_in_use(c->bands, pt.band))
      check_list_order(
          c, r, pt.piers, pt.band,
          [&](int i) { return cal_pier_byte(c->img, pt, i); },
          [&](char *buf, int i) { return cal_pier_path(buf, pt, i); });
  }
}

void check_pier_band(RuleCtx *c, const Rule &r) {
  each_used_pier(c, [&](const CalPierTable &pt, int p, unsigned mhz) {
    int lo, hi;
    band_range(r, pt.band, &lo, &hi);
    if ((int)mhz < lo || (int)mhz > hi) {
      char path[CAL_PATH_MAX];
      rule_report(c, r, cal_pier_path(path, pt, p), "%u MHz outside %d..%d MHz",
                  mhz, lo, hi);
    }
  });
}

void check_pier_record(RuleCtx *c, const Rule &r) {
  each_used_pier(c, [&](const CalPierTable &pt, int p, unsigned mhz) {
    for (int ch = 0; ch < pt.chains; ch++) {
      if (!chain_in_use(c, ch))
        continue;
      size_t rec = cal_record_off(pt, ch, p), i = 0;
      while (i < pt.record_bytes && eep_u8(c->img, rec + i) == 0)
        i++;
      if (i == pt.record_bytes) {
        char path[CAL_PATH_MAX];
        rule_report(c, r, cal_point_path(path, pt, p, ch, -1, -1, ""),
                    "chain %d at %u MHz: all %u bytes zero", ch, mhz,
                    (unsigned)pt.record_bytes);
      }
    }
  });
}

void check_curve_empty(RuleCtx *c, const Rule &r) {
  each_curve(c, false, [&](const CalPierTable &pt, int p, int ch, int g,
                           const CalCurve &cv) {
    if (curve_zero(cv)) {
      char path[CAL_PATH_MAX];
      rule_report(c, r, cal_point_path(path, pt, p, ch, g, -1, ""),
                  "gain %d in use, all points zero", g);
    }
  });
}

void check_curve_fall(RuleCtx *c, const Rule &r) {
  each_curve(c, false, [&](const CalPierTable &pt, int p, int ch, int g,
                           const CalCurve &cv) {
    if (curve_zero(cv))
      return;
    for (int j = 1; j < CAL_POINTS; j++) {
      char path[CAL_PATH_MAX];
      if (cv.vpd[j] + r.lo < cv.vpd[j - 1]) {
        rule_report(c, r, cal_point_path(path, pt, p, ch, g, j, "vpd"),
                    "vpd falls from %u to %u", cv.vpd[j - 1], cv.vpd[j]);
        return;
      }
      if (cv.pwr[j] + r.lo < cv.pwr[j - 1]) {
        rule_report(c, r, cal_point_path(path, pt, p, ch, g, j, "pwr"),
                    "power falls from %.2f to %.2f dBm", cv.pwr[j - 1] * 0.25,
                    cv.pwr[j] * 0.25);
        return;
      }
    }
  });
}

void check_curve_span(RuleCtx *c, const Rule &r) {
  each_curve(c, false, [&](const CalPierTable &pt, int p, int ch, int g,
                           const CalCurve &cv) {
    const int last = CAL_POINTS - 1;
    if (!curve_zero(cv) && cv.vpd[last] < cv.vpd[0] + r.lo) {
      char path[CAL_PATH_MAX];
      rule_report(c, r, cal_point_path(path, pt, p, ch, g, last, "vpd"),
                  "vpd %u to %u, under %d counts", cv.vpd[0], cv.vpd[last], r.lo);
    }
  });
}

void check_curve_extra(RuleCtx *c, const Rule &r) {
  // Once per band: a wrong xpdGain shows in every record alike.
  for (int t = 0; t < c->view->pier_table_count; t++) {
    const CalPierTable *band = &c->view->pier_tables[t];
    int records = 0;
    char path[CAL_PATH_MAX];
    int first_gain = 0;
    each_curve(c, true, [&](const CalPierTable &pt, int p, int ch, int g,
                            const CalCurve &cv) {
      if (&pt != band || curve_zero(cv))
        return;
      if (records++ == 0) {
        cal_point_path(path, pt, p, ch, g, -1, "");
        first_gain = g;
      }
    });
    if (records > 0)
      rule_report(c, r, path, "gain %d holds data, %d gains past the xpdGain count in all", first_gain,
                  records);
  }
}

void check_target_order(RuleCtx *c, const Rule &r) {
  for (int t = 0; t < c->view->target_table_count; t++) {
    const CalTargetTable &tt = c->view->target_tables[t];
    if (cal_band_in_use(c->bands, tt.band))
      check_list_order(
          c, r, tt.entries, tt.band,
          [&](int i) {
            CalTarget e;
            cal_target(c->img, tt, i, &e);
            return e.channel;
          },
          [&](char *buf, int i) { return cal_target_path(buf, tt, i, -1); });
  }
}

void check_target_band(RuleCtx *c, const Rule &r) {
  each_target(c, [&](const CalTargetTable &tt, int n, const CalTarget &e) {
    int lo, hi;
    band_range(r, tt.band, &lo, &hi);
    if ((int)e.mhz < lo || (int)e.mhz > hi) {
      char path[CAL_PATH_MAX];
      rule_report(c, r, cal_target_path(path, tt, n, -1),
                  "%u MHz outside %d..%d MHz", e.mhz, lo, hi);
    }
  });
}

namespace {

// Reports the tables of mode in the bands in use that hold no used entry.
void check_table_filled(RuleCtx *c, const Rule &r, CalMode mode) {
  for (int b = 0; b < CAL_BANDS; b++) {
    const CalTargetTable *tt = cal_target_table(c->view, (CalBand)b, mode);
    if (tt == nullptr || !cal_band_in_use(c->bands, (CalBand)b))
      continue;
    int used = 0;
    for (int n = 0; n < tt->entries; n++) {
      CalTarget e;
      cal_target(c->img, *tt, n, &e);
      used += e.has_mhz;
    }
    if (used == 0) {
      char path[CAL_PATH_MAX];
      rule_report(c, r, cal_target_path(path, *tt, 0, -1), "no %s %s target",
                  cal_band_name((CalBand)b), cal_mode_name((CalBand)b, mode));
    }
  }
}

}  // namespace

void check_target_legacy(RuleCtx *c, const Rule &r) {
  check_table_filled(c, r, MODE_LEGACY);
}

void check_target_ht20(RuleCtx *c, const Rule &r) {
  check_table_filled(c, r, MODE_HT20);
}

void check_target_power(RuleCtx *c, const Rule &r) {
  each_target(c, [&](const CalTargetTable &tt, int n, const CalTarget &e) {
    for (int i = 0; i < e.powers; i++)
      if (e.pow2x[i] < r.lo || e.pow2x[i] > r.hi) {
        char path[CAL_PATH_MAX];
        rule_report(c, r, cal_target_path(path, tt, n, i), "%.1f dBm at %u MHz",
                    e.pow2x[i] * 0.5, e.mhz);
        return;
      }
  });
}

void check_target_rates(RuleCtx *c, const Rule &r) {
  each_target(c, [&](const CalTargetTable &tt, int n, const CalTarget &e) {
    for (int i = 1; i < e.powers; i++)
      if (e.pow2x[i] > e.pow2x[i - 1]) {
        char path[CAL_PATH_MAX];
        rule_report(c, r, cal_target_path(path, tt, n, i),
                    "rate %d at %.1f dBm above rate %d at %.1f dBm", i,
                    e.pow2x[i] * 0.5, i - 1, e.pow2x[i - 1] * 0.5);
        return;
      }
  });
}

namespace {

// The most permissive limit, in half-dB steps, that the CTLs of band and
// mode set at mhz: per slot and chain in use, between two used edges the
// larger of their limits (at an edge, its own); outside a chain's edges, no
// limit. -1 when no CTL limits mhz.
int most_permissive(const RuleCtx *c, CalBand band, CalMode mode, unsigned mhz) {
  const CalCtlTable &ctl = *c->view->ctl;
  int best = -1;
  for (int s = 0; s < ctl.slots; s++) {
    CalCtlSlot slot;
    cal_ctl_slot(c->img, ctl, s, &slot);
    if (slot.index == 0 || !slot.known || slot.band != band || slot.mode != mode)
      continue;
    for (int ch = 0; ch < ctl.chains; ch++) {
      if (!chain_in_use(c, ch))
        continue;
      CalCtlEdge prev = {};
      for (int j = 0; j < ctl.edges; j++) {
        CalCtlEdge e;
        cal_ctl_edge(c->img, ctl, s, ch, j, band, &e);
        if (!e.has_mhz)
          break;
        int limit = -1;
        if (e.mhz == mhz)
          limit = (int)e.limit2x;
        else if (j > 0 && prev.mhz < mhz && mhz < e.mhz)
          limit = (int)(prev.limit2x > e.limit2x ? prev.limit2x : e.limit2x);
        if (limit > best)
          best = limit;
        prev = e;
      }
    }
  }
  return best;
}

}  // namespace

void check_target_ctl(RuleCtx *c, const Rule &r) {
  if (c->view->ctl == nullptr)
    return;
  each_target(c, [&](const CalTargetTable &tt, int n, const CalTarget &e) {
    int limit = most_permissive(c, tt.band, tt.mode, e.mhz);
    if (limit < 0)
      return;
    for (int i = 0; i < e.powers; i++)
      if (e.pow2x[i] > limit + 2 * r.lo) {
        char path[CAL_PATH_MAX];
        rule_report(c, r, cal_target_path(path, tt, n, i),
                    "%.1f dBm at %u MHz, the %s limit there %.1f dBm", e.pow2x[i] * 0.5,
                    e.mhz, cal_mode_name(tt.band, tt.mode), limit * 0.5);
        return;
      }
  });
}
