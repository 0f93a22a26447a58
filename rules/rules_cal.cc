// The families of rules on the calibration: the lists of channels (piers,
// target entries, CTL edges), the records and their curves, the target
// powers, and the CTL slots; in the bands and chains in use.
#include <stdio.h>

#include "rule_ctx.h"

namespace {

// A list of channel bytes: a band's piers, a target table, or the edges of
// one chain of a CTL slot.
struct ChannelList {
  int src;  // SRC_PIERS, SRC_TARGETS, SRC_EDGES
  CalBand band;
  int n;
  const CalPierTable *piers;
  const CalTargetTable *targets;
  int slot, chain;
};

// Entry i's channel byte and (edges) power byte; whether it is used: a
// frequency, or for an edge any byte not 0.
bool list_entry(const RuleCtx *c, const ChannelList &l, int i, unsigned *chan,
                unsigned *pow, unsigned *mhz) {
  *pow = 0;
  if (l.src == SRC_PIERS) {
    *chan = cal_pier_byte(c->img, *l.piers, i);
  } else if (l.src == SRC_TARGETS) {
    CalTarget e;
    cal_target(c->img, *l.targets, i, &e);
    *chan = e.channel;
  } else {
    CalCtlEdge e;
    cal_ctl_edge(c->img, *c->view->ctl, l.slot, l.chain, i, l.band, &e);
    *chan = e.channel;
    *pow = e.power;
  }
  bool has = cal_channel_mhz(*chan, l.band, mhz);
  return l.src == SRC_EDGES ? *chan != 0 || *pow != 0 : has;
}

char *list_path(char *buf, const ChannelList &l, int i) {
  if (l.src == SRC_PIERS)
    return cal_pier_path(buf, *l.piers, i);
  if (l.src == SRC_TARGETS)
    return cal_target_path(buf, *l.targets, i, -1);
  return cal_ctl_edge_path(buf, l.slot, l.chain, i, "chan");
}

// The test of rule r on one list.
void check_list(RuleCtx *c, const Rule &r, const ChannelList &l) {
  char path[CAL_PATH_MAX];
  long v[4];
  int used = 0, unused = -1;
  unsigned prev = 0;
  for (int i = 0; i < l.n; i++) {
    unsigned chan, pow, mhz = 0;
    bool has = cal_channel_mhz(0, l.band, &mhz);
    if (!list_entry(c, l, i, &chan, &pow, &mhz)) {
      if (unused < 0)
        unused = i;
      continue;
    }
    has = cal_channel_mhz(chan, l.band, &mhz);
    used++;
    v[0] = mhz;
    switch (r.test) {
      case T_ORDER:
        if (unused >= 0) {
          v[1] = unused;
          rule_hit(c, r, list_path(path, l, i), v, 2, 1);
          return;
        }
        if (has && prev != 0 && mhz <= prev) {
          v[1] = prev;
          rule_hit(c, r, list_path(path, l, i), v, 2);
          return;
        }
        if (has)
          prev = mhz;
        break;
      case T_BAND: {
        const long lo = l.band == BAND_5G ? r.lo5 : r.lo;
        const long hi = l.band == BAND_5G ? r.hi5 : r.hi;
        v[1] = lo, v[2] = hi;
        if (!has) {
          v[0] = chan;
          rule_hit(c, r, list_path(path, l, i), v, 1, 1);
        } else if (v[0] < lo || v[0] > hi) {
          rule_hit(c, r, list_path(path, l, i), v, 3);
        }
        break;
      }
      case T_EDGE_ZERO:
        v[0] = chan;
        if ((pow & 0x3f) == 0)
          rule_hit(c, r, cal_ctl_edge_path(path, l.slot, l.chain, i, "pow"), v, 1);
        break;
    }
  }
  if (r.test == T_NONE && used == 0)
    rule_hit(c, r, list_path(path, l, 0), v, 0);
}

// Calls f(table, pier, mhz) for each pier with a frequency of a band in use.
template <typename F>
void each_used_pier(RuleCtx *c, F f) {
  for (int t = 0; t < c->view->pier_table_count; t++) {
    const CalPierTable &pt = c->view->pier_tables[t];
    unsigned mhz;
    for (int p = 0; p < pt.piers && cal_band_in_use(c->bands, pt.band); p++)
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
  long v = modal_value(c, *cal_modal(c->view, pt.band), c->modal->f[F_XPD_GAIN], 0);
  int n = bits_set((unsigned)v);
  return v == 0 || v > 0xf || n > pt.gains ? -1 : n;
}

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
      CalCtlEdge prev = {}, e;
      for (int j = 0; j < ctl.edges && chain_in_use(c, ch); j++, prev = e) {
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
      }
    }
  }
  return best;
}

}  // namespace

void check_lists(RuleCtx *c, const Rule &r) {
  ChannelList l = {};
  l.src = r.arg;
  if (r.arg == SRC_PIERS) {
    for (int t = 0; t < c->view->pier_table_count; t++) {
      l.piers = &c->view->pier_tables[t];
      l.band = l.piers->band;
      l.n = l.piers->piers;
      if (cal_band_in_use(c->bands, l.band))
        check_list(c, r, l);
    }
  } else if (r.arg == SRC_TARGETS) {
    for (int t = 0; t < c->view->target_table_count; t++) {
      l.targets = &c->view->target_tables[t];
      l.band = l.targets->band;
      l.n = l.targets->entries;
      if (cal_band_in_use(c->bands, l.band) && (r.arg2 < 0 || r.arg2 == l.targets->mode))
        check_list(c, r, l);
    }
  } else {
    const CalCtlTable &ctl = *c->view->ctl;
    l.n = ctl.edges;
    for (l.slot = 0; l.slot < ctl.slots; l.slot++) {
      CalCtlSlot s;
      cal_ctl_slot(c->img, ctl, l.slot, &s);
      l.band = s.band;
      for (l.chain = 0; l.chain < ctl.chains; l.chain++)
        if (s.index != 0 && s.known && cal_band_in_use(c->bands, s.band) &&
            chain_in_use(c, l.chain))
          check_list(c, r, l);
    }
  }
}

void check_curves(RuleCtx *c, const Rule &r) {
  char path[CAL_PATH_MAX], first[CAL_PATH_MAX];
  long v[6];
  int extra = 0;
  const CalPierTable *band = nullptr;
  // A band's records past the xpdGain count are reported once, at the first.
  auto report_extra = [&]() {
    if (extra > 0)
      rule_hit(c, r, first, v, 2);
    extra = 0;
  };
  each_used_pier(c, [&](const CalPierTable &pt, int p, unsigned mhz) {
    if (&pt != band)
      report_extra();
    band = &pt;
    const int gains = gains_in_use(c, pt);
    for (int ch = 0; ch < pt.chains; ch++) {
      if (!chain_in_use(c, ch))
        continue;
      if (r.test == T_RECORD) {
        size_t rec = cal_record_off(pt, ch, p), i = 0;
        while (i < pt.record_bytes && eep_u8(c->img, rec + i) == 0)
          i++;
        v[0] = ch, v[1] = mhz, v[2] = (long)pt.record_bytes;
        if (i == pt.record_bytes)
          rule_hit(c, r, cal_point_path(path, pt, p, ch, -1, -1, ""), v, 3);
        continue;
      }
      for (int g = 0; g < pt.gains && gains >= 0; g++) {
        CalCurve cv;
        cal_curve(c->img, pt, ch, p, g, &cv);
        bool zero = true;
        for (int j = 0; j < CAL_POINTS; j++)
          zero = zero && cv.pwr[j] == 0 && cv.vpd[j] == 0;
        if (r.test == T_EXTRA) {
          if (g >= gains && !zero && extra++ == 0) {
            cal_point_path(first, pt, p, ch, g, -1, "");
            v[0] = g;
          }
          v[1] = extra;
          continue;
        }
        if (g >= gains)
          break;
        v[0] = g;
        if (zero) {
          if (r.test == T_EMPTY)
            rule_hit(c, r, cal_point_path(path, pt, p, ch, g, -1, ""), v, 1);
          continue;
        }
        const int last = CAL_POINTS - 1;
        if (r.test == T_SPAN && cv.vpd[last] < cv.vpd[0] + r.lo) {
          v[0] = cv.vpd[0], v[1] = cv.vpd[last], v[2] = r.lo;
          rule_hit(c, r, cal_point_path(path, pt, p, ch, g, last, "vpd"), v, 3);
        }
        for (int j = 1; j < CAL_POINTS && r.test == T_FALL; j++) {
          if (cv.vpd[j] + r.lo < cv.vpd[j - 1]) {
            v[0] = cv.vpd[j - 1], v[1] = cv.vpd[j];
            rule_hit(c, r, cal_point_path(path, pt, p, ch, g, j, "vpd"), v, 2);
            break;
          }
          if (cv.pwr[j] + r.lo < cv.pwr[j - 1]) {  // quarter dB
            v[0] = cv.pwr[j - 1] / 4, v[1] = cv.pwr[j - 1] % 4 * 25;
            v[2] = cv.pwr[j] / 4, v[3] = cv.pwr[j] % 4 * 25;
            rule_hit(c, r, cal_point_path(path, pt, p, ch, g, j, "pwr"), v, 4, 1);
            break;
          }
        }
      }
    }
  });
  report_extra();
}

void check_targets(RuleCtx *c, const Rule &r) {
  char path[CAL_PATH_MAX];
  long v[6];
  for (int t = 0; t < c->view->target_table_count; t++) {
    const CalTargetTable &tt = c->view->target_tables[t];
    for (int n = 0; n < tt.entries && cal_band_in_use(c->bands, tt.band); n++) {
      CalTarget e;
      cal_target(c->img, tt, n, &e);
      if (!e.has_mhz)
        continue;
      const int limit = r.test == T_OVER_CTL && c->view->ctl != nullptr
                            ? most_permissive(c, tt.band, tt.mode, e.mhz)
                            : -1;
      for (int i = 0; i < e.powers; i++) {
        const unsigned p = e.pow2x[i];
        bool bad = false;
        int k = 3;
        v[0] = p / 2, v[1] = p % 2 * 5, v[2] = e.mhz;
        if (r.test == T_POWER) {
          bad = (int)p < r.lo || (int)p > r.hi;
        } else if (r.test == T_RATES) {
          const unsigned before = e.pow2x[i > 0 ? i - 1 : 0];
          bad = p > before;
          v[0] = i, v[1] = p / 2, v[2] = p % 2 * 5, v[3] = i - 1;
          v[4] = before / 2, v[5] = before % 2 * 5, k = 6;
        } else {
          bad = limit >= 0 && (int)p > limit + 2 * r.lo;
          v[3] = limit / 2, v[4] = limit % 2 * 5, k = 5;
        }
        if (bad) {
          rule_hit(c, r, cal_target_path(path, tt, n, i), v, k);
          break;  // one finding per entry
        }
      }
    }
  }
}

void check_slots(RuleCtx *c, const Rule &r) {
  const CalCtlTable &ctl = *c->view->ctl;
  char path[CAL_PATH_MAX];
  long v[3];
  unsigned seen = 0;
  int empty = -1;
  for (int s = 0; s < ctl.slots; s++) {
    CalCtlSlot slot;
    cal_ctl_slot(c->img, ctl, s, &slot);
    if (slot.index == 0) {
      if (empty < 0)
        empty = s;
      continue;
    }
    if (slot.known)
      seen |= 1u << slot.band;
    v[0] = slot.index;
    cal_ctl_index_path(path, s);
    if (r.test == T_PACKED && empty >= 0) {
      v[1] = s, v[2] = empty;
      rule_hit(c, r, path, v, 3);
      return;
    }
    if (r.test == T_MODE && !slot.known) {
      v[1] = slot.index & 0xf;
      rule_hit(c, r, path, v, 2);
    }
    for (int t = 0; t < s && r.test == T_DUPLICATE; t++)
      if (eep_u8(c->img, ctl.index_off + (size_t)t) == slot.index) {
        v[1] = t;
        rule_hit(c, r, path, v, 2);
        break;
      }
  }
  for (int b = 0; b < CAL_BANDS && r.test == T_CTL_BAND; b++)
    if (cal_band_in_use(c->bands, (CalBand)b) && !((seen >> b) & 1)) {
      v[0] = b == BAND_5G ? 5 : 2;
      rule_hit(c, r, "ctl.ctlIndex", v, 1);
    }
}
