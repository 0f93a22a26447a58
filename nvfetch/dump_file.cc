#include "dump_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dump_write.h"

// A directory that may be searched but not read still takes a file: open it
// for searching only (its sync is then skipped, see sync_dir).
#if defined(O_SEARCH)
#define DIR_SEARCH_ONLY O_SEARCH
#elif defined(O_PATH)
#define DIR_SEARCH_ONLY O_PATH
#endif

namespace {

// Writes the dump on fd and closes it. A regular file is synced before it is
// closed, so that a rename after a power cut never puts an empty or partial
// file in place of the old dump. False with errno set on any error.
bool write_fd(int fd, const uint16_t *words) {
  FILE *f = fdopen(fd, "w");
  if (f == nullptr) {
    int e = errno;
    close(fd);
    errno = e;
    return false;
  }
  errno = 0;
  bool ok = write_eeprom_dump(f, words, DUMP_WORDS) == 0;
  int e = errno;
  struct stat st;
  if (ok && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fsync(fd) != 0) {
    ok = false;
    e = errno;
  }
  if (fclose(f) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (!ok)
    errno = e != 0 ? e : EIO;
  return ok;
}

// Standard output, through a descriptor of its own: the shell's append mode
// is kept, and the stdio stream is left to main.
bool write_stdout(const uint16_t *words) {
  int fd = fcntl(1, F_DUPFD_CLOEXEC, 3);
  return fd >= 0 && write_fd(fd, words);
}

// Opens the directory part of path (the working directory when there is
// none) and points *name at the last component.
int open_dir(const char *path, const char **name) {
  const char *slash = strrchr(path, '/');
  char dir[PATH_MAX];
  if (slash == nullptr) {
    *name = path;
    strcpy(dir, ".");
  } else {
    *name = slash + 1;
    size_t len = slash == path ? 1 : (size_t)(slash - path);
    if (len >= sizeof dir) {
      errno = ENAMETOOLONG;
      return -1;
    }
    memcpy(dir, path, len);
    dir[len] = '\0';
  }
  int dfd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef DIR_SEARCH_ONLY
  if (dfd < 0 && errno == EACCES)
    dfd = open(dir, DIR_SEARCH_ONLY | O_DIRECTORY | O_CLOEXEC);
#endif
  return dfd;
}

// Makes the rename durable. A file system that cannot sync a directory, and
// a directory opened for searching only, are left as they are.
bool sync_dir(int dfd) {
  return fsync(dfd) == 0 || errno == EINVAL || errno == EBADF;
}

// Creates the temporary file in the directory, as fopen would create a file
// (mode 0666 less the umask), under a name no one else uses:
// ".nvfetch-PID-N". Its descriptor, or -1 with errno set.
int create_temp(int dfd, char *tmp, size_t cap) {
  for (unsigned n = 0;; n++) {
    snprintf(tmp, cap, ".nvfetch-%ld-%u", (long)getpid(), n);
    int fd = openat(dfd, tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || n >= 100)
      return fd;
  }
}

// Writes an existing regular file in place, truncating it first, as fopen
// would; never through a link that has taken its place. Two runs writing one
// file in place would mix their dumps: each takes an exclusive lock on the
// file, waiting for the other's, before it truncates; the lock goes with the
// descriptor when the dump is written and closed.
bool write_regular_in_place(int dfd, const char *path, const char *name, const uint16_t *words,
                            const char **what) {
  *what = "fopen";
  int fd = openat(dfd, name, O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return false;
  *what = path;
  int r;
  while ((r = flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (r != 0 || ftruncate(fd, 0) != 0) {
    int e = errno;
    close(fd);
    errno = e;
    return false;
  }
  return write_fd(fd, words);
}

// Writes a device or a FIFO in place, through a link when follow is set. It
// is opened without truncation or creation, and refused when a regular file
// has taken its place since it was looked at.
bool write_special(int dfd, const char *path, const char *name, bool follow,
                   const uint16_t *words, const char **what) {
  int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW);
  int fd = openat(dfd, name, flags);
  if (fd < 0)
    return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISREG(st.st_mode)) {
    close(fd);
    errno = EAGAIN;  // the name changed while it was looked at: try again
    return false;
  }
  *what = path;
  return write_fd(fd, words);
}

bool write_in_dir(int dfd, const char *path, const char *name, const uint16_t *words,
                  const char **what) {
  if (*name == '\0') {
    errno = EISDIR;
    return false;
  }
  struct stat lst, st;
  bool exists = fstatat(dfd, name, &lst, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT)
    return false;
  bool link = exists && S_ISLNK(lst.st_mode);
  bool target = exists && fstatat(dfd, name, &st, 0) == 0;  // none: dangling
  if (link && !target && errno != ENOENT)
    return false;

  struct stat out;
  if (target && fstat(1, &out) == 0 && out.st_dev == st.st_dev && out.st_ino == st.st_ino) {
    *what = path;
    return write_stdout(words);
  }
  if (target && !S_ISREG(st.st_mode)) {
    // A device or a FIFO; a directory fails here as fopen fails on it.
    return write_special(dfd, path, name, link, words, what);
  }
  // Nothing, a regular file, or a link to one or to nothing. The file's
  // owner may have protected it: refuse what fopen would have refused.
  if (target && faccessat(dfd, name, W_OK, AT_EACCESS) != 0)
    return false;
  bool regular = exists && !link;

  char tmp[48];
  int fd = create_temp(dfd, tmp, sizeof tmp);
  if (fd < 0) {
    if (errno == EACCES && regular)
      return write_regular_in_place(dfd, path, name, words, what);
    return false;
  }
  // fopen keeps an existing file's mode: so does the replacement.
  if (regular)
    fchmod(fd, lst.st_mode & 07777);
  *what = path;
  if (!write_fd(fd, words)) {
    int e = errno;
    unlinkat(dfd, tmp, 0);
    errno = e;
    return false;
  }
  if (renameat(dfd, tmp, dfd, name) != 0) {
    int e = errno;
    unlinkat(dfd, tmp, 0);
    // A sticky directory keeps another owner's file from being replaced,
    // though the caller may write it.
    if (e == EPERM && regular)
      return write_regular_in_place(dfd, path, name, words, what);
    errno = e;
    return false;
  }
  return sync_dir(dfd);
}

}  // namespace

bool dump_file_write(const char *path, const uint16_t *words, const char **what) {
  *what = "fopen";
  if (strcmp(path, "-") == 0) {
    *what = "stdout";
    return write_stdout(words);
  }
  const char *name;
  int dfd = open_dir(path, &name);
  if (dfd < 0)
    return false;
  bool ok = write_in_dir(dfd, path, name, words, what);
  int e = errno;
  close(dfd);
  errno = e;
  return ok;
}
