// The plausibility rules: whether an image's calibration can serve a working
// radio, judged field by field against what the layout means.
//
// The rules are one table of data (rule_rows.def): each rule has an id, the
// layouts it applies to, a severity, the fields it reads, a one-line reason
// and its thresholds in the units the manual page uses. One engine
// (rules_check) evaluates the table over the decoded view (cal_view.h) and
// hands each finding to a callback; nothing is allocated.
//
// What no rule does, because real images show it is normal or the bytes are
// not there: judge a band that CapFlags (OpFlags) does not enable (its 0x00
// piers and default modal values are normal, and a 5 GHz-only image's 2 GHz
// CTLs and targets are harmless); require a strict rise of a curve; read
// eeNumCtls, the edge table or antennaGainMax (past the stored image, erased
// in a flash copy); set a range for pgaDesiredSize; judge the template
// layout's calibration, targets and CTLs (the layout does not describe them).
#ifndef WLANDIAG_RULES_RULES_H_
#define WLANDIAG_RULES_RULES_H_

#include <stddef.h>

#include "cal_view.h"
#include "eeprom_image.h"
#include "image_check.h"

// In rising order, so that a level compares.
enum Severity {
  SEVERITY_NOTE,     // worth knowing
  SEVERITY_WARNING,  // unusual; may be intended
  SEVERITY_ERROR,    // the image cannot be right
};
enum { SEVERITIES = 3 };

// "note", "warning", "error"; and the Severity a name gives (false when none).
const char *severity_name(Severity s);
bool severity_by_name(const char *name, Severity *s);

// The family of checks a rule belongs to (rule_ctx.h lists their tests).
enum RuleFamily {
  FAM_HEADER,   // the base header
  FAM_MODAL,    // the modal headers of the bands in use
  FAM_LISTS,    // lists of channels: piers, target entries, CTL edges
  FAM_CURVES,   // the calibration records and their curves
  FAM_TARGETS,  // target powers
  FAM_SLOTS,    // the CTL slots
};

// The layouts a rule applies to, as bits.
enum {
  RULE_DUAL = 1 << 0,
  RULE_V4K = 1 << 1,
  RULE_TEMPLATE = 1 << 2,
  RULE_CHECKSUMMED = RULE_DUAL | RULE_V4K,
  RULE_ALL = RULE_CHECKSUMMED | RULE_TEMPLATE,
};

// One rule. A family of checks (check) runs the test its row names on the
// fields arg selects; the thresholds' meaning is the rule's own (its reason
// and the manual page say it), in the page's units: dB, dBm, MHz, counts.
struct Rule {
  // What was found: a printf format of up to six long values (%ld, %lx),
  // the values the check hands over; where a rule has several, each ends
  // with a NUL.
  const char *found;
  unsigned char family : 3;    // a RuleFamily
  unsigned char layouts : 3;
  unsigned char severity : 2;  // a Severity
  unsigned char test;          // which test of its family
  signed char arg, arg2;   // the test's fields or list, where it has a choice
  short lo, hi;            // thresholds
};

// The range of each band, in MHz, by CalBand (lo, hi): a rule that judges a
// frequency against its band reads it here.
extern const short rule_band_mhz[CAL_BANDS][2];

// Rule r's id ("piers.order"), a row of the table; after its NUL why a wrong
// value matters, in one line (rule_reason). The fields it reads, as the JSON
// names them, are in the table's source (and after another NUL in the
// tests' build).
const char *rule_id(const Rule &r);
inline const char *rule_reason(const Rule &r) {
  const char *id = rule_id(r);
  return id + __builtin_strlen(id) + 1;
}

// The table, in the order the manual page lists it.
const Rule *rule_table(size_t *count);

enum { FINDING_MESSAGE_MAX = 192 };

// One finding: "SEVERITY: PATH: MESSAGE", MESSAGE being what was found, the
// values with units, and (after ": ") the rule's reason.
struct Finding {
  Severity severity;
  const char *rule;  // the rule's id
  const char *path;
  char message[FINDING_MESSAGE_MAX];
};

typedef void (*FindingSink)(const Finding *f, void *ctx);

// The findings of one image, counted by severity.
struct RuleCounts {
  unsigned n[SEVERITIES];
};

// Evaluates every rule of layout (dual, v4k, template; others have none)
// over the identified, intact image img, handing each finding to sink (when
// not nullptr) with ctx; the counts.
RuleCounts rules_check(const EepromImage *img, ImageLayout layout,
                       FindingSink sink, void *ctx);

#endif  // WLANDIAG_RULES_RULES_H_
