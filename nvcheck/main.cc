// nvcheck: says which layout each EEPROM image holds, whether it is intact,
// and which decoder prints it; in a raw flash copy, where the images are.
#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "exit_status.h"
#include "image_input.h"
#include "name_text.h"
#include "nvcheck.h"
#include "stdout_check.h"
#include "version.h"

// BSD getopt stops at the first argument that is not an option; so does
// glibc's when the option string starts with "+".
#ifdef __GLIBC__
#define OPTSTRING "+e:hjo:qrt:W:"
#else
#define OPTSTRING "e:hjo:qrt:W:"
#endif

namespace {

void usage(FILE *f, const char *argv0) {
  fprintf(f,
          "Usage: %s [-q | -j] [-r] [-e big|little] [-o offset] "
          "[-t dual|v4k|template] [-W error|warning|note] file ...\n",
          argv0);
}

// Checks the input named by operand; its exit status.
int check_one(const char *operand, const CheckOptions &o) {
  FILE *f = image_input_open(operand);
  if (f == nullptr) {
    int e = errno;
    warn("%s", name_text(operand).s);
    nvcheck_print_error(operand, strerror(e), o.out);
    return NVCHECK_STATUS_TROUBLE;
  }
  int status = nvcheck_stream(f, operand, o);
  image_input_close(f);
  return status;
}

}  // namespace

int main(int argc, char **argv) {
  const char *argv0 = argv[0];
  int status = NVCHECK_STATUS_INTACT;
  if (argc >= 2 && strcmp(argv[1], "--help") == 0) {
    usage(stdout, argv0);
  } else if (argc >= 2 && strcmp(argv[1], "--version") == 0) {
    version_print("nvcheck");
  } else {
    CheckOptions o = {OUTPUT_TEXT, {IMAGE_DUMP, ORDER_DETECT, false, 0}, LAYOUT_UNKNOWN};
    bool help = false;
    int ch;
    while ((ch = getopt(argc, argv, OPTSTRING)) != -1) {
      switch (ch) {
        case 'e':
        case 'o':
          if (const char *problem = image_option((char)ch, optarg, &o.req)) {
            warnx("%s: %s", name_text(optarg).s, problem);
            usage(stderr, argv0);
            return NVCHECK_STATUS_TROUBLE;
          }
          break;
        case 'h':
          help = true;
          break;
        case 'j':
          o.out = OUTPUT_JSON;
          break;
        case 'q':
          o.out = OUTPUT_QUIET;
          break;
        case 'r':
          o.req.form = IMAGE_RAW;
          break;
        case 't': {
          const LayoutInfo *l = layout_by_key(optarg);
          if (l == nullptr) {
            warnx("%s: no such layout (dual, v4k or template)", name_text(optarg).s);
            usage(stderr, argv0);
            return NVCHECK_STATUS_TROUBLE;
          }
          o.as = l->layout;
          break;
        }
        case 'W': {
          Severity level;
          if (!severity_by_name(optarg, &level)) {
            warnx("%s: no such level (error, warning or note)", name_text(optarg).s);
            usage(stderr, argv0);
            return NVCHECK_STATUS_TROUBLE;
          }
          nvcheck_fail_on(level);
          break;
        }
        default:
          usage(stderr, argv0);
          return NVCHECK_STATUS_TROUBLE;
      }
    }
    argc -= optind;
    argv += optind;
    int stdin_operands = 0;
    for (int i = 0; i < argc; i++)
      stdin_operands += strcmp(argv[i], IMAGE_STDIN_OPERAND) == 0;
    if (help) {
      usage(stdout, argv0);
    } else if (argc == 0) {
      usage(stderr, argv0);
      return NVCHECK_STATUS_TROUBLE;
    } else if (stdin_operands > 1) {
      warnx("-: standard input named more than once");
      usage(stderr, argv0);
      return NVCHECK_STATUS_TROUBLE;
    } else {
      // Trouble wins over an image that is not intact.
      for (int i = 0; i < argc; i++) {
        int s = check_one(argv[i], o);
        if (s == NVCHECK_OFFSET_ON_DUMP) {
          // An offset is for a raw image: said of the first text dump, as
          // of a command line nvcheck cannot use.
          warnx("-o: an offset is for a raw image (-r)");
          usage(stderr, argv0);
          return NVCHECK_STATUS_TROUBLE;
        }
        if (s > status)
          status = s;
      }
      // -W: a finding at its level fails an otherwise intact run.
      if (status == NVCHECK_STATUS_INTACT && nvcheck_findings_failed())
        status = NVCHECK_STATUS_NOT_INTACT;
    }
  }
  if (!stdout_flushed()) {
    warn("stdout");
    return NVCHECK_STATUS_TROUBLE;
  }
  return status;
}
