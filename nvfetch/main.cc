// nvfetch: reads the adapter's whole EEPROM through the driver's diagnostic
// request and, with -d, writes it as a text dump.
#include <err.h>
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "diag_driver.h"
#include "diag_request.h"
#include "dump_write.h"
#include "exit_status.h"
#include "stdout_check.h"
#include "version.h"

// BSD getopt stops at the first argument that is not an option; so does
// glibc's when the option string starts with "+".
#ifdef __GLIBC__
#define OPTSTRING "+d:hi:t:"
#else
#define OPTSTRING "d:hi:t:"
#endif

static int s;
static DiagRequest atd;
static uint16_t eep[DIAG_EEPROM_SIZE / 2];  // host byte order, as delivered
static const char *progname;

static_assert(sizeof eep / sizeof eep[0] == DUMP_WORDS, "the dump holds the whole buffer");

// The usage line of a usage error is the historic one, which scripts may
// match; -d is optional all the same.
[[noreturn]] static void usage(void) {
  fprintf(stderr, "\t%s [-i ifname] -d <dumpfile>\n", progname);
  exit(NVFETCH_STATUS_USAGE);
}

// The help shows the whole command line, as the manual's synopsis does. The
// exit status.
static int help(void) {
  printf("\t%s [-i ifname] [-d dumpfile] [-t file]\n", progname);
  return STATUS_OK;
}

// Writes the dump to the stream f; false (errno set) on any write or close
// error. The stream is closed either way.
static bool write_and_close(FILE *f) {
  errno = 0;
  bool ok = write_eeprom_dump(f, eep, DUMP_WORDS) == 0;
  int e = errno;
  if (fclose(f) != 0 && ok) {
    ok = false;
    e = errno;
  }
  if (!ok)
    errno = e != 0 ? e : EIO;
  return ok;
}

// Creates the temporary file beside path, as fopen would create path (mode
// 0666 less the umask), under a name no one else uses: ".nvfetch-PID-N" in
// path's directory. The name is short and does not repeat path's own, so any
// name that fopen could create has its temporary. The stream, or null with
// errno set.
static FILE *create_beside(const char *path, char *tmp, size_t cap) {
  const char *slash = strrchr(path, '/');
  int dirlen = slash != nullptr ? (int)(slash - path + 1) : 0;
  for (unsigned n = 0;; n++) {
    int len = snprintf(tmp, cap, "%.*s.nvfetch-%ld-%u", dirlen, path, (long)getpid(), n);
    if (len < 0 || (size_t)len >= cap) {
      errno = ENAMETOOLONG;
      return nullptr;
    }
    int fd = open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
      FILE *f = fdopen(fd, "w");
      if (f == nullptr) {
        int e = errno;
        close(fd);
        unlink(tmp);
        errno = e;
      }
      return f;
    }
    if (errno != EEXIST || n >= 100)
      return nullptr;
  }
}

// Writes the dump file. A regular file (or a new one) is written under a
// temporary name in the same directory and renamed over path only once it is
// complete and closed: a failure leaves no half-written dump and an existing
// one untouched, and the result has the mode fopen would give it. Anything
// else (a device such as /dev/stdout, a symbolic link), and a writable file in
// a directory where no temporary can be made, is written in place as fopen
// gives it. On failure returns false with errno set and *what naming the step
// for the message: "fopen" when the file cannot be created, else path.
static bool write_dump(const char *path, const char **what) {
  struct stat st;
  bool exists = lstat(path, &st) == 0;
  bool in_place = exists && !S_ISREG(st.st_mode);
  char tmp[4096];
  FILE *f = nullptr;
  *what = "fopen";
  if (!in_place) {
    f = create_beside(path, tmp, sizeof tmp);
    // fopen keeps an existing file's mode: so does the replacement.
    if (f != nullptr && exists)
      fchmod(fileno(f), st.st_mode & 07777);
    if (f == nullptr) {
      int e = errno;
      in_place = e == EACCES && access(path, W_OK) == 0;
      errno = e;
      if (!in_place)
        return false;
    }
  }
  if (in_place) {
    f = fopen(path, "w");
    if (f == nullptr)
      return false;
    *what = path;
    return write_and_close(f);
  }
  *what = path;
  if (!write_and_close(f) || rename(tmp, path) != 0) {
    int e = errno;
    unlink(tmp);
    errno = e;
    return false;
  }
  return true;
}

// Runs the command line; the exit status, standard output not yet checked.
// A command line it cannot use ends the program at once (usage()), as do the
// failures reported with err(): none of them writes standard output.
static int run(int argc, char **argv) {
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
          err(NVFETCH_STATUS_USAGE, "Cannot open %s", optarg);
        close(t);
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
  if (diag_ioctl(s, DIAG_REQ_DEVICE, &atd) < 0) {
    warn("ioctl: %.*s", (int)sizeof atd.name, atd.name);
    diag_no_driver_note();
    return STATUS_FAILED;
  }

  const char *what;
  if (dumpfile != nullptr && !write_dump(dumpfile, &what))
    err(STATUS_FAILED, "%s", what);
  return STATUS_OK;
}

int main(int argc, char **argv) {
  progname = argv[0];
  int status = run(argc, argv);
  if (!stdout_flushed())
    err(STATUS_FAILED, "stdout");
  return status;
}
