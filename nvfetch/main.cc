// nvfetch: reads the adapter's whole EEPROM through the driver's diagnostic
// request and, with -d, writes it as a text dump.
#include <err.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include "diag_driver.h"
#include "diag_request.h"
#include "dump_write.h"

// BSD getopt stops at the first argument that is not an option; so does
// glibc's when the option string starts with "+".
#ifdef __GLIBC__
#define OPTSTRING "+d:i:t:"
#else
#define OPTSTRING "d:i:t:"
#endif

static int s;
static DiagRequest atd;
static uint16_t eep[DIAG_EEPROM_SIZE / 2];  // host byte order, as delivered
static const char *progname;

static_assert(sizeof eep / sizeof eep[0] == DUMP_WORDS, "the dump holds the whole buffer");

[[noreturn]] static void usage(void) {
  fprintf(stderr, "\t%s [-i ifname] -d <dumpfile>\n", progname);
  exit(255);
}

// Writes the dump file; a write or close error is reported with the file's
// name and exits 1, so a truncated dump never passes for a good one.
static void write_dump(const char *path) {
  FILE *f = fopen(path, "w");
  if (f == nullptr)
    err(1, "fopen");
  errno = 0;
  if (write_eeprom_dump(f, eep, DUMP_WORDS) != 0 || fflush(f) != 0) {
    if (errno == 0)
      errno = EIO;
    err(1, "%s", path);
  }
  if (fclose(f) != 0)
    err(1, "%s", path);
}

int main(int argc, char **argv) {
  s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0)
    err(1, "socket");

  const char *ifname = getenv("ATH");
  if (ifname == nullptr)
    ifname = "ath0";
  const char *dumpfile = nullptr;
  progname = argv[0];

  int ch;
  while ((ch = getopt(argc, argv, OPTSTRING)) != -1) {
    switch (ch) {
      case 'd':
        dumpfile = optarg;
        break;
      case 'i':
        ifname = optarg;
        break;
      case 't': {
        // Only checked for being readable; it plays no further part.
        FILE *t = fopen(optarg, "r");
        if (t == nullptr)
          err(255, "Cannot open %s", optarg);
        fclose(t);
        break;
      }
      default:
        usage();
    }
  }

  diag_set_name(&atd, ifname);
  atd.id = DIAG_ID_EEPROM;
  atd.out_data = eep;
  atd.out_size = sizeof eep;
  if (diag_ioctl(s, DIAG_REQ_DEVICE, &atd) < 0)
    err(1, "ioctl: %.*s", (int)sizeof atd.name, atd.name);

  if (dumpfile != nullptr)
    write_dump(dumpfile);
  return 0;
}
