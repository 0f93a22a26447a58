// ifmon: prints the routing socket's interface and 802.11 events, stamped
// with the local time, until it is killed.
//
// Options are recognised as whole arguments wherever they stand; any other
// argument is ignored, as ifmon always ignored its arguments:
//   -n            addresses in numeric form: no name lookup, no host name
//   -h, --help    the usage text on standard output, exit 0
//   --version     the version line, exit 0
// Of -h, --help and --version the first one given is the one obeyed.
#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sysexits.h>
#include <unistd.h>

#include "lookup.h"
#include "monitor.h"
#include "route_socket.h"
#include "version.h"

static const char usage_text[] = "usage: ifmon [-n]\n";

// Prints text (or the version line) and ends the program with status 0, or
// 74 when standard output cannot be written.
[[noreturn]] static void print_and_exit(const char *text) {
  if (text != nullptr)
    printf("%s", text);
  else
    version_print("ifmon");
  if (!ifmon_flush_stdout())
    err(EX_STDOUT, "stdout");
  exit(0);
}

int main(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "-n") == 0)
      lookup_numeric_only = true;
    else if (strcmp(argv[i], "-h") == 0 || strcmp(argv[i], "--help") == 0)
      print_and_exit(usage_text);
    else if (strcmp(argv[i], "--version") == 0)
      print_and_exit(nullptr);
  }

  static uint8_t msg[ROUTE_MSG_MAX];
  int s = route_socket_open();
  if (s < 0) {
    warn("socket");
    if (route_socket_stand_in() && getenv(ROUTE_FD_ENV) == nullptr)
      warnx("this host has no routing socket; %s names an inherited "
            "descriptor to read routing messages from",
            ROUTE_FD_ENV);
    return EX_OSERR;
  }
  for (;;) {
    ssize_t n = read(s, msg, sizeof msg);
    if (n > 0) {
      if (!ifmon_handle_message(msg, (size_t)n))
        err(EX_STDOUT, "stdout");
    } else if (n == 0) {
      break;  // the writer closed its end
    } else if (errno == ENOBUFS) {
      warn("read");  // the kernel dropped messages
    } else if (errno != EINTR) {
      err(EX_OSERR, "read");
    }
  }
  if (!ifmon_flush_stdout())
    err(EX_STDOUT, "stdout");
  return 0;
}
