// The decoders' shared command line.
#ifndef WLANDIAG_COMMON_USAGE_H_
#define WLANDIAG_COMMON_USAGE_H_

#include "eeprom_image.h"
#include "image_check.h"
#include "image_input.h"

// Prints the usage text on standard output, argument 0 as it was passed. The
// caller chooses the exit status: STATUS_USAGE without a dump, 0 for --help.
void usage(const char *argv0);

// What the command line asks for.
enum DecoderAction {
  DECODER_DECODE,   // decode the dump
  DECODER_HELP,     // "--help" or "-h": the usage text and a line on the
                    // words of a dump line, status 0
  DECODER_VERSION,  // "--version": the version line, status 0
  DECODER_NO_DUMP,  // no dump named: the usage text, STATUS_USAGE
};

// The decoders' command line, parsed:
//
//   PROGRAM [-j] [-r] [-h] [--] DUMP [ignored ...]
//   PROGRAM --help | --version
//
// Options come before the dump, as getopt takes them ("-rh" is "-r -h"); the
// first argument that is not one is the dump, and the arguments after it are
// ignored. "--" ends the options; "--help" and "--version" count where an
// option may stand. "-" is standard input. An argument that starts with "-"
// but is not made of the option letters is a dump file's name, as it always
// was ("./-" names a file called "-").
struct DecoderOptions {
  DecoderAction action;
  const char *dump;  // the dump operand, for DECODER_DECODE
  ImageForm form;    // -r: a raw image, not a text dump
  bool json;         // -j: one JSON object instead of the listing
};

DecoderOptions decoder_options(int argc, char **argv);

// What decoder_start did, for main.
struct DecoderStart {
  DecoderOptions opts;
  bool loaded;  // the dump is in the image: main decodes it
  int status;   // the exit status, standard output not yet checked
};

// The start every decoder shares, program being the decoder's own name and
// layout the layout it prints:
// parses the command line and does what it asks. Prints the usage text or the
// version line, or loads the dump into img; a dump that cannot be opened or
// read is reported on standard error (status STATUS_FAILED). A loaded image
// that plainly holds another layout than the decoder's own (see
// image_other_layout) is named in one line on standard error; the decoding
// goes on as ever.
DecoderStart decoder_start(int argc, char **argv, const char *program,
                           ImageLayout layout, EepromImage *img);

#endif  // WLANDIAG_COMMON_USAGE_H_
