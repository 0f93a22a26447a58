// nvdiff's command line: what to compare, how each input is read and what
// to print, checked before anything is read.
#ifndef WLANDIAG_NVDIFF_OPTIONS_H_
#define WLANDIAG_NVDIFF_OPTIONS_H_

#include <stddef.h>
#include <stdio.h>

#include "image_input.h"

// The most -x options, and the most -o (one for both inputs, or one each).
enum { EXCLUDE_MAX = 32, OFFSETS_MAX = 2 };

enum Output { OUT_TEXT, OUT_JSON, OUT_QUIET };

struct Options {
  const char *operands[2];  // A and B
  // How each input is read: -r, -e, and its -o (one -o: both inputs'; two:
  // A's, then B's).
  ImageRequest req[2];
  const char *order;         // -e's value, or nullptr
  const char *exclude[EXCLUDE_MAX];  // -x, checked by exclude_problem
  size_t excluded;
  Output out;
};

void usage(FILE *f, const char *argv0);

// Reads the command line into *o. Returns -1 when there is something to
// compare; otherwise the exit status, after --help, --version or a usage
// error (said on standard error with the usage text).
int options_parse(int argc, char **argv, Options *o);

#endif  // WLANDIAG_NVDIFF_OPTIONS_H_
