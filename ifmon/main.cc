// ifmon: prints the routing socket's interface and 802.11 events, stamped
// with the local time, until it is killed.
#include <err.h>
#include <errno.h>
#include <sysexits.h>
#include <unistd.h>

#include "monitor.h"
#include "route_socket.h"

int main(int, char **) {
  static uint8_t msg[ROUTE_MSG_MAX];
  int s = route_socket_open();
  if (s < 0)
    err(EX_OSERR, "socket");
  for (;;) {
    ssize_t n = read(s, msg, sizeof msg);
    if (n > 0) {
      ifmon_handle_message(msg, (size_t)n);
    } else if (n == 0) {
      break;  // the writer closed its end
    } else if (errno == ENOBUFS) {
      warn("read");  // the kernel dropped messages
    } else if (errno != EINTR) {
      err(EX_OSERR, "read");
    }
  }
  ifmon_flush_stdout();
  return 0;
}
