/*
 * Pushes COUNT routing messages without addresses (announcements and 802.11
 * events, in turn) into PROGRAM through a Unix SOCK_SEQPACKET socket handed
 * over in WLANDIAG_ROUTE_FD, reads the program's output from a pipe, and
 * prints the messages per second from the first write to the end of output.
 *
 *   route_push COUNT PROGRAM [ARGS...]
 */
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

static void put(uint8_t *p, uint64_t v, int width) {
  for (int i = 0; i < width; i++) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    p[width - 1 - i] = (uint8_t)(v >> (8 * i));
#else
    p[i] = (uint8_t)(v >> (8 * i));
#endif
  }
}

/* Message i: 24-byte header (version 5, type 17 or 18), then the payload. */
static size_t make(uint8_t *m, long i) {
  static const struct {
    uint8_t type;
    uint16_t what;
    uint8_t payload;
  } kinds[] = {{17, 0, 0},    {18, 100, 6}, {18, 105, 0},
               {18, 110, 9},  {17, 1, 0},   {18, 116, 4}};
  int k = (int)(i % (long)(sizeof kinds / sizeof kinds[0]));
  size_t len = 24 + kinds[k].payload;
  memset(m, 0, len);
  put(m, len, 2);
  m[2] = 5;
  m[3] = kinds[k].type;
  put(m + 4, 1 + (uint64_t)(i % 8), 2);
  memcpy(m + 6, "ath0", 4);
  put(m + 22, kinds[k].what, 2);
  if (kinds[k].what == 100) {
    static const uint8_t mac[6] = {0x00, 0x1b, 0x2c, 0xd0, 0xe1, 0xff};
    memcpy(m + 24, mac, 6);
  } else if (kinds[k].what == 110) {
    put(m + 24, 0x20140, 4);
    put(m + 28, 5500, 2);
    m[30] = 100;
    m[31] = 1;
    m[32] = 5;
  } else if (kinds[k].what == 116) {
    m[24] = (uint8_t)(i & 1);
  }
  return len;
}

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + t.tv_nsec / 1e9;
}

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

  uint8_t m[64];
  size_t len = 0;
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
        if (len == 0)
          len = make(m, sent);
        if (write(sv[0], m, len) < 0)
          break;
        len = 0;
        if (++sent == count)
          close(sv[0]);  /* the program ends at the end of input */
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
