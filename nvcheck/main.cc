// nvcheck: says which layout each EEPROM image holds, whether it is intact,
// and which decoder prints it.
#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "image_input.h"
#include "name_text.h"
#include "nvcheck.h"
#include "stdout_check.h"
#include "version.h"

// BSD getopt stops at the first argument that is not an option; so does
// glibc's when the option string starts with "+".
#ifdef __GLIBC__
#define OPTSTRING "+hjqrt:"
#else
#define OPTSTRING "hjqrt:"
#endif

namespace {

// One image at a time; one fixed array, no heap.
EepromImage image;

void usage(FILE *f, const char *argv0) {
  fprintf(f, "Usage: %s [-q | -j] [-r] [-t dual|v4k|template] file ...\n",
          argv0);
}

// Loads and checks one input; its exit status.
int check_one(const char *operand, ImageForm form, ImageLayout as,
              CheckOutput out) {
  memset(&image, 0, sizeof image);
  DumpLoadResult r = load_image(operand, form, &image);
  if (r.status != DUMP_LOADED) {
    errno = r.error;
    warn("%s", name_text(image_input_name(operand)).s);
    return CHECK_TROUBLE;
  }
  return nvcheck_report(operand, &image, as, out);
}

}  // namespace

int main(int argc, char **argv) {
  const char *argv0 = argv[0];
  int status = CHECK_INTACT;
  if (argc >= 2 && strcmp(argv[1], "--help") == 0) {
    usage(stdout, argv0);
  } else if (argc >= 2 && strcmp(argv[1], "--version") == 0) {
    version_print("nvcheck");
  } else {
    CheckOutput out = OUTPUT_TEXT;
    ImageForm form = IMAGE_DUMP;
    ImageLayout as = LAYOUT_UNKNOWN;
    bool help = false;
    int ch;
    while ((ch = getopt(argc, argv, OPTSTRING)) != -1) {
      switch (ch) {
        case 'h':
          help = true;
          break;
        case 'j':
          out = OUTPUT_JSON;
          break;
        case 'q':
          out = OUTPUT_QUIET;
          break;
        case 'r':
          form = IMAGE_RAW;
          break;
        case 't': {
          const LayoutInfo *l = layout_by_key(optarg);
          if (l == nullptr) {
            warnx("%s: no such layout (dual, v4k or template)", name_text(optarg).s);
            usage(stderr, argv0);
            return CHECK_TROUBLE;
          }
          as = l->layout;
          break;
        }
        default:
          usage(stderr, argv0);
          return CHECK_TROUBLE;
      }
    }
    argc -= optind;
    argv += optind;
    if (help) {
      usage(stdout, argv0);
    } else if (argc == 0) {
      usage(stderr, argv0);
      return CHECK_TROUBLE;
    } else {
      // Trouble wins over an image that is not intact.
      for (int i = 0; i < argc; i++) {
        int s = check_one(argv[i], form, as, out);
        if (s > status)
          status = s;
      }
    }
  }
  if (!stdout_flushed()) {
    warn("stdout");
    return CHECK_TROUBLE;
  }
  return status;
}
