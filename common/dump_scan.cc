// The dump line scanner, lenient in the way the scan format
// "%x: %x %x %x %x %x %x %x %x" is: white space before every item, an
// optional sign, an optional "0x" prefix in either case (the usage text's
// form), values wider than 32 bits saturate to 0xffffffff as on the 32-bit
// target.
#include "dump_scan.h"

namespace {

bool is_space(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The value of each character as a hexadecimal digit, or -1.
struct HexTable {
  int8_t value[256];
  constexpr HexTable() : value() {
    for (int c = 0; c < 256; c++)
      value[c] = c >= '0' && c <= '9'   ? (int8_t)(c - '0')
                 : c >= 'a' && c <= 'f' ? (int8_t)(c - 'a' + 10)
                 : c >= 'A' && c <= 'F' ? (int8_t)(c - 'A' + 10)
                                        : (int8_t)-1;
  }
};
constexpr HexTable kHex;

inline int hex_digit(unsigned char c) {
  return kHex.value[c];
}

// Four hexadecimal digits at p, read one by one so that the reads stop at
// the first character that is not a digit (at the latest the line's NUL).
inline __attribute__((always_inline)) bool hex4(const char *p,
                                               uint32_t *value) {
  int d0, d1, d2, d3;
  if ((d0 = hex_digit(p[0])) < 0 || (d1 = hex_digit(p[1])) < 0 ||
      (d2 = hex_digit(p[2])) < 0 || (d3 = hex_digit(p[3])) < 0)
    return false;
  *value = (uint32_t)(d0 << 12 | d1 << 8 | d2 << 4 | d3);
  return true;
}

// One "%x" item. Returns the position after it, or nullptr when there is no
// item. A "0x" with no digit after it converts as 0, as the C library's
// scanner does.
const char *scan_hex(const char *p, uint32_t *value) {
  while (is_space((unsigned char)*p))
    p++;
  // The common case, four digits as the fetch writes them. A sign or a "0x"
  // prefix cannot be among four hexadecimal digits.
  if (hex4(p, value) && hex_digit(p[4]) < 0)
    return p + 4;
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
  if (!prefix && hex_digit((unsigned char)*p) < 0)
    return nullptr;
  // Converted as the 32-bit target's C library converts: a magnitude that
  // does not fit in 32 bits saturates to 0xffffffff, whatever the sign; one
  // that fits is negated modulo 2^32 after a '-' (so "-ffffffff" is 1). A
  // 64-bit host's library would saturate only past 64 bits, so that
  // "100000000" would become 0, an index into the header.
  uint32_t v = 0;
  bool saturated = false;
  for (int d; (d = hex_digit((unsigned char)*p)) >= 0; p++) {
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

bool dump_scan_written_form(const char *line, uint32_t limit, uint32_t *index,
                            uint32_t values[DUMP_LINE_VALUES]) {
  if (!hex4(line, index) || line[4] != ':')
    return false;
  if (*index >= limit)
    return true;
  const char *p = line + 5;
  for (int k = 0; k < DUMP_LINE_VALUES; k++, p += 5)
    if (p[0] != ' ' || !hex4(p + 1, &values[k]))
      return false;
  return hex_digit(*p) < 0;
}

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

bool dump_line_is_blank(const char *s) {
  for (; *s; s++)
    if (!is_space((unsigned char)*s))
      return false;
  return true;
}

int dump_scan_line(const char *line, uint32_t *index,
                   uint32_t values[DUMP_LINE_VALUES]) {
  bool converted;
  const char *p = dump_scan_index(line, index, &converted);
  if (p == nullptr)
    return converted ? 1 : 0;
  return 1 + dump_scan_values(p, values);
}
