// The decoders' shared command line.
#ifndef WLANDIAG_COMMON_USAGE_H_
#define WLANDIAG_COMMON_USAGE_H_

#include "eeprom_image.h"

// Prints the usage text on standard output, argument 0 as it was passed. The
// caller chooses the exit status: 127 without a dump, 0 for --help.
void usage(const char *argv0);

// What decoder_start returns when the dump is loaded and the decoding goes on.
enum { DECODER_LOADED = -1 };

// The start every decoder shares, program being the decoder's own name.
// Arranges that stdout is checked at exit. Argument 1 is the dump, unless it
// is "--help" or "-h" (the usage text and a line on the words of a dump line,
// status 0) or "--version" (the version
// line, status 0); without it, the usage text (status 127). A dump that cannot
// be opened or read is reported on standard error (status 1). Returns
// DECODER_LOADED when the dump is in img, otherwise the exit status with which
// main ends the program.
int decoder_start(int argc, char **argv, const char *program, EepromImage *img);

#endif  // WLANDIAG_COMMON_USAGE_H_
