// The dump loader shared by the decoders.
#ifndef WLANDIAG_COMMON_DUMP_LOAD_H_
#define WLANDIAG_COMMON_DUMP_LOAD_H_

#include <stdint.h>

#include "eeprom_image.h"

enum { DUMP_LINE_VALUES = 8, DUMP_LINE_BUF = 1024 };

// Scans one dump line the way the reader's scan format "%x: %x %x ... %x"
// does: each item skips white space, takes an optional sign and an optional
// "0x"/"0X", then hexadecimal digits; the colon must follow the index
// directly. Stores what it converts and returns the number of items converted
// (0 to 9), stopping at the first item that does not scan.
int dump_scan_line(const char *line, uint32_t *index,
                   uint32_t values[DUMP_LINE_VALUES]);

// Loads the dump file at path into img. Data lines are placed by their own
// index; words at or beyond the end of the image are skipped. A line that
// does not scan completely is skipped with a warning naming the file and line.
// An empty or blank line ends the dump. Does not return when the file cannot
// be opened ("fopen", exit status 1) or cannot be read (exit status 1).
void load_eeprom_dump(const char *path, EepromImage *img);

#endif  // WLANDIAG_COMMON_DUMP_LOAD_H_
