// What the rules' checks share: the image being judged, read through the
// decoded view, and the way a check reports. Only rules/ includes it.
#ifndef WLANDIAG_RULES_RULE_CTX_H_
#define WLANDIAG_RULES_RULE_CTX_H_

#include <stddef.h>

#include "cal_view.h"
#include "rules.h"

// A modal header's field as the rules read it: its JSON name, its byte in
// the header (-1: the layout has no such field), how many (one per chain, or
// 1), its width (1, 2 or 4 bytes), whether it is signed, for a 4-bit field
// the half of the byte (0 low, 1 high; -1 the whole byte), and whether its
// JSON is an array indexed by chain (a v4k "Ch" field of one chain is).
struct ModalField {
  const char *name;
  int off;
  signed char count;
  signed char width;
  bool is_signed;
  signed char nibble;
  bool array;
};

// The modal fields the rules read, per layout.
struct ModalMap {
  ModalField ant_ctrl, xpd_gain, ant_gain, noise_floor, settling, adc,
      data_start, pa_on, xpa_on, overlap, dec2, dec3;
  ModalField atten[3];  // txRxAttenCh, rxTxMarginCh, xlnaGainCh
  const ModalField *obdb;
  int obdb_count;
  ModalField spur;  // SpurEntry records, or (template) channel bytes
};

struct RuleCtx {
  const EepromImage *img;
  ImageLayout layout;
  const CalLayout *view;
  const ModalMap *modal;
  unsigned bands;   // in use, 1 << band
  unsigned chains;  // in use, a mask
  FindingSink sink;
  void *sink_ctx;
  RuleCounts counts;
};

// Reports a finding of rule r at path: the text of fmt, then ": " and the
// rule's reason.
__attribute__((format(printf, 4, 5))) void rule_report(RuleCtx *c, const Rule &r,
                                                       const char *path,
                                                       const char *fmt, ...);

// Whether field f exists in the layout; its value for chain ch (0 for a
// field of one) in the modal header m, signed when the field is.
inline bool modal_has(const ModalField &f) { return f.off >= 0; }
long modal_value(const RuleCtx *c, const CalModal &m, const ModalField &f,
                 int ch);
// Its JSON path (chain ch, or -1 for a field of one).
char *modal_field_path(char *buf, const RuleCtx *c, const CalModal &m,
                       const ModalField &f, int ch);

// Whether chain ch is in use and stored by the layout.
inline bool chain_in_use(const RuleCtx *c, int ch) {
  return ch < c->view->chains && ((c->chains >> ch) & 1);
}

// The number of bits set in v.
inline int bits_set(unsigned v) {
  int n = 0;
  for (; v != 0; v &= v - 1)
    n++;
  return n;
}

// The rule families (rule_table.cc lists them in the table).
// Header: rules_base.cc
void check_version_major(RuleCtx *c, const Rule &r);
void check_version_minor(RuleCtx *c, const Rule &r);
void check_eepmisc(RuleCtx *c, const Rule &r);
void check_mac_unset(RuleCtx *c, const Rule &r);
void check_mac_group(RuleCtx *c, const Rule &r);
void check_mac_local(RuleCtx *c, const Rule &r);
void check_mac_placeholder(RuleCtx *c, const Rule &r);
void check_regdomain_unset(RuleCtx *c, const Rule &r);
void check_regdomain_country(RuleCtx *c, const Rule &r);
// Chains and bands: rules_base.cc
void check_masks(RuleCtx *c, const Rule &r);
void check_bands(RuleCtx *c, const Rule &r);
void check_band_piers(RuleCtx *c, const Rule &r);
void check_ant_ctrl(RuleCtx *c, const Rule &r);
void check_xpd_gain(RuleCtx *c, const Rule &r);
// Template: rules_base.cc
void check_gpio(RuleCtx *c, const Rule &r);
void check_tuning_caps(RuleCtx *c, const Rule &r);
// Piers and curves: rules_cal.cc
void check_pier_order(RuleCtx *c, const Rule &r);
void check_pier_band(RuleCtx *c, const Rule &r);
void check_pier_record(RuleCtx *c, const Rule &r);
void check_curve_empty(RuleCtx *c, const Rule &r);
void check_curve_fall(RuleCtx *c, const Rule &r);
void check_curve_span(RuleCtx *c, const Rule &r);
void check_curve_extra(RuleCtx *c, const Rule &r);
// Targets: rules_cal.cc
void check_target_order(RuleCtx *c, const Rule &r);
void check_target_band(RuleCtx *c, const Rule &r);
void check_target_legacy(RuleCtx *c, const Rule &r);
void check_target_ht20(RuleCtx *c, const Rule &r);
void check_target_power(RuleCtx *c, const Rule &r);
void check_target_rates(RuleCtx *c, const Rule &r);
void check_target_ctl(RuleCtx *c, const Rule &r);
// CTLs: rules_ctl.cc
void check_ctl_packed(RuleCtx *c, const Rule &r);
void check_ctl_duplicate(RuleCtx *c, const Rule &r);
void check_ctl_kind(RuleCtx *c, const Rule &r);
void check_ctl_band(RuleCtx *c, const Rule &r);
void check_ctl_edge_order(RuleCtx *c, const Rule &r);
void check_ctl_edge_band(RuleCtx *c, const Rule &r);
void check_ctl_edge_none(RuleCtx *c, const Rule &r);
void check_ctl_edge_zero(RuleCtx *c, const Rule &r);
// Modal values: rules_modal.cc
void check_ant_gain(RuleCtx *c, const Rule &r);
void check_noise_floor(RuleCtx *c, const Rule &r);
void check_atten(RuleCtx *c, const Rule &r);
void check_atten_spread(RuleCtx *c, const Rule &r);
void check_settling(RuleCtx *c, const Rule &r);
void check_adc(RuleCtx *c, const Rule &r);
void check_tx_frame(RuleCtx *c, const Rule &r);
void check_overlap(RuleCtx *c, const Rule &r);
void check_pwr_decrease(RuleCtx *c, const Rule &r);
void check_ob_db(RuleCtx *c, const Rule &r);
void check_pwr_table_offset(RuleCtx *c, const Rule &r);
void check_spur(RuleCtx *c, const Rule &r);

#endif  // WLANDIAG_RULES_RULE_CTX_H_
