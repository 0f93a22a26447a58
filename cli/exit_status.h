// The exit statuses of every program, frozen: scripts and the pages rely on
// them, so none changes even where it is not the usual one. Where each comes
// from: the decoders (nvdual, nvsolo, nvtmpl) and dfstune end with 127 for a
// command line they cannot use (dfstune also when it cannot open the
// device), nvfetch with 255 (also for a -t file it cannot open); every
// program but ifmon ends with 1 for any other failure, standard output that
// cannot be written included; ifmon's failures are those of sysexits(3).
#ifndef WLANDIAG_CLI_EXIT_STATUS_H_
#define WLANDIAG_CLI_EXIT_STATUS_H_

#include <sysexits.h>

enum ExitStatus {
  STATUS_OK = 0,
  STATUS_FAILED = 1,          // a failure, reported on standard error
  STATUS_USAGE = 127,         // decoders and dfstune: a command line they cannot use
  DFSTUNE_STATUS_NO_DEVICE = 127,  // dfstune: the socket or the device cannot be opened
  NVFETCH_STATUS_USAGE = 255, // nvfetch: a command line it cannot use
  IFMON_STATUS_OSERR = EX_OSERR,  // ifmon: the routing socket cannot be opened or read
  IFMON_STATUS_STDOUT = EX_IOERR, // ifmon: standard output cannot be written
};

#endif  // WLANDIAG_CLI_EXIT_STATUS_H_
