// Pushes COUNT routing messages without addresses (announcements and 802.11
// events, in turn) into PROGRAM through a Unix SOCK_SEQPACKET socket handed
// over in WLANDIAG_ROUTE_FD, reads the program's output from a pipe, and
// prints the messages per second from the first write to the end of output.
//
//   route_push COUNT PROGRAM [ARGS...]
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "test_messages.h"

namespace {

// Message i: an announcement or an 802.11 event, in turn, on interfaces 1
// to 8. The kinds and the interfaces repeat every 24 messages, which are
// built once.
enum { KINDS = 6, INDEXES = 8, PERIOD = 24 };

msg::Bytes make(long i) {
  int index = 1 + (int)(i % INDEXES);
  switch (i % KINDS) {
    case 0:
      return msg::announce(RTM_IFANNOUNCE, index, 0);  // arrival
    case 1:
      return msg::event(index, 100, msg::kMac);  // associate
    case 2:
      return msg::event(index, 105);  // scan complete
    case 3:
      return msg::event(index, 110, msg::channel(0x20140, 5500, 100, 1, 5));
    case 4:
      return msg::announce(RTM_IFANNOUNCE, index, 1);  // departure
    default:
      return msg::event(index, 116, msg::Bytes{1, 0, 0, 0});  // radio on
  }
}

double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + t.tv_nsec / 1e9;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: route_push count program [args...]\n");
    return 2;
  }
  long count = atol(argv[1]);
  int sv[2], outp[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sv) != 0 || pipe(outp) != 0) {
    perror("socketpair");
    return 1;
  }
  pid_t pid = fork();
  if (pid == 0) {
    char fd[16];
    snprintf(fd, sizeof fd, "%d", sv[1]);
    setenv("WLANDIAG_ROUTE_FD", fd, 1);
    dup2(outp[1], 1);
    close(outp[0]);
    close(outp[1]);
    close(sv[0]);
    execv(argv[2], argv + 2);
    perror(argv[2]);
    _exit(127);
  }
  close(sv[1]);
  close(outp[1]);
  fcntl(sv[0], F_SETFL, O_NONBLOCK);

  msg::Bytes messages[PERIOD];
  for (long i = 0; i < PERIOD; i++)
    messages[i] = make(i);
  long sent = 0, lines = 0;
  char buf[65536];
  int out_open = 1;
  double t0 = now();
  while (out_open) {
    struct pollfd p[2] = {{outp[0], POLLIN, 0}, {sv[0], POLLOUT, 0}};
    int n = sent < count ? 2 : 1;
    if (poll(p, n, -1) < 0 && errno != EINTR)
      break;
    if (n == 2 && (p[1].revents & POLLOUT)) {
      while (sent < count) {
        const msg::Bytes &m = messages[sent % PERIOD];
        if (write(sv[0], m.data(), m.size()) < 0)
          break;
        if (++sent == count)
          close(sv[0]);  // the program ends at the end of input
      }
    }
    if (p[0].revents & (POLLIN | POLLHUP)) {
      ssize_t r = read(outp[0], buf, sizeof buf);
      if (r <= 0)
        out_open = 0;
      for (ssize_t j = 0; j < r; j++)
        lines += buf[j] == '\n';
    }
  }
  double t1 = now();
  int st;
  waitpid(pid, &st, 0);
  if (lines != count) {
    fprintf(stderr, "%s: %ld lines for %ld messages\n", argv[2], lines, count);
    return 1;
  }
  printf("%.0f\n", count / (t1 - t0));
  return 0;
}
