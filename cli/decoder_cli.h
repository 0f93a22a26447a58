// The decoders' shared command line and run: every decoder's main is one
// call of decoder_main with its layout and its table of sections.
#ifndef WLANDIAG_CLI_DECODER_CLI_H_
#define WLANDIAG_CLI_DECODER_CLI_H_

#include <stddef.h>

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
  DECODER_BAD,      // an option's value it cannot use: a message, the usage
                    // text, STATUS_USAGE
};

// The decoders' command line, parsed:
//
//   PROGRAM [-j | -p] [-r] [-e big|little] [-o OFFSET] [-h] [--] DUMP [ignored ...]
//   PROGRAM --help | --version
//
// Options come before the dump, as getopt takes them ("-rh" is "-r -h",
// "-ro 0x1000" and "-o0x1000" give -o its value); the first argument that is
// not one is the dump, and the arguments after it are ignored. "--" ends the
// options; "--help" and "--version" count where an option may stand. "-" is
// standard input. An argument that starts with "-" but is not made of the
// option letters is a dump file's name ("./-" names a file called "-"). -o
// needs -r.
struct DecoderOptions {
  DecoderAction action;
  const char *dump;  // the dump operand, for DECODER_DECODE
  ImageRequest req;  // -r, -e, -o
  bool json;         // -j: one JSON object instead of the listing
  bool paths;        // -p: a line per field, its path, text and JSON value
                     // (field_writer.h's path mode; over -j)
  const char *bad;   // for DECODER_BAD: what is wrong
  const char *bad_value;
};

DecoderOptions decoder_options(int argc, char **argv);

// One section of a decoder's output: text (text mode) and the member key
// (JSON mode) that open it as an object, its printer, called with the image
// byte rec where the section's record starts (0 for a section that spans the
// image), and the text that closes it. A section without a key is printed
// bare, between its two texts, into the enclosing object. A table of
// sections ends with a null printer.
struct DecoderSection {
  const char *text;  // or nullptr
  const char *key;   // or nullptr
  void (*print)(const EepromImage *img, size_t rec);
  size_t rec;
  const char *after;  // or nullptr
};

// Prints each section of the table in turn.
void decoder_print(const EepromImage *img, const DecoderSection *sections);

// A decoder: the layout it prints (whose entry in the layout table gives
// the program's name and the layout's key in the JSON output), and its
// sections in print order.
struct DecoderSpec {
  ImageLayout layout;
  const DecoderSection *sections;
};

// Parses the command line and does what it asks: prints the usage text or the
// version line, or loads the dump into the decoder's image and prints it.
// A dump that cannot be opened or read is reported on standard error (status
// STATUS_FAILED). A raw input whose start holds no image of the decoder's
// layout is searched, and the first one found decoded (where, on standard
// error). A loaded image that plainly holds another layout than the
// decoder's own, or whose fields read in the other byte order, is named in
// one line on standard error, and the image is decoded all the same. Returns
// the exit status, standard output checked.
int decoder_main(int argc, char **argv, const DecoderSpec &spec);

#endif  // WLANDIAG_CLI_DECODER_CLI_H_
