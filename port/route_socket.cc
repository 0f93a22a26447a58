#include "route_socket.h"

#include <errno.h>
#include <limits.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>
#ifndef __FreeBSD__
#include <fcntl.h>
#endif

#include "host_order.h"
#include "route_layout.h"

namespace {

#ifndef __FreeBSD__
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
#endif

// Linux reports a datagram's whole length when asked with MSG_TRUNC; other
// systems only flag the cut.
#ifdef __linux__
const int kRecvFlags = MSG_TRUNC;
#else
const int kRecvFlags = 0;
#endif

// One message, however the descriptor reads: a socket with recvmsg, which
// tells of a cut, anything else with read, where only the message's own
// length can tell.
ssize_t read_message(int fd, uint8_t *buf, size_t cap, size_t *whole) {
  struct iovec iov;
  iov.iov_base = buf;
  iov.iov_len = cap;
  struct msghdr mh;
  memset(&mh, 0, sizeof mh);
  mh.msg_iov = &iov;
  mh.msg_iovlen = 1;
  bool from_socket = true;
  ssize_t n = recvmsg(fd, &mh, kRecvFlags);
  if (n < 0 && errno == ENOTSOCK) {
    from_socket = false;
    n = read(fd, buf, cap);
  }
  if (n < 0)
    return -1;
  size_t got = (size_t)n < cap ? (size_t)n : cap;
  size_t own = host_u16_at(buf, got, offsetof(RtMsgHeader, rtm_msglen));
  *whole = (size_t)n;
  if (from_socket && (mh.msg_flags & MSG_TRUNC) && *whole <= cap)
    *whole = own > cap ? own : 0;  // cut, its length not reported
  else if (!from_socket && got == cap && own > cap)
    *whole = own;
  return (ssize_t)got;
}

}  // namespace

#ifdef __FreeBSD__
int route_socket_open(void) {
  return socket(PF_ROUTE, SOCK_RAW, 0);
}

int route_socket_stand_in(void) { return 0; }

#else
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

ssize_t route_socket_read(int fd, uint8_t *buf, size_t cap, size_t *whole) {
  for (;;) {
    ssize_t n = read_message(fd, buf, cap, whole);
    if (n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
      return n;
    struct pollfd p;
    p.fd = fd;
    p.events = POLLIN;
    p.revents = 0;
    if (poll(&p, 1, -1) < 0 && errno != EINTR)
      return -1;
  }
}
