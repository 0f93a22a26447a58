// dfstune: shows and changes the driver's radar pulse-detection parameters.
//
//   dfstune [-i <interface>] get
//   dfstune [-i <interface>] set <param> <value>
//   dfstune [-i <interface>] restore <file>
//   dfstune -h | -? | --help
//   dfstune --version
#include <err.h>
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "dfstune.h"
#include "diag_driver.h"
#include "exit_status.h"
#include "stdout_check.h"
#include "version.h"

namespace {

// The usage text: its first lines as scripts know them, then the commands
// and options they lacked and the parameters set takes.
void usage(const char *progname) {
  printf("Usage:\n");
  printf("\t%s: [-i <interface>] <cmd> (<arg>)\n", progname);
  printf("\t%s: [-h]\n", progname);
  printf("\n");
  printf("Valid commands:\n");
  printf("\tget:\t\tGet current radar parameters\n");
  printf("\tset <param> <value>:\t\tSet radar parameter\n");
  printf("\trestore <file>:\t\tSet the parameters saved by get in <file> "
         "(- for standard input)\n");
  printf("\n");
  printf("Options:\n");
  printf("\t-h, -?, --help:\t\tPrint this text\n");
  printf("\t--version:\t\tPrint the version\n");
  printf("\n");
  printf("Parameters (<param>, or pe_<param> as get prints it):\n");
  // Eight names a line: the longest stays within 80 columns.
  for (int i = 0; i < RADAR_WORDS; i++)
    printf("%s%s", i == 0 ? "\t" : i % 8 == 0 ? "\n\t" : " ",
           radar_param_table[i].name);
  printf("\n");
}

// Reports a failed get or set with the interface name. The exit status.
int request_failed(const RadarDevice *dev) {
  warn("%s", IFNAME(dev));
  return STATUS_FAILED;
}

// Opens the device, or reports why it cannot be: true when open.
bool open_device(RadarDevice *dev, const char *ifname) {
  switch (radar_opendev(dev, ifname)) {
    case RADAR_OPEN_OK:
      return true;
    case RADAR_OPEN_NAME_TOO_LONG:
      warnx(DIAG_NAME_TOO_LONG, name_text(ifname).s);
      return false;
    case RADAR_OPEN_NO_SOCKET:
      warn("socket");
      return false;
    case RADAR_OPEN_NO_DEVICE:
      warn("%s", IFNAME(dev));
      diag_no_driver_note();
      return false;
  }
  return false;
}

// Checks a value for "set": STATUS_OK, or the status after a warning.
int check_value(const char *text, int32_t *value) {
  RadarValueStatus st = radar_value(text, value);
  if (st == RADAR_VALUE_OK)
    return STATUS_OK;
  warnx("%s: %s", name_text(text).s, radar_value_problem(st));
  return STATUS_USAGE;
}

// Restores the parameters saved in path (- for standard input) by "get".
// The exit status: 1 when the file cannot be read or a request fails, 127
// (as for a value "set" refuses) when the file's content is refused, which
// is found before anything is set.
int restore(RadarDevice *dev, const char *path) {
  bool std_in = strcmp(path, "-") == 0;
  // "-" for standard input, as the decoders say; control bytes escaped.
  const NameText shown = name_text(path);
  const char *name = shown.s;
  FILE *f = std_in ? stdin : fopen(path, "r");
  if (f == nullptr) {
    warn("%s", name);
    return STATUS_FAILED;
  }
  RadarSaved saved;
  RadarSavedError e;
  RadarSavedStatus st = radar_saved_read(f, &saved, &e);
  if (!std_in)
    fclose(f);
  if (st == RADAR_SAVED_READ_FAILED) {
    errno = e.error;
    warn("%s", name);
    return STATUS_FAILED;
  }
  if (st == RADAR_SAVED_MALFORMED) {
    warnx("%s:%u: %s", name, e.line, e.text);
    return STATUS_USAGE;
  }
  size_t at = 0;
  switch (radar_restore(dev, &saved, &at)) {
    case RESTORE_DONE:
      return STATUS_OK;
    case RESTORE_GET_FAILED:
      return request_failed(dev);
    case RESTORE_REFUSED:
      warnx("%s:%u: %d: %s", name, radar_param_line(&radar_param_table[at]),
            (int)saved.value[at], radar_value_problem(RADAR_VALUE_RESERVED));
      return STATUS_USAGE;
    case RESTORE_SET_FAILED:
      warn("%s:%u: %s", name, radar_param_line(&radar_param_table[at]),
           IFNAME(dev));
      return STATUS_FAILED;
  }
  return STATUS_FAILED;
}

// Runs the command line; the exit status, standard output not yet checked.
int run(int argc, char **argv) {
  const char *progname = argv[0];
  const char *ifname = "ath0";

  if (argc < 2) {
    usage(progname);
    return STATUS_USAGE;
  }
  if (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "-?") == 0 ||
      strcmp(argv[1], "--help") == 0) {
    usage(progname);
    return STATUS_OK;
  }
  if (strcmp(argv[1], "--version") == 0) {
    version_print("dfstune");
    return STATUS_OK;
  }
  int arg = 1;
  if (strcmp(argv[1], "-i") == 0) {
    if (argc < 3) {
      usage(progname);
      return STATUS_USAGE;
    }
    ifname = argv[2];
    arg = 3;
  }
  if (arg >= argc) {
    usage(progname);
    return STATUS_USAGE;
  }

  RadarDevice dev;
  memset(&dev, 0, sizeof dev);
  if (!open_device(&dev, ifname))
    return DFSTUNE_STATUS_NO_DEVICE;

  // Nothing may follow a complete command: a stray argument (a misplaced
  // "-i ath9") must not let the request go to another interface.
  const char *cmd = argv[arg];
  int nargs = argc - arg;
  if (strcasecmp(cmd, "get") == 0 && nargs == 1) {
    uint8_t rec[RADAR_BYTES];
    RadarStatus st = radarget(&dev, rec, sizeof rec);
    if (st != RADAR_OK)
      return request_failed(&dev);
    radar_print(rec, sizeof rec);
  } else if (strcasecmp(cmd, "set") == 0 && nargs == 3) {
    const RadarParam *r = radar_param_by_name(argv[arg + 1]);
    if (r == nullptr) {
      warnx("%s: no such parameter", name_text(argv[arg + 1]).s);
      usage(progname);
      return STATUS_USAGE;
    }
    int32_t value = 0;
    int status = check_value(argv[arg + 2], &value);
    if (status != STATUS_OK)
      return status;
    RadarStatus st = radarset(&dev, r, value);
    if (st != RADAR_OK)
      return request_failed(&dev);
  } else if (strcasecmp(cmd, "restore") == 0 && nargs == 2) {
    int status = restore(&dev, argv[arg + 1]);
    if (status != STATUS_OK)
      return status;
  } else {
    usage(progname);
    return STATUS_USAGE;
  }

  radar_closedev(&dev);
  return STATUS_OK;
}

}  // namespace

int main(int argc, char **argv) {
  int status = run(argc, argv);
  if (!stdout_flushed())
    err(STATUS_FAILED, "stdout");
  return status;
}
