// The dump line scanner, lenient in the way the scan format
// "%x: %x %x %x %x %x %x %x %x" is: white space before every item, an
// optional sign, an optional "0x" prefix in either case (the usage text's
// form), values wider than 32 bits saturate to 0xffffffff as on the 32-bit
// target.
#include "dump_scan.h"

namespace {

// One "%x" item. Returns the position after it, or nullptr when there is no
// item. A "0x" with no digit after it converts as 0, as the C library's
// scanner does.
const char *scan_hex(const char *p, uint32_t *value) {
  while (dump_is_space((unsigned char)*p))
    p++;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    p++;
  }
  bool prefix = false;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    prefix = true;
    p += 2;
  }
  if (!prefix && dump_hex_digit((unsigned char)*p) < 0)
    return nullptr;
  // Converted as the 32-bit target's C library converts: a magnitude that
  // does not fit in 32 bits saturates to 0xffffffff, whatever the sign; one
  // that fits is negated modulo 2^32 after a '-' (so "-ffffffff" is 1). A
  // 64-bit host's library would saturate only past 64 bits, so that
  // "100000000" would become 0, an index into the header.
  uint32_t v = 0;
  bool saturated = false;
  for (int d; (d = dump_hex_digit((unsigned char)*p)) >= 0; p++) {
    if (v >> 28)
      saturated = true;
    v = (v << 4) | (uint32_t)d;
  }
  if (saturated)
    v = UINT32_MAX;
  else if (negative)
    v = 0 - v;
  *value = v;
  return p;
}

}  // namespace

const char *dump_scan_index(const char *p, uint32_t *index, bool *converted) {
  p = scan_hex(p, index);
  *converted = p != nullptr;
  if (p == nullptr || *p != ':')
    return nullptr;
  return p + 1;
}

int dump_scan_values(const char *p, uint32_t values[DUMP_LINE_VALUES]) {
  int n = 0;
  while (n < DUMP_LINE_VALUES && (p = scan_hex(p, &values[n])) != nullptr)
    n++;
  return n;
}

int dump_scan_line(const char *line, uint32_t *index,
                   uint32_t values[DUMP_LINE_VALUES]) {
  bool converted;
  const char *p = dump_scan_index(line, index, &converted);
  if (p == nullptr)
    return converted ? 1 : 0;
  return 1 + dump_scan_values(p, values);
}
