// The dump loader shared by the decoders.
#ifndef WLANDIAG_DUMP_DUMP_LOAD_H_
#define WLANDIAG_DUMP_DUMP_LOAD_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "dump_scan.h"  // dump_scan_line, DUMP_LINE_VALUES
#include "eeprom_image.h"

// The longest line loaded, its newline and a NUL counted.
enum { DUMP_LINE_BUF = 1024 };

// How a load ended, of a dump or of a raw image (image_input.h). A failed
// load leaves in the image what was loaded before the failure; the caller
// reports it and ends the program.
enum LoadStatus {
  LOAD_OK,           // the whole input was read
  LOAD_OPEN_FAILED,  // the file could not be opened: reported as "fopen"
  LOAD_READ_FAILED,  // a read failed: reported with the file's name
};

struct LoadResult {
  LoadStatus status;
  int error;  // the errno of the failure, 0 when loaded
};

// What a load saw, for a health check of the dump (nvcheck).
struct DumpLoadStats {
  unsigned long dump_lines;   // data lines scanned whole (loaded or beyond)
  unsigned long other_lines;  // lines skipped: not dump lines, or overlong
  bool binary;                // a NUL line or an overlong one: not text
  bool wide;                  // some value loaded is 0x100 or more
  uint8_t given[EEPROM_WORDS / 8];  // bit w: some line gave word w
};

// Whether a line gave word w.
inline bool dump_word_given(const DumpLoadStats *s, unsigned w) {
  return w < EEPROM_WORDS && (s->given[w / 8] >> (w % 8) & 1) != 0;
}

// Loading, whatever the input: data lines are placed by their own index;
// words at or beyond the end of the image are skipped. A line that does not
// scan completely, or is longer than the line buffer, is skipped with a
// warning on standard error naming the input and the line. An empty or blank
// line, or a line starting with a NUL, ends the dump. In a regular file or a
// buffer, the lines after an empty or blank line are still looked at: the
// first one that scans completely is named in one warning, as a line
// ignored (a pipe or a device, which may never end, is not read further).

// Loads the dump file at path into img.
LoadResult load_eeprom_dump(const char *path, EepromImage *img);

// Loads the dump read from the open stream f, to its end, into img; name is
// the input's name in warnings. The stream is left open.
// The load's stats go to stats when it is not null. The head_len bytes at
// head (at most LINE_READ_BLOCK) are the stream's first, read from it
// already (as the line reader reads: see line_reader.h).
LoadResult load_eeprom_dump_stream(FILE *f, const char *name,
                                   EepromImage *img,
                                   DumpLoadStats *stats = nullptr,
                                   const uint8_t *head = nullptr,
                                   size_t head_len = 0);

// Loads the dump held in size bytes at data into img; name is the input's
// name in warnings. Reading memory cannot fail.
void load_eeprom_dump_buffer(const uint8_t *data, size_t size,
                             const char *name, EepromImage *img);

#endif  // WLANDIAG_DUMP_DUMP_LOAD_H_
