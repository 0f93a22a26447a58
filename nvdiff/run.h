// nvdiff's helpers around the decoders: running one on a pipe, and an input
// that cannot be read twice kept in a temporary file so that a decoder can
// read it again.
#ifndef WLANDIAG_NVDIFF_RUN_H_
#define WLANDIAG_NVDIFF_RUN_H_

#include <limits.h>
#include <sys/types.h>

// Finds the decoder named (nvdual): in nvdiff's own directory (self,
// argument 0, when it holds a '/'), then in its build-tree sibling
// (DIR/../nvdual/nvdual), then along PATH. Puts its path in path, or says
// that there is none and returns false.
bool decoder_path(char (&path)[PATH_MAX], const char *self,
                  const char *decoder);

// Starts the decoder at path with the arguments args (args[0] its name, a
// null pointer after the last), its standard output on a pipe whose reading
// end is put in *fd; standard error is nvdiff's own. A decoder that cannot
// be run exits 127 after saying why. Returns its process, or -1 after a
// warning.
pid_t decoder_start(const char *path, char *const args[], int *fd);

// Waits for the decoder started as pid; true when it exited with status 0,
// false after a warning.
bool decoder_wait(pid_t pid, const char *decoder);

// The file a decoder can read the operand from, again and again: a regular
// file as it is; standard input (-), a pipe or a device copied to a new
// temporary file (under $TMPDIR, or /tmp), removed when nvdiff exits.
// nullptr after a warning.
const char *input_file(const char *operand);

#endif  // WLANDIAG_NVDIFF_RUN_H_
