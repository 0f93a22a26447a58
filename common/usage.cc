#include "usage.h"

#include <stdio.h>
#include <stdlib.h>

#include "dump_load.h"
#include "stdout_check.h"

void usage(char **argv) {
  printf("Usage: %s <eeprom dump file>\n", argv[0]);
  printf("\n");
  printf("  The eeprom dump file is a text hexdump of an EEPROM.\n");
  printf("  The lines must be formatted as follows:\n");
  printf("  0xAAAA: 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD\n");
  printf("  where each line must have exactly eight data bytes.\n");
  exit(127);
}

void decoder_start(int argc, char **argv, EepromImage *img) {
  stdout_check_at_exit();
  if (argc < 2)
    usage(argv);
  load_eeprom_dump(argv[1], img);
}
