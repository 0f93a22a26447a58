/*
 * Prints eight four-digit hex words per line, each line led by its first word's index, then one
 * empty line.
 */
#include "dump_write.h"

int write_eeprom_dump(FILE *f, const uint16_t *words, size_t nwords) {
  for (size_t i = 0; i < nwords; i++) {
    if (i % 8 == 0)
      fprintf(f, "%.4x: ", (unsigned)i);
    fprintf(f, "%.4x%s", words[i], i % 8 != 7 ? " " : "\n");
  }
  fprintf(f, "\n");
  return fflush(f) == 0 && !ferror(f) ? 0 : -1;
}
