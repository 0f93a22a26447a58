// The decoders' shared command line.
#ifndef WLANDIAG_COMMON_USAGE_H_
#define WLANDIAG_COMMON_USAGE_H_

#include "eeprom_image.h"

// Prints the usage text on standard output, argument 0 as it was passed. The
// caller chooses the exit status: STATUS_USAGE without a dump, 0 for --help.
void usage(const char *argv0);

// What the command line asks for.
enum DecoderAction {
  DECODER_DECODE,   // decode the dump
  DECODER_HELP,     // "--help" or "-h": the usage text and a line on the
                    // words of a dump line, status 0
  DECODER_VERSION,  // "--version": the version line, status 0
  DECODER_NO_DUMP,  // no argument: the usage text, STATUS_USAGE
};

// The decoders' command line, parsed. Options only as the first argument:
// any other name is a dump file (one that starts with "-" is given as
// "./-name"); the arguments after the first are ignored.
struct DecoderOptions {
  DecoderAction action;
  const char *dump;  // the dump file, for DECODER_DECODE
};

DecoderOptions decoder_options(int argc, char **argv);

// What decoder_start did, for main.
struct DecoderStart {
  DecoderOptions opts;
  bool loaded;  // the dump is in the image: main decodes it
  int status;   // the exit status, standard output not yet checked
};

// The start every decoder shares, program being the decoder's own name:
// parses the command line and does what it asks. Prints the usage text or the
// version line, or loads the dump into img; a dump that cannot be opened or
// read is reported on standard error (status STATUS_FAILED).
DecoderStart decoder_start(int argc, char **argv, const char *program,
                           EepromImage *img);

#endif  // WLANDIAG_COMMON_USAGE_H_
