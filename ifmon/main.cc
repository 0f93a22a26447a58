// ifmon: prints the routing socket's interface and 802.11 events, stamped
// with the local time, until it is killed.
//
// Options are recognised as whole arguments wherever they stand; any other
// argument is ignored:
//   -n            addresses in numeric form: no name lookup, no host name
//   -h, --help    the usage text on standard output, exit 0
//   --version     the version line, exit 0
// Of -h, --help and --version the first one given is the one obeyed.
#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "exit_status.h"
#include "lookup.h"
#include "monitor.h"
#include "route_socket.h"
#include "stdout_check.h"
#include "version.h"

static const char usage_text[] = "usage: ifmon [-n]\n";

// Reads and prints the routing messages until the writer closes its end.
// The exit status; *stdout_failed is set (errno kept) when a message could
// not be written, which ends the reading.
static int monitor(bool *stdout_failed) {
  static uint8_t msg[ROUTE_MSG_MAX];
  int s = route_socket_open();
  if (s < 0) {
    warn("socket");
    if (route_socket_stand_in() && getenv(ROUTE_FD_ENV) == nullptr)
      warnx("this host has no routing socket; %s names an inherited "
            "descriptor to read routing messages from",
            ROUTE_FD_ENV);
    return IFMON_STATUS_OSERR;
  }
  for (;;) {
    ssize_t n = read(s, msg, sizeof msg);
    if (n > 0) {
      if (!ifmon_handle_message(msg, (size_t)n)) {
        *stdout_failed = true;
        return STATUS_OK;
      }
    } else if (n == 0) {
      return STATUS_OK;  // the writer closed its end
    } else if (errno == ENOBUFS) {
      warn("read");  // the kernel dropped messages
    } else if (errno != EINTR) {
      warn("read");
      return IFMON_STATUS_OSERR;
    }
  }
}

// Runs the command line; the exit status, standard output not yet checked
// unless *stdout_failed is set.
static int run(int argc, char **argv, bool *stdout_failed) {
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "-n") == 0) {
      lookup_numeric_only = true;
    } else if (strcmp(argv[i], "-h") == 0 || strcmp(argv[i], "--help") == 0) {
      printf("%s", usage_text);
      return STATUS_OK;
    } else if (strcmp(argv[i], "--version") == 0) {
      version_print("ifmon");
      return STATUS_OK;
    }
  }
  return monitor(stdout_failed);
}

int main(int argc, char **argv) {
  bool stdout_failed = false;
  int status = run(argc, argv, &stdout_failed);
  if (stdout_failed || !stdout_flushed())
    err(IFMON_STATUS_STDOUT, "stdout");
  return status;
}
