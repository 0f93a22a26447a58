// The exit statuses of every program, frozen: scripts and the pages rely on
// them, so none changes even where it is not the usual one.
//
//   program     status  when
//   nvdual,       0     the listing was printed; --help, --version
//   nvsolo,       1     the dump cannot be opened or read; standard output
//   nvtmpl              cannot be written
//               127     a command line they cannot use
//   nvfetch       0     the read (and the dump, with -d) done; --help,
//                       --version
//                 1     any other failure, standard output included
//               255     a command line it cannot use, or a -t file it cannot
//                       open
//   dfstune       0     done; --help, --version
//                 1     a get or set request fails, a file to restore cannot
//                       be read, standard output cannot be written
//               127     a command line, a value or a file to restore it
//                       refuses; the socket or the device cannot be opened
//   nvcheck       0     every image intact; --help, --version
//                 1     some image not intact
//                 2     trouble: a command line it cannot use, an input that
//                       cannot be read, standard output; wins over 1
//   ifmon         0     --help, --version; the route messages' writer
//                       closed its end
//                71     the routing socket cannot be opened or read
//                74     standard output cannot be written
//
//   nvdiff        0     no field differs (after -x); --help, --version
//                 1     some field differs
//                 2     trouble: a command line it cannot use, an input that
//                       cannot be read, two layouts, a decoder that fails
//
//   nvplot        0     the picture was written; --help, --version
//                 2     trouble: a command line it cannot use, an input that
//                       cannot be read, an image it cannot draw (none, a
//                       blank or template image), standard output
//
// nvcheck's and nvdiff's three are those of cmp(1) and diff(1).
#ifndef WLANDIAG_CLI_EXIT_STATUS_H_
#define WLANDIAG_CLI_EXIT_STATUS_H_

#include <sysexits.h>

enum ExitStatus {
  STATUS_OK = 0,
  STATUS_FAILED = 1,          // a failure, reported on standard error
  STATUS_USAGE = 127,         // decoders and dfstune: a command line they cannot use
  DFSTUNE_STATUS_NO_DEVICE = 127,  // dfstune: the socket or the device cannot be opened
  NVFETCH_STATUS_USAGE = 255, // nvfetch: a command line it cannot use
  NVCHECK_STATUS_INTACT = 0,      // nvcheck: every image intact
  NVCHECK_STATUS_NOT_INTACT = 1,  // nvcheck: some image blank, unknown or
                                  // damaged, or none found
  NVCHECK_STATUS_TROUBLE = 2,     // nvcheck: usage, or an input that could
                                  // not be read
  NVDIFF_STATUS_SAME = 0,         // nvdiff: no field differs
  NVDIFF_STATUS_DIFFER = 1,       // nvdiff: some field differs
  NVDIFF_STATUS_TROUBLE = 2,      // nvdiff: usage, an input, two layouts
  NVPLOT_STATUS_DRAWN = 0,        // nvplot: the picture written
  NVPLOT_STATUS_TROUBLE = 2,      // nvplot: usage, an input, nothing to draw
  IFMON_STATUS_OSERR = EX_OSERR,  // ifmon: the routing socket cannot be opened or read
  IFMON_STATUS_STDOUT = EX_IOERR, // ifmon: standard output cannot be written
};

#endif  // WLANDIAG_CLI_EXIT_STATUS_H_
