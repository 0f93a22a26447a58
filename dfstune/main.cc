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

static void usage(const char *progname) {
  printf("Usage:\n");
  printf("\t%s: [-i <interface>] <cmd> (<arg>)\n", progname);
  printf("\t%s: [-h]\n", progname);
  printf("\n");
  printf("Valid commands:\n");
  printf("\tget:\t\tGet current radar parameters\n");
  printf("\tset <param> <value>:\t\tSet radar parameter\n");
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
  if (strcmp(argv[1], "-h") == 0 || strcmp(argv[1], "-?") == 0) {
    usage(progname);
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

  const char *cmd = argv[arg];
  if (strcasecmp(cmd, "get") == 0) {
    RadarParams p;
    radarget(&dev, &p);
    radar_print(&p);
  } else if (strcasecmp(cmd, "set") == 0 && argc - arg > 2) {
    const RadarParam *r = radar_param_by_name(argv[arg + 1]);
    if (r == nullptr) {
      usage(progname);
      return 127;
    }
    int32_t value;
    if (!radar_value(argv[arg + 2], &value))
      errx(127, "%s: value out of range (%d to %d)", argv[arg + 2], (int)INT32_MIN,
           (int)INT32_MAX);
    radarset(&dev, r->number, value);
  } else {
    usage(progname);
    return 127;
  }

  radar_closedev(&dev);
  return 0;
}
