// The rules, declared once in rule_rows.def. Each row: id, layouts,
// severity, the fields it reads, why a wrong value matters, what a finding
// reports (a format of the values the check hands over), the family and test
// that check it and the fields they read, and the thresholds (lo, hi; a
// frequency is judged against the bands' ranges below), in the units the
// manual page gives (wlandiag-rules(7)): tuning one is a change of that file
// alone.
#include "rule_ctx.h"
#include "rules.h"

namespace {

enum : unsigned char { E = SEVERITY_ERROR, W = SEVERITY_WARNING, N = SEVERITY_NOTE };
enum : unsigned char {
  DUAL = RULE_DUAL,
  V4K = RULE_V4K,
  CHK = RULE_CHECKSUMMED,
  TPL = RULE_TEMPLATE,
  ALL = RULE_ALL,
};

// The texts of every rule, in the table's order, are one string: a rule's
// id, its reason and (for the tests) its fields, each ended by a NUL, so a
// row holds no pointer to them (rule_id finds them by the row's place).
#ifdef WLANDIAG_RULE_FIELDS
#define RULE_TEXT(id, reason, fields) id "\0" reason "\0" fields "\0"
enum { TEXT_PARTS = 3 };
#else
#define RULE_TEXT(id, reason, fields) id "\0" reason "\0"
enum { TEXT_PARTS = 2 };
#endif
// Where a rule judges a frequency against its band: the bands' ranges below
// (rule_band_mhz), not lo and hi.
#define BANDS_MHZ 0, 0
#define MAC_FMT "%02lx:%02lx:%02lx:%02lx:%02lx:%02lx"
#define ORDER_FMT "%ld MHz after %ld MHz\0%ld MHz after unused %ld"
#define BAND_FMT "%ld MHz outside %ld..%ld\0" "0x%02lx: no frequency"

// The parts in the order they read best; BANDS_MHZ expanded first.
#define RULE(...) RULE_TEXT_OF(__VA_ARGS__)
#define RULE_TEXT_OF(id, layouts, sev, fields, reason, ...) RULE_TEXT(id, reason, fields)
const char kText[] =
#include "rule_rows.def"
    ;
#undef RULE_TEXT_OF
#define RULE_TEXT_OF(id, layouts, sev, fields, reason, found, check, test, arg, arg2, lo, hi) \
  {found, check, layouts, sev, test, arg, arg2, lo, hi},
const Rule kRules[] = {
#include "rule_rows.def"
};

}  // namespace

// The bands, by CalBand: 4900..5925 MHz and 2400..2500 MHz.
const short rule_band_mhz[CAL_BANDS][2] = {{4900, 5925}, {2400, 2500}};

const char *rule_id(const Rule &r) {
  // Past as many NULs as the rows before r have parts.
  const char *s = kText;
  for (unsigned n = (unsigned)(&r - kRules) * TEXT_PARTS; n > 0; s++)
    if (*s == '\0')
      n--;
  return s;
}

const Rule *rule_table(size_t *count) {
  *count = sizeof kRules / sizeof kRules[0];
  return kRules;
}
