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

// A descriptor that keeps no message boundaries: a pipe, a FIFO, a file, a
// terminal, a stream socket. The routing socket and the datagram and
// sequenced-packet stand-ins keep them.
bool is_byte_stream(int fd) {
  int type = 0;
  socklen_t len = sizeof type;
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) == 0)
    return type == SOCK_STREAM;
  return errno == ENOTSOCK;
}

// Waits until fd can be read; false with errno set when poll fails.
bool wait_readable(int fd) {
  struct pollfd p;
  p.fd = fd;
  p.events = POLLIN;
  p.revents = 0;
  return poll(&p, 1, -1) >= 0 || errno == EINTR;
}

// Reads n bytes from a byte stream into buf, as many reads as it takes: the
// bytes read (fewer at the end of the input), or -1 with errno set.
ssize_t read_full(int fd, uint8_t *buf, size_t n) {
  size_t got = 0;
  while (got < n) {
    ssize_t r = read(fd, buf + got, n - got);
    if (r > 0) {
      got += (size_t)r;
    } else if (r == 0) {
      break;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (!wait_readable(fd))
        return -1;
    } else if (errno != EINTR) {
      return -1;
    }
  }
  return (ssize_t)got;
}

// One message from a byte stream: its length field first, then the rest of
// it, and no byte of the next one. A message longer than cap is cut to cap
// bytes and the rest of it read and dropped. One that the end of the input
// cuts short is delivered as far as it came, *whole its own length. A length
// field too small for the header leaves no way to the next message: -1 with
// errno EBADMSG.
ssize_t read_stream_message(int fd, uint8_t *buf, size_t cap, size_t *whole) {
  const size_t len_end = offsetof(RtMsgHeader, rtm_msglen) + sizeof(RtMsgHeader::rtm_msglen);
  ssize_t got = read_full(fd, buf, len_end);
  if (got <= 0)
    return got;
  *whole = (size_t)got;
  if ((size_t)got < len_end)
    return got;  // a piece of a length field, at the end of the input
  size_t own = host_u16_at(buf, (size_t)got, offsetof(RtMsgHeader, rtm_msglen));
  if (own < sizeof(RtMsgHeader)) {
    errno = EBADMSG;
    return -1;
  }
  size_t want = own < cap ? own : cap;
  ssize_t more = read_full(fd, buf + got, want - (size_t)got);
  if (more < 0)
    return -1;
  got += more;
  *whole = own;
  static uint8_t drop[256];
  for (size_t left = own - want; left > 0 && (size_t)got == want;) {
    ssize_t r = read_full(fd, drop, left < sizeof drop ? left : sizeof drop);
    if (r <= 0)
      return r < 0 ? -1 : got;
    left -= (size_t)r;
  }
  return got;
}

// One message from a socket that keeps message boundaries, with recvmsg,
// which tells of a cut.
ssize_t read_message(int fd, uint8_t *buf, size_t cap, size_t *whole) {
  struct iovec iov;
  iov.iov_base = buf;
  iov.iov_len = cap;
  struct msghdr mh;
  memset(&mh, 0, sizeof mh);
  mh.msg_iov = &iov;
  mh.msg_iovlen = 1;
  ssize_t n = recvmsg(fd, &mh, kRecvFlags);
  if (n < 0)
    return -1;
  size_t got = (size_t)n < cap ? (size_t)n : cap;
  size_t own = host_u16_at(buf, got, offsetof(RtMsgHeader, rtm_msglen));
  *whole = (size_t)n;
  if ((mh.msg_flags & MSG_TRUNC) && *whole <= cap)
    *whole = own > cap ? own : 0;  // cut, its length not reported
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
  // Whether fd is a byte stream, asked once per descriptor.
  static int asked_fd = -1;
  static bool stream;
  if (fd != asked_fd) {
    stream = is_byte_stream(fd);
    asked_fd = fd;
  }
  if (stream)
    return read_stream_message(fd, buf, cap, whole);
  for (;;) {
    ssize_t n = read_message(fd, buf, cap, whole);
    if (n >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
      return n;
    if (!wait_readable(fd))
      return -1;
  }
}
