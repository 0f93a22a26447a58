// The suite's version, as every program's --version prints it. The number is
// set in one place, the project() call of the top CMakeLists.txt, and reaches
// the code as WLANDIAG_VERSION.
#ifndef WLANDIAG_CLI_VERSION_H_
#define WLANDIAG_CLI_VERSION_H_

#include <stdio.h>

#ifndef WLANDIAG_VERSION
#error "WLANDIAG_VERSION is set by the build (the project() call)"
#endif

// Prints "PROGRAM (wlandiag) VERSION" on standard output.
static inline void version_print(const char *program) {
  printf("%s (wlandiag) %s\n", program, WLANDIAG_VERSION);
}

#endif  // WLANDIAG_CLI_VERSION_H_
