// The rules on the base header: version, byte order, MAC, regulatory domain,
// chains and bands; and the template's own fields.
#include <stdio.h>
#include <string.h>

#include "dual_layout.h"
#include "rule_ctx.h"
#include "tmpl_layout.h"

namespace {

using B = BaseHeaderCommon;
using T = TemplateBaseHeader;

bool is_template(const RuleCtx *c) { return c->layout == LAYOUT_TEMPLATE; }

size_t mac_off(const RuleCtx *c) {
  return is_template(c) ? offsetof(T, MAC) : offsetof(B, MAC);
}

// The MAC's six bytes.
void read_mac(const RuleCtx *c, unsigned m[6]) {
  for (size_t i = 0; i < 6; i++)
    m[i] = eep_u8(c->img, mac_off(c) + i);
}

bool mac_all(const unsigned m[6], unsigned v) {
  for (int i = 0; i < 6; i++)
    if (m[i] != v)
      return false;
  return true;
}

// "MAC 00:02:03:04:05:06" reported for rule r.
void report_mac(RuleCtx *c, const Rule &r, const unsigned m[6], const char *what) {
  char path[CAL_PATH_MAX];
  rule_report(c, r, cal_base_path(path, "MAC", -1),
              "%02x:%02x:%02x:%02x:%02x:%02x %s", m[0], m[1], m[2], m[3], m[4],
              m[5], what);
}

unsigned reg_domain(const RuleCtx *c) {
  return eep_u16(c->img, is_template(c) ? offsetof(T, RegDomain)
                                        : offsetof(B, RegDomain));
}

// A base header byte by name, its path, and its value.
struct BaseByte {
  const char *name;
  size_t off;
};

}  // namespace

void check_version_major(RuleCtx *c, const Rule &r) {
  unsigned v = eep_u16(c->img, offsetof(B, Version));
  if ((int)(v >> 12) < r.lo || (int)(v >> 12) > r.hi) {
    char path[CAL_PATH_MAX];
    rule_report(c, r, cal_base_path(path, "Version", -1),
                "0x%04x is version %u.%u, not %d", v, v >> 12, v & 0xfff, r.lo);
  }
}

void check_version_minor(RuleCtx *c, const Rule &r) {
  unsigned v = eep_u16(c->img, offsetof(B, Version));
  int minor = (int)(v & 0xfff);
  if (minor < r.lo || minor > r.hi) {
    char path[CAL_PATH_MAX];
    rule_report(c, r, cal_base_path(path, "Version", -1),
                "minor version %d (0x%04x) outside %d..%d", minor, v, r.lo, r.hi);
  }
}

void check_eepmisc(RuleCtx *c, const Rule &r) {
  unsigned misc = eep_u8(c->img, offsetof(B, eepMisc));
  bool says_big = (misc & EEPMISC_BIG_ENDIAN) != 0;
  if (says_big != c->img->big_endian) {
    char path[CAL_PATH_MAX];
    rule_report(c, r, cal_base_path(path, "eepMisc", -1),
                "0x%02x says %s-endian, Length reads %s-endian", misc,
                order_name(says_big), order_name(c->img->big_endian));
  }
}

void check_mac_unset(RuleCtx *c, const Rule &r) {
  unsigned m[6];
  read_mac(c, m);
  if (mac_all(m, 0x00) || mac_all(m, 0xff))
    report_mac(c, r, m, m[0] ? "is erased" : "is all zero");
}

void check_mac_group(RuleCtx *c, const Rule &r) {
  unsigned m[6];
  read_mac(c, m);
  if ((m[0] & 1) && !mac_all(m, 0xff))
    report_mac(c, r, m, "has the group bit set");
}

void check_mac_local(RuleCtx *c, const Rule &r) {
  unsigned m[6];
  read_mac(c, m);
  if ((m[0] & 3) == 2)
    report_mac(c, r, m, "is locally administered");
}

void check_mac_placeholder(RuleCtx *c, const Rule &r) {
  static const unsigned kPlaceholder[6] = {0x00, 0x02, 0x03, 0x04, 0x05, 0x06};
  unsigned m[6];
  read_mac(c, m);
  if (memcmp(m, kPlaceholder, sizeof m) == 0)
    report_mac(c, r, m, "is the common placeholder");
}

void check_regdomain_unset(RuleCtx *c, const Rule &r) {
  unsigned v = reg_domain(c);
  if (v == 0xffff) {
    char path[CAL_PATH_MAX];
    rule_report(c, r, cal_base_path(path, "RegDomain", 0), "0x%04x", v);
  }
}

void check_regdomain_country(RuleCtx *c, const Rule &r) {
  unsigned v = reg_domain(c);
  unsigned country = v & 0x0fff;
  if (v == 0xffff || !(v & 0x8000))
    return;
  if ((v & 0x7000) || (int)country < r.lo || (int)country > r.hi) {
    char path[CAL_PATH_MAX];
    rule_report(c, r, cal_base_path(path, "RegDomain", 0),
                "0x%04x names country %u (ISO 3166-1 numeric %d..%d, bits 12-14 "
                "clear)", v, country, r.lo, r.hi);
  }
}

void check_masks(RuleCtx *c, const Rule &r) {
  char path[CAL_PATH_MAX];
  int hi = (1 << c->view->chains) - 1;
  if (hi > r.hi)
    hi = r.hi;
  if (is_template(c)) {
    unsigned m = eep_u8(c->img, offsetof(T, TxRxMask));
    if ((int)(m & 0xf) < r.lo || (int)(m & 0xf) > hi || (int)(m >> 4) < r.lo ||
        (int)(m >> 4) > hi)
      rule_report(c, r, cal_base_path(path, "TxRxMask", -1),
                  "0x%02x: each half must be 0x%x..0x%x", m, r.lo, hi);
    return;
  }
  static const BaseByte kMasks[] = {{"RxMask", offsetof(B, RxMask)},
                                    {"TxMask", offsetof(B, TxMask)}};
  for (const BaseByte &b : kMasks) {
    int m = eep_u8(c->img, b.off);
    if (m < r.lo || m > hi)
      rule_report(c, r, cal_base_path(path, b.name, -1), "0x%02x outside 0x%x..0x%x",
                  (unsigned)m, r.lo, hi);
  }
}

void check_bands(RuleCtx *c, const Rule &r) {
  const BaseByte b = is_template(c) ? BaseByte{"OpFlags", offsetof(T, OpFlags)}
                                    : BaseByte{"CapFlags", offsetof(B, CapFlags)};
  unsigned flags = eep_u8(c->img, b.off), bands = flags & 3;
  char path[CAL_PATH_MAX];
  cal_base_path(path, b.name, -1);
  if (bands & ~c->view->bands_possible)
    rule_report(c, r, path, "0x%02x enables %s in a layout without it", flags,
                cal_band_name(BAND_5G));
  else if (bands == 0)
    rule_report(c, r, path, "0x%02x enables no band", flags);
}

void check_band_piers(RuleCtx *c, const Rule &r) {
  for (int t = 0; t < c->view->pier_table_count; t++) {
    const CalPierTable &pt = c->view->pier_tables[t];
    if (!cal_band_in_use(c->bands, pt.band))
      continue;
    int used = 0;
    unsigned mhz;
    for (int p = 0; p < pt.piers; p++)
      used += cal_pier_mhz(c->img, pt, p, &mhz);
    if (used == 0) {
      char path[CAL_PATH_MAX];
      rule_report(c, r, cal_pier_path(path, pt, 0), "no pier in %s, a band in use",
                  cal_band_name(pt.band));
    }
  }
}

void check_ant_ctrl(RuleCtx *c, const Rule &r) {
  const ModalField &f = c->modal->ant_ctrl;
  for (int i = 0; i < c->view->modal_count; i++) {
    const CalModal &m = c->view->modals[i];
    if (!cal_band_in_use(c->bands, m.band))
      continue;
    for (int ch = 0; ch < f.count; ch++)
      if (chain_in_use(c, ch) && modal_value(c, m, f, ch) == 0) {
        char path[CAL_PATH_MAX];
        rule_report(c, r, modal_field_path(path, c, m, f, ch),
                    "0 for chain %d, in use", ch);
      }
  }
}

void check_xpd_gain(RuleCtx *c, const Rule &r) {
  const ModalField &f = c->modal->xpd_gain;
  for (int i = 0; i < c->view->modal_count; i++) {
    const CalModal &m = c->view->modals[i];
    const CalPierTable *pt = cal_pier_table(c->view, m.band);
    if (!cal_band_in_use(c->bands, m.band) || pt == nullptr)
      continue;
    long v = modal_value(c, m, f, 0);
    char path[CAL_PATH_MAX];
    if (v < r.lo || v > r.hi || bits_set((unsigned)v) > pt->gains)
      rule_report(c, r, modal_field_path(path, c, m, f, -1),
                  "0x%02lx: %d gains, the records hold %d", (unsigned long)v,
                  bits_set((unsigned)v), pt->gains);
  }
}

void check_gpio(RuleCtx *c, const Rule &r) {
  static const BaseByte kGpio[] = {
      {"EepromWriteGpio", offsetof(T, EepromWriteGpio)},
      {"WlanDisableGpio", offsetof(T, WlanDisableGpio)},
      {"WlanLedGpio", offsetof(T, WlanLedGpio)},
      {"RxBandSelectGpio", offsetof(T, RxBandSelectGpio)},
  };
  for (const BaseByte &b : kGpio) {
    int v = eep_u8(c->img, b.off);
    if ((v < r.lo || v > r.hi) && v != 0xff) {
      char path[CAL_PATH_MAX];
      rule_report(c, r, cal_base_path(path, b.name, -1), "pin %d", v);
    }
  }
}

void check_tuning_caps(RuleCtx *c, const Rule &r) {
  unsigned v = eep_u8(c->img, offsetof(T, TuningCaps));
  if (v == 0x00 || v == 0xff) {
    char path[CAL_PATH_MAX];
    rule_report(c, r, cal_base_path(path, "TuningCaps", 0), "0x%02x", v);
  }
}
