// Writing nvfetch's dump file: to the name given and only where the user may
// write, whole or not at all, and durably.
#ifndef WLANDIAG_NVFETCH_DUMP_FILE_H_
#define WLANDIAG_NVFETCH_DUMP_FILE_H_

#include <stdint.h>

// Writes the DUMP_WORDS words as a text dump to path:
//
// - "-", or a name that is the program's own standard output (the same
//   device and inode as descriptor 1, such as /dev/stdout): written through
//   descriptor 1, so a shell's append mode is kept.
// - A new name, an existing regular file the caller may write (checked with
//   the effective ids, as open would), or a symbolic link to a regular file or
//   to nothing: written to a temporary file ".nvfetch-PID-N" in the same
//   directory, synced, and renamed over the name (over the link itself: its
//   target is never opened); then the directory is synced. An existing file
//   keeps its mode. Where the temporary file may not be created, or the
//   rename is refused in a sticky directory, an existing regular file (never
//   a link) is written in place instead: locked (flock, exclusive, waiting
//   for another holder) before it is truncated, so that two runs never mix.
// - A device or a FIFO, also through a link: written in place.
//
// The directory is opened once and everything is done relative to it, so
// every name the system accepts works however long its directory part.
// Returns true, or false with errno set and *what naming the step for the
// message: "fopen" when the file cannot be opened or created or may not be
// written, "stdout" for "-", else path.
bool dump_file_write(const char *path, const uint16_t *words, const char **what);

#endif  // WLANDIAG_NVFETCH_DUMP_FILE_H_
