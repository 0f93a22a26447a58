#include "usage.h"

#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "dump_load.h"
#include "exit_status.h"
#include "image_check.h"
#include "name_text.h"
#include "version.h"

namespace {

// The words of a dump line, as the usage text's "data bytes" leave unsaid.
const char kHelpWords[] =
    "  The eight values are 16-bit words, as nvfetch writes them: 0000: 0102 0304 ...\n"
    "  Options: -j JSON, -r raw image; a dump file of - is standard input.\n";

// Loads the dump named in opts into img; false after reporting a failure.
bool load(const DecoderOptions &opts, EepromImage *img) {
  DumpLoadResult r = load_image(opts.dump, opts.form, img);
  switch (r.status) {
    case DUMP_LOADED:
      return true;
    case DUMP_OPEN_FAILED:
      errno = r.error;
      warn("fopen");
      return false;
    case DUMP_READ_FAILED:
      errno = r.error;
      warn("%s", name_text(image_input_name(opts.dump)).s);
      return false;
  }
  return false;
}

// One line on standard error when the image plainly holds another layout
// than the decoder's own, saying why and naming the decoder to use.
void warn_other_layout(ImageLayout layout, const char *name,
                       const EepromImage *img) {
  ImageLayout other;
  if (const char *why = image_other_layout(img, layout, &other)) {
    const LayoutInfo *l = layout_info(other);
    warnx("%s: %s: a %s image? try %s", name_text(name).s, why, l->title, l->decoder);
  }
}

}  // namespace

void usage(const char *argv0) {
  printf("Usage: %s <eeprom dump file>\n", argv0);
  printf("\n");
  printf("  The eeprom dump file is a text hexdump of an EEPROM.\n");
  printf("  The lines must be formatted as follows:\n");
  printf("  0xAAAA: 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD\n");
  printf("  where each line must have exactly eight data bytes.\n");
}

DecoderOptions decoder_options(int argc, char **argv) {
  DecoderOptions opts = {DECODER_NO_DUMP, nullptr, IMAGE_DUMP, false};
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    if (strcmp(arg, "--help") == 0) {
      opts.action = DECODER_HELP;
      return opts;
    }
    if (strcmp(arg, "--version") == 0) {
      opts.action = DECODER_VERSION;
      return opts;
    }
    if (strcmp(arg, "--") == 0) {
      if (++i < argc) {
        opts.action = DECODER_DECODE;
        opts.dump = argv[i];
      }
      return opts;
    }
    // Anything but a dash and the option letters is the dump: "-", and a
    // name that merely starts with a dash, as it always was.
    if (arg[0] != '-' || arg[1] == '\0' || arg[1 + strspn(arg + 1, "hjr")] != '\0') {
      opts.action = DECODER_DECODE;
      opts.dump = arg;
      return opts;
    }
    if (strchr(arg, 'h') != nullptr) {
      opts.action = DECODER_HELP;
      return opts;
    }
    if (strchr(arg, 'r') != nullptr)  // the letters are j and r alone
      opts.form = IMAGE_RAW;
    if (strchr(arg, 'j') != nullptr)
      opts.json = true;
  }
  return opts;
}

DecoderStart decoder_start(int argc, char **argv, const char *program,
                           ImageLayout layout, EepromImage *img) {
  DecoderStart start = {decoder_options(argc, argv), false, STATUS_OK};
  switch (start.opts.action) {
    case DECODER_DECODE:
      start.loaded = load(start.opts, img);
      if (!start.loaded)
        start.status = STATUS_FAILED;
      else
        warn_other_layout(layout, image_input_name(start.opts.dump), img);
      break;
    case DECODER_HELP:
      usage(argv[0]);
      fputs(kHelpWords, stdout);
      break;
    case DECODER_VERSION:
      version_print(program);
      break;
    case DECODER_NO_DUMP:
      usage(argv[0]);
      start.status = STATUS_USAGE;
      break;
  }
  return start;
}
