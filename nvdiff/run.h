// nvdiff's helpers around the decoders: finding one, running it on a pipe,
// and an input that cannot be read twice kept in a temporary file so that a
// decoder can read it again.
#ifndef WLANDIAG_NVDIFF_RUN_H_
#define WLANDIAG_NVDIFF_RUN_H_

#include <limits.h>
#include <sys/types.h>

// Finds the decoder named (nvdual) beside nvdiff itself (in the directory of
// the running program, /proc/self/exe where there is one, then in that of
// self, argument 0, when it holds a '/'), then along PATH. Puts its path in
// path, or says that there is none and returns false.
bool decoder_path(char (&path)[PATH_MAX], const char *self,
                  const char *decoder);

// Starts the decoder at path with the arguments args (args[0] its name, a
// null pointer after the last), its standard input read from in (from its
// start) when in is not -1, its standard output on a pipe whose reading end
// is put in *out; standard error is nvdiff's own. A decoder that cannot be
// run exits 127 after saying why. Returns its process, or -1 after a
// warning.
pid_t decoder_start(const char *path, char *const args[], int in, int *out);

// Waits for the decoder started as pid; true when it exited with status 0,
// false after a warning.
bool decoder_wait(pid_t pid, const char *decoder);

// Whether the operands a and b are one open stream (standard input and
// /dev/stdin on a pipe, one FIFO twice): the same device and inode, a pipe
// or a socket, which the first to read would use up.
bool inputs_one_stream(const char *a, const char *b);

// Where the decoders read an operand from, again and again: a regular file
// by its name (*fd -1); standard input (-), a pipe or a device copied to a
// temporary file (under $TMPDIR, or /tmp) and read through *fd, the file
// removed from its directory as soon as it is made, so that nothing is left
// behind whatever ends nvdiff. False after a warning.
bool input_file(const char *operand, int *fd);

#endif  // WLANDIAG_NVDIFF_RUN_H_
