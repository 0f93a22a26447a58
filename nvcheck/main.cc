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

// A command line nvcheck cannot use: "NAME: PROBLEM" when a name is given
// (an option's value, an operand), then the usage; the exit status.
int usage_error(const char *argv0, const char *name, const char *problem) {
  if (name != nullptr)
    warnx("%s: %s", name_text(name).s, problem);
  usage(stderr, argv0);
  return NVCHECK_STATUS_TROUBLE;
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
  const char *first = argc >= 2 ? argv[1] : "";
  if (strcmp(first, "--help") == 0) {
    usage(stdout, argv0);
  } else if (strcmp(first, "--version") == 0) {
    version_print("nvcheck");
  } else {
    CheckOptions o = {OUTPUT_TEXT, {IMAGE_DUMP, ORDER_DETECT, false, 0}, LAYOUT_UNKNOWN};
    bool help = false;
    int ch;
    while ((ch = getopt(argc, argv, OPTSTRING)) != -1) {
      const char *problem = nullptr;
      switch (ch) {
        case 'e':
        case 'o':
          problem = image_option((char)ch, optarg, &o.req);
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
          if (l == nullptr)
            problem = "no such layout (dual, v4k or template)";
          else
            o.as = l->layout;
          break;
        }
        case 'W': {
          Severity level;
          if (!severity_by_name(optarg, &level))
            problem = "no such level (error, warning or note)";
          else
            nvcheck_fail_on(level);
          break;
        }
        default:
          return usage_error(argv0, nullptr, nullptr);
      }
      if (problem != nullptr)
        return usage_error(argv0, optarg, problem);
    }
    argc -= optind;
    argv += optind;
    int stdin_operands = 0;
    for (int i = 0; i < argc; i++)
      stdin_operands += strcmp(argv[i], IMAGE_STDIN_OPERAND) == 0;
    if (help) {
      usage(stdout, argv0);
    } else if (argc == 0) {
      return usage_error(argv0, nullptr, nullptr);
    } else if (stdin_operands > 1) {
      return usage_error(argv0, IMAGE_STDIN_OPERAND,
                         "standard input named more than once");
    } else {
      // Trouble wins over an image that is not intact.
      for (int i = 0; i < argc; i++) {
        int s = check_one(argv[i], o);
        // An offset is for a raw image: said of the first text dump, as
        // of a command line nvcheck cannot use.
        if (s == NVCHECK_OFFSET_ON_DUMP)
          return usage_error(argv0, "-o", "an offset is for a raw image (-r)");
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
