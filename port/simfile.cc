// The simulated adapter's files: bounded reads, the appended log and whole
// replacement. Every file is opened without blocking and must be a regular
// file, so a FIFO or a directory in the adapter's place is an error, not a
// hang; a symbolic link is never followed, so nothing outside the adapter's
// directory is read, written or created through one.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "simdriver.h"

namespace {

int write_all(int fd, const uint8_t *buf, size_t len) {
  while (len > 0) {
    ssize_t n = write(fd, buf, len);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return -1;
    buf += n;
    len -= (size_t)n;
  }
  return 0;
}

}  // namespace

bool sim_path(char *buf, size_t cap, const char *dir, const char *file) {
  int n = snprintf(buf, cap, "%s/%s", dir, file);
  return n >= 0 && (size_t)n < cap;
}

int sim_open_regular(const char *path, int flags) {
  int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0)
    return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

ssize_t sim_read_file(const char *path, uint8_t *buf, size_t cap) {
  int fd = sim_open_regular(path, O_RDONLY);
  if (fd < 0)
    return -1;
  size_t got = 0;
  while (got < cap) {
    ssize_t n = read(fd, buf + got, cap - got);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      int e = errno;
      close(fd);
      errno = e;
      return -1;
    }
    if (n == 0)
      break;
    got += (size_t)n;
  }
  close(fd);
  return (ssize_t)got;
}

int sim_append(const char *path, const char *text, size_t len) {
  int fd = sim_open_regular(path, O_WRONLY | O_APPEND | O_CREAT);
  if (fd < 0)
    return -1;
  int rc = write_all(fd, reinterpret_cast<const uint8_t *>(text), len);
  if (close(fd) != 0)
    rc = -1;
  return rc;
}

int sim_replace_file(const char *dir, const char *file, const uint8_t *buf,
                     size_t len) {
  char path[SIM_PATH_MAX], tmp[SIM_PATH_MAX];
  if (!sim_path(path, sizeof path, dir, file))
    return -1;
  int n = snprintf(tmp, sizeof tmp, "%s/.%s.tmp", dir, file);
  if (n < 0 || (size_t)n >= sizeof tmp)
    return -1;
  // Left by a killed run, or planted: removed, never written through.
  if (unlink(tmp) != 0 && errno != ENOENT)
    return -1;
  int fd = open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0)
    return -1;
  int rc = 0;
  if (write_all(fd, buf, len) != 0 || fchmod(fd, 0644) != 0 || fsync(fd) != 0)
    rc = -1;
  if (close(fd) != 0)
    rc = -1;
  if (rc == 0 && rename(tmp, path) != 0)
    rc = -1;
  if (rc != 0)
    unlink(tmp);
  return rc;
}
