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
// or device and without following a symbolic link. Returns the descriptor,
// or -1 with errno set (EINVAL: not a regular file; ELOOP, or EMLINK on the
// BSDs: a symbolic link).
int sim_open_regular(const char *path, int flags);

// Reads at most cap bytes of the regular file path into buf. Returns the
// number of bytes read, or -1 with errno set (ENOENT: no such file; EINVAL:
// not a regular file). Never blocks on a FIFO or device.
ssize_t sim_read_file(const char *path, uint8_t *buf, size_t cap);

// Appends len bytes to the regular file path, creating it. 0 or -1.
int sim_append(const char *path, const char *text, size_t len);

// Replaces dir/file whole with len bytes: written to the fixed name
// dir/.file.tmp beside it, then renamed, so the file is never seen
// half-written. The caller holds the adapter's lock, so the name is never
// in use by another writer; one left by a killed run is replaced. 0 or -1.
int sim_replace_file(const char *dir, const char *file, const uint8_t *buf,
                     size_t len);

// Parses one line of the fault file, "REQUEST ERRNO" (REQUEST one of probe,
// eeprom, radar-get, radar-set; ERRNO a symbolic name or a decimal number
// from 1). Returns the errno with [*kind, *kind + *kind_len) the REQUEST
// word; 0 for a blank or comment ('#') line; -1 for any other line.
int sim_fail_parse(const char *line, const char **kind, size_t *kind_len);

// One line of the fault file: the errno to fail with when its REQUEST is
// kind, else 0.
int sim_fail_line(const char *line, const char *kind);

// The errno that the adapter's fault file dir/fail injects into a request of
// this kind (first matching line), or 0. A missing file, or one that is not
// a regular file, injects nothing; a symbolic link gives EIO. Each line that
// does not parse is reported once per process on standard error
// ("FILE:LINE: line ignored: ...") and injects nothing.
int sim_fail_errno(const char *dir, const char *kind);

#endif  // WLANDIAG_PORT_SIMDRIVER_H_
