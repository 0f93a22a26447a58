#include "usage.h"

#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "dump_load.h"
#include "exit_status.h"
#include "version.h"

namespace {

// The words of a dump line, as the usage text's "data bytes" leave unsaid.
const char kHelpWords[] =
    "  The eight values are 16-bit words, as nvfetch writes them: 0000: 0102 0304 ...\n";

// Loads the dump named in opts into img; false after reporting a failure.
bool load(const DecoderOptions &opts, EepromImage *img) {
  DumpLoadResult r = load_eeprom_dump(opts.dump, img);
  switch (r.status) {
    case DUMP_LOADED:
      return true;
    case DUMP_OPEN_FAILED:
      errno = r.error;
      warn("fopen");
      return false;
    case DUMP_READ_FAILED:
      errno = r.error;
      warn("%s", opts.dump);
      return false;
  }
  return false;
}

}  // namespace

void usage(const char *argv0) {
  printf("Usage: %s <eeprom dump file>\n", argv0);
  printf("\n");
  printf("  The eeprom dump file is a text hexdump of an EEPROM.\n");
  printf("  The lines must be formatted as follows:\n");
  printf("  0xAAAA: 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD\n");
  printf("  where each line must have exactly eight data bytes.\n");
}

DecoderOptions decoder_options(int argc, char **argv) {
  if (argc < 2)
    return {DECODER_NO_DUMP, nullptr};
  const char *arg = argv[1];
  if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0)
    return {DECODER_HELP, nullptr};
  if (strcmp(arg, "--version") == 0)
    return {DECODER_VERSION, nullptr};
  return {DECODER_DECODE, arg};
}

DecoderStart decoder_start(int argc, char **argv, const char *program,
                           EepromImage *img) {
  DecoderStart start = {decoder_options(argc, argv), false, STATUS_OK};
  switch (start.opts.action) {
    case DECODER_DECODE:
      start.loaded = load(start.opts, img);
      if (!start.loaded)
        start.status = STATUS_FAILED;
      break;
    case DECODER_HELP:
      usage(argv[0]);
      fputs(kHelpWords, stdout);
      break;
    case DECODER_VERSION:
      version_print(program);
      break;
    case DECODER_NO_DUMP:
      usage(argv[0]);
      start.status = STATUS_USAGE;
      break;
  }
  return start;
}
