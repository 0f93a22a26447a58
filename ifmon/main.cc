// ifmon: prints the routing socket's interface and 802.11 events, stamped
// with the local time, until it is killed.
//
// Options are parsed the getopt way: one-letter flags may be bundled ("-nh"
// is -n and -h) and "--" ends the options. Unlike getopt they are also
// recognised after other arguments, and an unknown option is not an error:
// any other argument is ignored. Before monitoring, the first unknown option
// is named in one warning on standard error ("-N: unknown option ignored"),
// since a mistyped -n would otherwise leave name lookups on without a word.
//   -j            JSON Lines: one JSON object per message (writer.h)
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
#include "name_text.h"
#include "route_socket.h"
#include "stdout_check.h"
#include "version.h"
#include "writer.h"

namespace {

const char usage_text[] = "usage: ifmon [-jn]\n";

// Reads and prints the routing messages until the writer closes its end
// (of a SOCK_DGRAM stand-in: sends an empty datagram).
// The exit status; *stdout_failed is set (errno kept) when a message could
// not be written, which ends the reading.
int monitor(bool *stdout_failed) {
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
    size_t whole = 0;
    ssize_t n = route_socket_read(s, msg, sizeof msg, &whole);
    if (n > 0) {
      // A message longer than the buffer: what came is printed all the same.
      if (whole == 0)
        warnx("routing message longer than %zd bytes cut to them", n);
      else if (whole > (size_t)n)
        warnx("routing message of %zu bytes cut to the first %zd", whole, n);
      if (!ifmon_handle_message(msg, (size_t)n)) {
        *stdout_failed = true;
        return STATUS_OK;
      }
    } else if (n == 0) {
      return STATUS_OK;  // the writer closed its end, or an empty datagram
    } else if (errno == ENOBUFS) {
      ifmon_report_dropped();  // the kernel dropped messages
    } else if (errno != EINTR) {
      warn("read");
      return IFMON_STATUS_OSERR;
    }
  }
}

enum Action { MONITOR, HELP, VERSION };

// The first unknown option: the whole argument for a long one, the letter
// for one of a bundle; null when there is none.
const char *unknown_arg;
char unknown_letter[3] = {'-', '\0', '\0'};

void note_unknown(const char *arg, char letter) {
  if (unknown_arg != nullptr)
    return;
  unknown_letter[1] = letter;
  unknown_arg = letter != '\0' ? unknown_letter : arg;
}

// The command line as described at the top: what to do, and -j and -n.
Action parse_options(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    if (strcmp(arg, "--") == 0)
      break;
    if (strcmp(arg, "--help") == 0)
      return HELP;
    if (strcmp(arg, "--version") == 0)
      return VERSION;
    if (arg[0] != '-')
      continue;  // not an option
    if (arg[1] == '-') {
      note_unknown(arg, '\0');  // a long option not ours
      continue;
    }
    for (const char *p = arg + 1; *p != '\0'; p++) {
      if (*p == 'h')
        return HELP;
      if (*p == 'j')
        ifmon_json = true;
      else if (*p == 'n')
        lookup_numeric_only = true;
      else
        note_unknown(arg, *p);
    }
  }
  return MONITOR;
}

// Runs the command line; the exit status, standard output not yet checked
// unless *stdout_failed is set.
int run(int argc, char **argv, bool *stdout_failed) {
  switch (parse_options(argc, argv)) {
    case HELP:
      printf("%s", usage_text);
      return STATUS_OK;
    case VERSION:
      version_print("ifmon");
      return STATUS_OK;
    case MONITOR:
      break;
  }
  if (unknown_arg != nullptr)
    warnx("%s: unknown option ignored", name_text(unknown_arg).s);
  return monitor(stdout_failed);
}

}  // namespace

int main(int argc, char **argv) {
  bool stdout_failed = false;
  int status = run(argc, argv, &stdout_failed);
  if (stdout_failed || !stdout_flushed())
    err(IFMON_STATUS_STDOUT, "stdout");
  return status;
}
