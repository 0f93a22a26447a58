#include "usage.h"

#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "dump_load.h"
#include "stdout_check.h"
#include "version.h"

// The words of a dump line, as the usage text's "data bytes" leave unsaid.
static const char kHelpWords[] =
    "  The eight values are 16-bit words, as nvfetch writes them: 0000: 0102 0304 ...\n";

void usage(const char *argv0) {
  printf("Usage: %s <eeprom dump file>\n", argv0);
  printf("\n");
  printf("  The eeprom dump file is a text hexdump of an EEPROM.\n");
  printf("  The lines must be formatted as follows:\n");
  printf("  0xAAAA: 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD\n");
  printf("  where each line must have exactly eight data bytes.\n");
}

int decoder_start(int argc, char **argv, const char *program,
                  EepromImage *img) {
  stdout_check_at_exit();
  if (argc < 2) {
    usage(argv[0]);
    return 127;
  }
  // Options only as the first argument: any other name is a dump file (one
  // that starts with "-" is given as "./-name").
  const char *arg = argv[1];
  if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
    usage(argv[0]);
    fputs(kHelpWords, stdout);
    return 0;
  }
  if (strcmp(arg, "--version") == 0) {
    version_print(program);
    return 0;
  }

  DumpLoadResult r = load_eeprom_dump(arg, img);
  switch (r.status) {
    case DUMP_LOADED:
      return DECODER_LOADED;
    case DUMP_OPEN_FAILED:
      errno = r.error;
      warn("fopen");
      return 1;
    case DUMP_READ_FAILED:
      errno = r.error;
      warn("%s", arg);
      return 1;
  }
  return 1;
}
