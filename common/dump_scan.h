// The dump line scanner: one data line of the dump format into its index and
// its eight values (the format itself is described in dump_load.cc).
#ifndef WLANDIAG_COMMON_DUMP_SCAN_H_
#define WLANDIAG_COMMON_DUMP_SCAN_H_

#include <stdint.h>

enum { DUMP_LINE_VALUES = 8 };

// Scans one dump line the way the reader's scan format "%x: %x %x ... %x"
// does: each item skips white space, takes an optional sign and an optional
// "0x"/"0X", then hexadecimal digits; the colon must follow the index
// directly. Stores what it converts and returns the number of items converted
// (0 to 9), stopping at the first item that does not scan.
int dump_scan_line(const char *line, uint32_t *index,
                   uint32_t values[DUMP_LINE_VALUES]);

// The pieces of dump_scan_line, for the loader.

// A line exactly as the fetch writes it,
//
//   iiii: wwww wwww wwww wwww wwww wwww wwww wwww
//
// scans the same as through the general scanner, only faster. Returns false
// for any other line, which then takes the general way. The values are left
// unread when the index is limit or more.
bool dump_scan_written_form(const char *line, uint32_t limit, uint32_t *index,
                            uint32_t values[DUMP_LINE_VALUES]);

// The index and its colon. Returns the position after the colon or nullptr;
// *converted says whether the index itself converted.
const char *dump_scan_index(const char *p, uint32_t *index, bool *converted);

// Up to eight values from p; the number converted.
int dump_scan_values(const char *p, uint32_t values[DUMP_LINE_VALUES]);

// Whether the line holds white space only (or nothing).
bool dump_line_is_blank(const char *s);

#endif  // WLANDIAG_COMMON_DUMP_SCAN_H_
