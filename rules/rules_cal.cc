// The families of rules on the calibration: the lists of channels (piers,
// target entries, CTL edges), the records and their curves, the target
// powers, and the CTL slots; in the bands and chains in use.
#include <stdio.h>

#include "eeprom_layout.h"
#include "rule_ctx.h"

namespace {

// A list of channel bytes: a band's piers, a target table, or the edges of
// one chain of a CTL slot; n entries, entry i's channel byte at off +
// stride i (an edge's power byte after it).
struct ChannelList {
  int src;  // SRC_PIERS, SRC_TARGETS, SRC_EDGES
  CalBand band;
  int n;
  size_t off, stride;
  const CalPierTable *piers;
  const CalTargetTable *targets;
  int slot, chain;
};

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
  long *v = c->v;
  int used = 0, unused = -1;
  unsigned prev = 0;
  for (int i = 0; i < l.n; i++) {
    // Whether the entry is used: a frequency, or for an edge any byte not 0.
    const size_t at = l.off + l.stride * (size_t)i;
    const unsigned chan = eep_u8(c->img, at);
    const unsigned pow = l.src == SRC_EDGES ? eep_u8(c->img, at + 1) : 0;
    unsigned mhz = 0;
    const bool has = cal_channel_mhz(chan, l.band, &mhz);
    if (l.src == SRC_EDGES ? chan == 0 && pow == 0 : !has) {
      if (unused < 0)
        unused = i;
      continue;
    }
    used++;
    v[0] = mhz;
    switch (r.test) {
      case T_ORDER:
        if (unused >= 0) {
          v[1] = unused;
          rule_hit(c, r, list_path(path, l, i), 1);
          return;
        }
        if (has && prev != 0 && mhz <= prev) {
          v[1] = prev;
          rule_hit(c, r, list_path(path, l, i));
          return;
        }
        if (has)
          prev = mhz;
        break;
      case T_BAND: {
        const long lo = rule_band_mhz[l.band][0];
        const long hi = rule_band_mhz[l.band][1];
        v[1] = lo, v[2] = hi;
        if (!has) {
          v[0] = chan;
          rule_hit(c, r, list_path(path, l, i), 1);
        } else if (v[0] < lo || v[0] > hi) {
          rule_hit(c, r, list_path(path, l, i));
        }
        break;
      }
      case T_EDGE_ZERO:
        v[0] = chan;
        if ((pow & 0x3f) == 0)
          rule_hit(c, r, cal_ctl_edge_path(path, l.slot, l.chain, i, "pow"));
        break;
    }
  }
  if (r.test == T_NONE && used == 0)
    rule_hit(c, r, list_path(path, l, 0));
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
      // The edge before: its frequency and limit.
      unsigned prev_mhz = 0, prev_limit = 0;
      for (int j = 0; j < ctl.edges && chain_in_use(c, ch); j++) {
        const size_t at = cal_ctl_edge_off(ctl, s, ch, j);
        unsigned edge_mhz;
        if (!cal_channel_mhz(eep_u8(c->img, at), band, &edge_mhz))
          break;
        const unsigned edge_limit = eep_u8(c->img, at + 1) & 0x3f;
        int limit = -1;
        if (edge_mhz == mhz)
          limit = (int)edge_limit;
        else if (j > 0 && prev_mhz < mhz && mhz < edge_mhz)
          limit = (int)(prev_limit > edge_limit ? prev_limit : edge_limit);
        if (limit > best)
          best = limit;
        prev_mhz = edge_mhz, prev_limit = edge_limit;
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
      l.off = l.piers->piers_off;
      l.stride = 1;
      if (cal_band_in_use(c->bands, l.band))
        check_list(c, r, l);
    }
  } else if (r.arg == SRC_TARGETS) {
    for (int t = 0; t < c->view->target_table_count; t++) {
      l.targets = &c->view->target_tables[t];
      l.band = l.targets->band;
      l.n = l.targets->entries;
      l.off = l.targets->off + offsetof(TargetPower8, bChannel);
      l.stride = l.targets->entry_bytes;
      if (cal_band_in_use(c->bands, l.band) && (r.arg2 < 0 || r.arg2 == l.targets->mode))
        check_list(c, r, l);
    }
  } else {
    const CalCtlTable &ctl = *c->view->ctl;
    l.n = ctl.edges;
    l.stride = sizeof(CtlEdgeEntry);
    for (l.slot = 0; l.slot < ctl.slots; l.slot++) {
      CalCtlSlot s;
      cal_ctl_slot(c->img, ctl, l.slot, &s);
      l.band = s.band;
      l.off = cal_ctl_edge_off(ctl, l.slot, 0, 0);
      for (l.chain = 0; l.chain < ctl.chains; l.chain++, l.off += ctl.chain_bytes)
        if (s.index != 0 && s.known && cal_band_in_use(c->bands, s.band) &&
            chain_in_use(c, l.chain))
          check_list(c, r, l);
    }
  }
}

void check_curves(RuleCtx *c, const Rule &r) {
  char path[CAL_PATH_MAX];
  long *v = c->v;
  for (int t = 0; t < c->view->pier_table_count; t++) {
    const CalPierTable &pt = c->view->pier_tables[t];
    if (!cal_band_in_use(c->bands, pt.band))
      continue;
    const int gains = gains_in_use(c, pt);
    // A band's records past the xpdGain count are reported once, at the
    // first (its path kept in path).
    int extra = 0;
    for (int p = 0; p < pt.piers; p++) {
      unsigned mhz;
      if (!cal_pier_mhz(c->img, pt, p, &mhz))
        continue;
      for (int ch = 0; ch < pt.chains; ch++) {
        if (!chain_in_use(c, ch))
          continue;
        // Gain -1 stands for the whole record (piers.record), the others
        // for the closed-loop gains.
        for (int g = -1; g < pt.gains; g++) {
          if (g < 0 ? r.test != T_RECORD : r.test == T_RECORD || gains < 0)
            continue;
          // The point a finding names (-1: the gain), and its member; keep:
          // the path is kept for a report after the loop.
          const int last = CAL_POINTS - 1;
          int j = -1, alt = 0;
          const char *member = "vpd";
          bool hit = false, keep = false;
          if (g < 0) {
            size_t rec = cal_record_off(pt, ch, p), i = 0;
            while (i < pt.record_bytes && eep_u8(c->img, rec + i) == 0)
              i++;
            v[0] = ch, v[1] = mhz;
            hit = i == pt.record_bytes;
          } else {
            CalCurve cv;
            cal_curve(c->img, pt, ch, p, g, &cv);
            bool zero = true;
            for (int k = 0; k < CAL_POINTS; k++)
              zero = zero && cv.pwr[k] == 0 && cv.vpd[k] == 0;
            if (g >= gains) {
              keep = r.test == T_EXTRA && !zero && extra++ == 0;
              if (keep)
                v[0] = g;
            } else if (zero) {
              v[0] = g;
              hit = r.test == T_EMPTY;
            } else if (r.test == T_SPAN) {
              j = last;
              v[0] = cv.vpd[0], v[1] = cv.vpd[last], v[2] = r.lo;
              hit = cv.vpd[last] < cv.vpd[0] + r.lo;
            } else if (r.test == T_FALL) {
              for (j = 1; j < CAL_POINTS && !hit; j++) {
                if (cv.vpd[j] + r.lo < cv.vpd[j - 1]) {
                  v[0] = cv.vpd[j - 1], v[1] = cv.vpd[j];
                  hit = true;
                } else if (cv.pwr[j] + r.lo < cv.pwr[j - 1]) {  // quarter dB
                  v[0] = cv.pwr[j - 1] / 4, v[1] = cv.pwr[j - 1] % 4 * 25;
                  v[2] = cv.pwr[j] / 4, v[3] = cv.pwr[j] % 4 * 25;
                  member = "pwr", alt = 1, hit = true;
                }
              }
              j--;
            }
          }
          if (hit || keep)
            cal_point_path(path, pt, p, ch, g, j, member);
          if (hit)
            rule_hit(c, r, path, alt);
        }
      }
    }
    if (extra > 0) {
      v[1] = extra;
      rule_hit(c, r, path);
    }
  }
}

void check_targets(RuleCtx *c, const Rule &r) {
  char path[CAL_PATH_MAX];
  long *v = c->v;
  for (int t = 0; t < c->view->target_table_count; t++) {
    const CalTargetTable &tt = c->view->target_tables[t];
    for (int n = 0; n < tt.entries && cal_band_in_use(c->bands, tt.band); n++) {
      // The entry's channel byte, then its powers in half-dB steps.
      const size_t at = tt.off + tt.entry_bytes * (size_t)n;
      const size_t pow = at + offsetof(TargetPower8, tPow2x);
      unsigned mhz;
      if (!cal_channel_mhz(eep_u8(c->img, at + offsetof(TargetPower8, bChannel)), tt.band,
                           &mhz))
        continue;
      const int limit = r.test == T_OVER_CTL && c->view->ctl != nullptr
                            ? most_permissive(c, tt.band, tt.mode, mhz)
                            : -1;
      for (int i = 0; i < tt.powers; i++) {
        const unsigned p = eep_u8(c->img, pow + (size_t)i);
        bool bad = false;
        v[0] = p / 2, v[1] = p % 2 * 5, v[2] = mhz;
        if (r.test == T_POWER) {
          bad = (int)p < r.lo || (int)p > r.hi;
        } else if (r.test == T_RATES) {
          const unsigned before = eep_u8(c->img, pow + (size_t)(i > 0 ? i - 1 : 0));
          bad = p > before;
          v[0] = i, v[1] = p / 2, v[2] = p % 2 * 5, v[3] = i - 1;
          v[4] = before / 2, v[5] = before % 2 * 5;
        } else {
          bad = limit >= 0 && (int)p > limit + 2 * r.lo;
          v[3] = limit / 2, v[4] = limit % 2 * 5;
        }
        if (bad) {
          rule_hit(c, r, cal_target_path(path, tt, n, i));
          break;  // one finding per entry
        }
      }
    }
  }
}

void check_slots(RuleCtx *c, const Rule &r) {
  const CalCtlTable &ctl = *c->view->ctl;
  char path[CAL_PATH_MAX];
  long *v = c->v;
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
      rule_hit(c, r, path);
      return;
    }
    if (r.test == T_MODE && !slot.known) {
      v[1] = slot.index & 0xf;
      rule_hit(c, r, path);
    }
    for (int t = 0; t < s && r.test == T_DUPLICATE; t++)
      if (eep_u8(c->img, ctl.index_off + (size_t)t) == slot.index) {
        v[1] = t;
        rule_hit(c, r, path);
        break;
      }
  }
  for (int b = 0; b < CAL_BANDS && r.test == T_CTL_BAND; b++)
    if (cal_band_in_use(c->bands, (CalBand)b) && !((seen >> b) & 1)) {
      v[0] = b == BAND_5G ? 5 : 2;
      rule_hit(c, r, "ctl.ctlIndex");
    }
}
