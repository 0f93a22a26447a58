// nvplot: draws a dual-band or v4k image's calibration as one SVG picture
// (target powers against the band-edge limits, the power detector curves
// of every pier), with the findings of nvcheck's rules marked where they
// are.
#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "exit_status.h"
#include "image_input.h"
#include "load.h"
#include "name_text.h"
#include "plot.h"
#include "stdout_check.h"
#include "version.h"

#ifdef __GLIBC__
#define OPTSTRING "+e:ho:r"
#else
#define OPTSTRING "e:ho:r"
#endif

namespace {

void usage(FILE *f, const char *argv0) {
  fprintf(f, "Usage: %s [-r] [-e big|little] [-o offset] file\n", argv0);
}

// One image at a time; one fixed array, no heap.
EepromImage image;

}  // namespace

int main(int argc, char **argv) {
  const char *argv0 = argv[0];
  if (argc >= 2 && strcmp(argv[1], "--help") == 0) {
    usage(stdout, argv0);
  } else if (argc >= 2 && strcmp(argv[1], "--version") == 0) {
    version_print("nvplot");
  } else {
    ImageRequest req = {IMAGE_DUMP, ORDER_DETECT, false, 0};
    bool help = false;
    int ch;
    while ((ch = getopt(argc, argv, OPTSTRING)) != -1) {
      switch (ch) {
        case 'e':
        case 'o':
          if (const char *problem = image_option((char)ch, optarg, &req)) {
            warnx("%s: %s", name_text(optarg).s, problem);
            usage(stderr, argv0);
            return NVPLOT_STATUS_TROUBLE;
          }
          break;
        case 'h':
          help = true;
          break;
        case 'r':
          req.form = IMAGE_RAW;
          break;
        default:
          usage(stderr, argv0);
          return NVPLOT_STATUS_TROUBLE;
      }
    }
    argc -= optind;
    argv += optind;
    if (help) {
      usage(stdout, argv0);
    } else if (argc != 1) {
      if (argc > 1)
        warnx("one file at a time");
      usage(stderr, argv0);
      return NVPLOT_STATUS_TROUBLE;
    } else {
      FILE *f = image_input_open(argv[0]);
      if (f == nullptr) {
        warn("%s", name_text(argv[0]).s);
        return NVPLOT_STATUS_TROUBLE;
      }
      PlotSource src;
      const char *why = plot_load(f, argv[0], req, &image, &src);
      image_input_close(f);
      if (why != nullptr) {
        if (*why != '\0')
          warnx("%s: %s", name_text(argv[0]).s, why);
        return NVPLOT_STATUS_TROUBLE;
      }
      plot_image(&image, &src, argv0);
    }
  }
  if (!stdout_flushed()) {
    warn("stdout");
    return NVPLOT_STATUS_TROUBLE;
  }
  return NVPLOT_STATUS_DRAWN;
}
