// The decoders' shared command line.
#ifndef WLANDIAG_COMMON_USAGE_H_
#define WLANDIAG_COMMON_USAGE_H_

#include "eeprom_image.h"

// Prints the usage text on standard output, argument 0 as it was passed, and
// exits with status 127.
[[noreturn]] void usage(char **argv);

// The start every decoder shares: checks that stdout is written at exit,
// prints the usage without a dump argument, loads the dump into img.
void decoder_start(int argc, char **argv, EepromImage *img);

#endif  // WLANDIAG_COMMON_USAGE_H_
