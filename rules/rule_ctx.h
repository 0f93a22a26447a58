// What the rules' checks share: the image being judged, read through the
// decoded view, the tests of each family, and the way a check reports. Only
// rules/ includes it.
#ifndef WLANDIAG_RULES_RULE_CTX_H_
#define WLANDIAG_RULES_RULE_CTX_H_

#include <stddef.h>

#include "cal_view.h"
#include "rules.h"

// A modal header's field as the rules read it: its JSON name, its byte in
// the header, how many (one per chain, or 1; 0: the layout has no such
// field), its width (1, 2 or 4 bytes), whether it is signed, for a 4-bit
// field the half of the byte (0 low, 1 high; -1 the whole byte), and whether
// its JSON is an array indexed by chain (a v4k "Ch" field of one chain is).
// Eight bytes a field.
struct ModalField {
  const char *name;
  unsigned char off;
  unsigned char count : 4, width : 3, is_signed : 1;
  signed char nibble;
  bool array;
};

// The modal fields the rules read, by index (a rule's arg).
enum ModalFieldIndex {
  F_ANT_CTRL,
  F_XPD_GAIN,
  F_ANT_GAIN,
  F_NOISE_FLOOR,
  F_SETTLING,
  F_ADC,
  F_DATA_START,
  F_PA_ON,
  F_XPA_ON,
  F_OVERLAP,
  F_DEC2,
  F_DEC3,
  F_ATTEN,  // txRxAttenCh, rxTxMarginCh, xlnaGainCh (template: Atten1,
  F_MARGIN, // atten1_margin)
  F_XLNA,
  F_SPUR,   // SpurEntry records, or (template) channel bytes
  F_FIELDS,
  F_OBDB = -1,  // arg: the layout's ob and db fields, however many
};

struct ModalMap {
  ModalField f[F_FIELDS];
  const ModalField *obdb;
  int obdb_count;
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
  long v[6];  // the values a check hands its rule's format
};

// Reports a finding of rule r at path: r's found format (its alternative
// alt, where the format holds several, each ended by a NUL) with the values
// of c->v, then ": " and r's reason.
void rule_hit(RuleCtx *c, const Rule &r, const char *path, int alt = 0);

// Field f's value for chain ch (0 for a field of one) in the modal header m,
// signed when the field is; its JSON path.
long modal_value(const RuleCtx *c, const CalModal &m, const ModalField &f, int ch);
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

// The families and their tests (a rule's check and test).
// rules_base.cc: the base header.
void check_header(RuleCtx *c, const Rule &r);
enum {
  T_VERSION, T_MINOR, T_EEPMISC, T_MAC_UNSET, T_MAC_GROUP, T_MAC_LOCAL,
  T_MAC_PLACEHOLDER, T_REG_UNSET, T_REG_COUNTRY, T_MASKS, T_BANDS, T_GPIO,
  T_TUNING, T_PWR_OFFSET,
};
// rules_base.cc: the modal headers of the bands in use; arg the field
// (ModalFieldIndex), arg2 how many from it.
void check_modal(RuleCtx *c, const Rule &r);
enum {
  T_RANGE,    // each value in lo..hi
  T_RANGE2X,  // the same, values in half-dB steps, thresholds in dB
  T_UNSET_OK, // the same, -1 allowed
  T_SPREAD,   // chains within lo of each other
  T_TXFRAME,  // PA and XPA on no later than data start
  T_NONZERO,  // per chain in use
  T_XPD,      // 1..hi, no more gains than the records hold
  T_SPUR,     // spurs inside the band
};
// rules_cal.cc: lists of channels (arg: which), their entries in order,
// inside their band, at least one.
void check_lists(RuleCtx *c, const Rule &r);
enum { SRC_PIERS, SRC_TARGETS, SRC_EDGES };  // arg; arg2 a target mode or -1
enum { T_ORDER, T_BAND, T_NONE, T_EDGE_ZERO };
// rules_cal.cc: the calibration records and their curves.
void check_curves(RuleCtx *c, const Rule &r);
enum { T_RECORD, T_EMPTY, T_FALL, T_SPAN, T_EXTRA };
// rules_cal.cc: target powers.
void check_targets(RuleCtx *c, const Rule &r);
enum { T_POWER, T_RATES, T_OVER_CTL };
// rules_cal.cc: the CTL slots.
void check_slots(RuleCtx *c, const Rule &r);
enum { T_PACKED, T_DUPLICATE, T_MODE, T_CTL_BAND };

#endif  // WLANDIAG_RULES_RULE_CTX_H_
