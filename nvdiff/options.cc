/*
 * Parses nvdiff's command line into Options. --help and --version count only as the first
 * argument; after that getopt fills one ImageRequest shared by both inputs, and -o values are
 * collected separately. Checks that need every option read (operand count, -q with -j, standard
 * input given twice) run after the loop. Returns -1 to go on, otherwise the exit status to use.
 */
#include "options.h"

#include <err.h>
#include <string.h>
#include <unistd.h>

#include "compare.h"
#include "exit_status.h"
#include "name_text.h"
#include "stdout_check.h"
#include "version.h"

#ifdef __GLIBC__
// The leading + makes glibc's getopt stop at the first operand instead of moving later options
// ahead of it, as other systems' getopt already does.
#define OPTSTRING "+e:hjo:qrx:"
#else
#define OPTSTRING "e:hjo:qrx:"
#endif

namespace {

// What goes to standard output alone (--help, --version): its status.
int printed(void) {
  // A failed write or flush of standard output turns the help or version text into the trouble
  // status instead of success.
  if (!stdout_flushed())
    err(NVDIFF_STATUS_TROUBLE, "stdout");
  return NVDIFF_STATUS_SAME;
}

int usage_error(const char *argv0) {
  usage(stderr, argv0);
  return NVDIFF_STATUS_TROUBLE;
}

// The checks made once every option is read; nullptr when all hold.
const char *problem_of(int operands, const Options &o, bool json,
                       bool quiet) {
  if (operands != 2)
    return "two images are needed";
  if (json && quiet)
    return "-q and -j: one or the other";
  if (strcmp(o.operands[0], IMAGE_STDIN_OPERAND) == 0 &&
      strcmp(o.operands[1], IMAGE_STDIN_OPERAND) == 0)
    return "standard input (-) can be one of the two only";
  // An offset without -r is for an input found raw by its first bytes; the
  // load says so of a text dump.
  return nullptr;
}

}  // namespace

void usage(FILE *f, const char *argv0) {
  fprintf(f,
          "Usage: %s [-q | -j] [-r] [-e big|little] [-o offset [-o offset]] "
          "[-x path]... a b\n",
          argv0);
}

int options_parse(int argc, char **argv, Options *o) {
  const char *argv0 = argv[0];
  if (argc >= 2 && strcmp(argv[1], "--help") == 0) {
    usage(stdout, argv0);
    return printed();
  }
  if (argc >= 2 && strcmp(argv[1], "--version") == 0) {
    version_print("nvdiff");
    return printed();
  }
  *o = Options();
  ImageRequest req = {IMAGE_DUMP, ORDER_DETECT, false, 0};
  FileOffset offsets[OFFSETS_MAX];
  int offsets_given = 0;
  bool json = false, quiet = false;
  int ch;
  while ((ch = getopt(argc, argv, OPTSTRING)) != -1) {
    switch (ch) {
      case 'e':
      case 'o':
        // Checked before image_option, so a third -o is refused with its own message rather than
        // overwriting an offset.
        if (ch == 'o' && offsets_given == OFFSETS_MAX) {
          warnx("-o: at most two offsets, A's and B's");
          return usage_error(argv0);
        }
        if (const char *problem = image_option((char)ch, optarg, &req)) {
          warnx("%s: %s", name_text(optarg).s, problem);
          return usage_error(argv0);
        }
        if (ch == 'e')
          o->order = optarg;
        else
          offsets[offsets_given++] = req.offset;
        break;
      case 'h':
        usage(stdout, argv0);
        return printed();
      case 'j':
        json = true;
        break;
      case 'q':
        quiet = true;
        break;
      case 'r':
        req.form = IMAGE_RAW;
        break;
      case 'x':
        if (o->excluded == EXCLUDE_MAX) {
          warnx("-x: at most %d paths", EXCLUDE_MAX);
          return usage_error(argv0);
        }
        if (const char *problem = pattern_problem(optarg)) {
          warnx("-x %s: %s", name_text(optarg).s, problem);
          return usage_error(argv0);
        }
        o->exclude[o->excluded++] = optarg;
        break;
      default:
        return usage_error(argv0);
    }
  }
  for (int i = 0; i < 2; i++) {
    o->req[i] = req;
    if (offsets_given > 0)
      o->req[i].offset = offsets[offsets_given == 2 ? i : 0];
    o->operands[i] = optind + i < argc ? argv[optind + i] : nullptr;
  }
  // problem_of checks the operand count first, so a missing operand left as nullptr is never
  // compared.
  if (const char *problem = problem_of(argc - optind, *o, json, quiet)) {
    warnx("%s", problem);
    return usage_error(argv0);
  }
  o->out = quiet ? OUT_QUIET : json ? OUT_JSON : OUT_TEXT;
  return -1;
}
