#include "route_socket.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>

#ifdef __FreeBSD__
#include <sys/socket.h>

int route_socket_open(void) {
  return socket(PF_ROUTE, SOCK_RAW, 0);
}

int route_socket_stand_in(void) { return 0; }

#else
#include <fcntl.h>

namespace {

// A descriptor number: decimal digits only, no sign, no blanks.
int parse_fd(const char *s) {
  long v = 0;
  if (*s == '\0')
    return -1;
  for (; *s; s++) {
    if (*s < '0' || *s > '9')
      return -1;
    v = v * 10 + (*s - '0');
    if (v > INT_MAX)
      return -1;
  }
  return (int)v;
}

}  // namespace

int route_socket_open(void) {
  const char *s = getenv(ROUTE_FD_ENV);
  if (s == nullptr) {
    errno = EAFNOSUPPORT;
    return -1;
  }
  int fd = parse_fd(s);
  if (fd < 0 || fcntl(fd, F_GETFD) == -1) {
    errno = EBADF;
    return -1;
  }
  return fd;
}

int route_socket_stand_in(void) { return 1; }
#endif
