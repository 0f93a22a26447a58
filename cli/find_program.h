// Where a program of the suite finds another it runs (nvdiff its decoders,
// nvplot nvcheck): in the folder of the running program (/proc/self/exe
// where the system has it), then in the folder of argument 0 when it holds
// a '/', then along PATH (an empty entry being the current directory). The
// suite is installed in one folder; in the build tree each program has a
// folder of its own, and the tests put those on PATH.
#ifndef WLANDIAG_CLI_FIND_PROGRAM_H_
#define WLANDIAG_CLI_FIND_PROGRAM_H_

#include <limits.h>

// Puts the path of the executable file name in path; false when there is
// none. self is argument 0.
bool find_program(char (&path)[PATH_MAX], const char *self, const char *name);

#endif  // WLANDIAG_CLI_FIND_PROGRAM_H_
