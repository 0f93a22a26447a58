// Writing a word buffer in the text dump format.
#ifndef WLANDIAG_DUMP_DUMP_WRITE_H_
#define WLANDIAG_DUMP_DUMP_WRITE_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

enum { DUMP_WORDS = 16384 };  // what the fetch writes: 2048 lines

// Writes nwords words (a multiple of 8), eight to a line led by the index of
// the line's first word, then the closing empty line, and flushes the
// stream. Returns 0, or -1 when the stream reports an error.
int write_eeprom_dump(FILE *f, const uint16_t *words, size_t nwords);

#endif  // WLANDIAG_DUMP_DUMP_WRITE_H_
