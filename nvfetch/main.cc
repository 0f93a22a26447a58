// nvfetch: reads the adapter's whole EEPROM through the driver's diagnostic
// request and, with -d, writes it as a text dump.
#include <err.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "diag_driver.h"
#include "diag_request.h"
#include "dump_file.h"
#include "dump_write.h"
#include "exit_status.h"
#include "name_text.h"
#include "stdout_check.h"
#include "version.h"

// BSD getopt stops at the first argument that is not an option; so does
// glibc's when the option string starts with "+".
#ifdef __GLIBC__
#define OPTSTRING "+d:hi:t:"
#else
#define OPTSTRING "d:hi:t:"
#endif

namespace {

int s;
DiagRequest atd;
uint16_t eep[DIAG_EEPROM_SIZE / 2];  // host byte order, as delivered
const char *progname;

static_assert(sizeof eep / sizeof eep[0] == DUMP_WORDS, "the dump holds the whole buffer");

// The usage line of a usage error is frozen, as scripts may match it; -d is
// optional all the same.
[[noreturn]] void usage(void) {
  fprintf(stderr, "\t%s [-i ifname] -d <dumpfile>\n", progname);
  exit(NVFETCH_STATUS_USAGE);
}

// The help shows the whole command line, as the manual's synopsis does. The
// exit status.
int help(void) {
  printf("\t%s [-i ifname] [-d dumpfile] [-t file]\n", progname);
  return STATUS_OK;
}

// Runs the command line; the exit status, standard output not yet checked.
// A command line it cannot use ends the program at once (usage()), as do the
// failures reported with err(): none of them writes standard output.
int run(int argc, char **argv) {
  // Help and version need no socket: the first argument only.
  if (argc > 1 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0))
    return help();
  if (argc > 1 && strcmp(argv[1], "--version") == 0) {
    version_print("nvfetch");
    return STATUS_OK;
  }

  s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0)
    err(STATUS_FAILED, "socket");

  const char *ifname = getenv("ATH");
  if (ifname == nullptr)
    ifname = "ath0";
  const char *dumpfile = nullptr;

  int ch;
  while ((ch = getopt(argc, argv, OPTSTRING)) != -1) {
    switch (ch) {
      case 'd':
        dumpfile = optarg;
        break;
      case 'h':
        return help();
      case 'i':
        ifname = optarg;
        break;
      case 't': {
        // Only checked for being readable; it plays no further part. Never
        // blocks: a FIFO without a writer opens at once.
        int t = open(optarg, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (t < 0)
          err(NVFETCH_STATUS_USAGE, "Cannot open %s", name_text(optarg).s);
        close(t);
        break;
      }
      default:
        usage();
    }
  }
  // An operand is a mistake: "-d c.dump extra -i ath9" must not read ath0.
  if (optind < argc)
    usage();
  if (!diag_name_fits(ifname))
    errx(STATUS_FAILED, DIAG_NAME_TOO_LONG, name_text(ifname).s);

  diag_set_name(&atd, ifname);
  atd.id = DIAG_ID_EEPROM;
  atd.out_data = eep;
  atd.out_size = sizeof eep;
  if (diag_ioctl(s, DIAG_REQ_DEVICE, &atd) < 0) {
    warn("ioctl: %s", name_text(atd.name, sizeof atd.name).s);
    diag_no_driver_note();
    return STATUS_FAILED;
  }

  const char *what;
  if (dumpfile != nullptr && !dump_file_write(dumpfile, eep, &what))
    err(STATUS_FAILED, "%s", name_text(what).s);
  return STATUS_OK;
}

}  // namespace

int main(int argc, char **argv) {
  progname = argv[0];
  // A file size limit is a write error like a full disk: reported, and the
  // temporary file removed.
  signal(SIGXFSZ, SIG_IGN);
  int status = run(argc, argv);
  if (!stdout_flushed())
    err(STATUS_FAILED, "stdout");
  return status;
}
