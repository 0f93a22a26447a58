// dfstune: shows and changes the driver's radar pulse-detection parameters.
//
//   dfstune [-i <interface>] get
//   dfstune [-i <interface>] set <param> <value>
#include <err.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "dfstune.h"
#include "stdout_check.h"
#include "version.h"

static void usage(const char *progname) {
  printf("Usage:\n");
  printf("\t%s: [-i <interface>] <cmd> (<arg>)\n", progname);
  printf("\t%s: [-h]\n", progname);
  printf("\n");
  printf("Valid commands:\n");
  printf("\tget:\t\tGet current radar parameters\n");
  printf("\tset <param> <value>:\t\tSet radar parameter\n");
}

// Reports a failed get or set with the interface name. The exit status.
static int request_failed(const RadarDevice *dev) {
  warn(IFNAME_FMT, IFNAME(dev));
  return 1;
}

int main(int argc, char **argv) {
  RadarDevice dev;
  memset(&dev, 0, sizeof dev);
  stdout_check_at_exit();
  const char *progname = argv[0];
  const char *ifname = "ath0";

  if (argc < 2) {
    usage(progname);
    return 127;
  }
  if (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "-?") == 0 ||
      strcmp(argv[1], "--help") == 0) {
    usage(progname);
    return 0;
  }
  if (strcmp(argv[1], "--version") == 0) {
    version_print("dfstune");
    return 0;
  }
  int arg = 1;
  if (strcmp(argv[1], "-i") == 0) {
    if (argc < 3) {
      usage(progname);
      return 127;
    }
    ifname = argv[2];
    arg = 3;
  }
  if (arg >= argc) {
    usage(progname);
    return 127;
  }

  if (!radar_opendev(&dev, ifname))
    return 127;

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
      usage(progname);
      return 127;
    }
    const char *text = argv[arg + 2];
    int32_t value = 0;
    switch (radar_value(text, &value)) {
      case RADAR_VALUE_OK:
        break;
      case RADAR_VALUE_NOT_DECIMAL:
        errx(127, "%s: not a decimal integer (an optional sign and digits only)", text);
      case RADAR_VALUE_RANGE:
        errx(127, "%s: value out of range (%d to %d)", text, (int)INT32_MIN, (int)INT32_MAX);
      case RADAR_VALUE_RESERVED:
        errx(127, "%s: value reserved (the driver's leave-unchanged mark)", text);
    }
    RadarStatus st = radarset(&dev, r, value);
    if (st != RADAR_OK)
      return request_failed(&dev);
  } else {
    usage(progname);
    return 127;
  }

  radar_closedev(&dev);
  return 0;
}
