// The pieces of the simulated adapter: its files and its fault injection.
#ifndef WLANDIAG_PORT_SIMDRIVER_H_
#define WLANDIAG_PORT_SIMDRIVER_H_

#include <stddef.h>
#include <stdint.h>
#include <sys/types.h>

enum { SIM_PATH_MAX = 4096 };

// Joins dir and file into buf; false when it does not fit.
bool sim_path(char *buf, size_t cap, const char *dir, const char *file);

// Opens path with flags (O_CREAT makes it 0644), without blocking on a FIFO
// or device. Returns the descriptor, or -1 with errno set (EINVAL: not a
// regular file).
int sim_open_regular(const char *path, int flags);

// Reads at most cap bytes of the regular file path into buf. Returns the
// number of bytes read, or -1 with errno set (ENOENT: no such file; EINVAL:
// not a regular file). Never blocks on a FIFO or device.
ssize_t sim_read_file(const char *path, uint8_t *buf, size_t cap);

// Appends len bytes to the regular file path, creating it. 0 or -1.
int sim_append(const char *path, const char *text, size_t len);

// Replaces dir/file whole with len bytes: written beside it, then renamed, so
// the file is never seen half-written. 0 or -1.
int sim_replace_file(const char *dir, const char *file, const uint8_t *buf,
                     size_t len);

// One line of the fault file, "REQUEST ERRNO": the errno to fail with when
// REQUEST is kind, else 0. ERRNO is a symbolic name or a decimal number.
int sim_fail_line(const char *line, const char *kind);

// The errno that the adapter's fault file dir/fail injects into a request of
// this kind (first matching line), or 0. A missing or unreadable file, and
// lines that do not parse, inject nothing.
int sim_fail_errno(const char *dir, const char *kind);

#endif  // WLANDIAG_PORT_SIMDRIVER_H_
