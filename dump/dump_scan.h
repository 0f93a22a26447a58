// The dump line scanner: one data line of the dump format into its index and
// its eight values (the format itself is described in dump_load.cc).
#ifndef WLANDIAG_DUMP_DUMP_SCAN_H_
#define WLANDIAG_DUMP_DUMP_SCAN_H_

#include <stdint.h>

enum { DUMP_LINE_VALUES = 8 };

// Scans one dump line the way the reader's scan format "%x: %x %x ... %x"
// does: each item skips white space, takes an optional sign and an optional
// "0x"/"0X", then hexadecimal digits; the colon must follow the index
// directly. Stores what it converts and returns the number of items converted
// (0 to 9), stopping at the first item that does not scan.
int dump_scan_line(const char *line, uint32_t *index,
                   uint32_t values[DUMP_LINE_VALUES]);

// The pieces of dump_scan_line, for the loader. The written form's scanner
// is here whole, to be inlined into the loading loop, which it serves once
// per line.

// The value of each character as a hexadecimal digit, or -1.
struct DumpHexTable {
  int8_t value[256];
  constexpr DumpHexTable() : value() {
    for (int c = 0; c < 256; c++)
      value[c] = c >= '0' && c <= '9'   ? (int8_t)(c - '0')
                 : c >= 'a' && c <= 'f' ? (int8_t)(c - 'a' + 10)
                 : c >= 'A' && c <= 'F' ? (int8_t)(c - 'A' + 10)
                                        : (int8_t)-1;
  }
};
inline constexpr DumpHexTable kDumpHex;

static inline int dump_hex_digit(unsigned char c) {
  return kDumpHex.value[c];
}

// Four hexadecimal digits at p, read one by one so that the reads stop at
// the first character that is not a digit (at the latest the line's NUL).
static inline __attribute__((always_inline)) bool dump_hex4(const char *p,
                                                            uint32_t *value) {
  int d0, d1, d2, d3;
  if ((d0 = dump_hex_digit(p[0])) < 0 || (d1 = dump_hex_digit(p[1])) < 0 ||
      (d2 = dump_hex_digit(p[2])) < 0 || (d3 = dump_hex_digit(p[3])) < 0)
    return false;
  *value = (uint32_t)(d0 << 12 | d1 << 8 | d2 << 4 | d3);
  return true;
}

// A line exactly as the fetch writes it,
//
//   iiii: wwww wwww wwww wwww wwww wwww wwww wwww
//
// scans the same as through the general scanner, only faster. Returns false
// for any other line, which then takes the general way. The values are left
// unread when the index is limit or more.
static inline bool dump_scan_written_form(const char *line, uint32_t limit,
                                          uint32_t *index,
                                          uint32_t values[DUMP_LINE_VALUES]) {
  if (!dump_hex4(line, index) || line[4] != ':')
    return false;
  if (*index >= limit)
    return true;
  const char *p = line + 5;
  for (int k = 0; k < DUMP_LINE_VALUES; k++, p += 5)
    if (p[0] != ' ' || !dump_hex4(p + 1, &values[k]))
      return false;
  return dump_hex_digit(*p) < 0;
}

// The index and its colon. Returns the position after the colon or nullptr;
// *converted says whether the index itself converted.
const char *dump_scan_index(const char *p, uint32_t *index, bool *converted);

// Up to eight values from p; the number converted.
int dump_scan_values(const char *p, uint32_t values[DUMP_LINE_VALUES]);

// White space as the scanner skips it.
static inline bool dump_is_space(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Whether the line holds white space only (or nothing).
static inline bool dump_line_is_blank(const char *s) {
  for (; *s; s++)
    if (!dump_is_space((unsigned char)*s))
      return false;
  return true;
}

#endif  // WLANDIAG_DUMP_DUMP_SCAN_H_
