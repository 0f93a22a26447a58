#include "usage.h"

#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "dump_load.h"
#include "exit_status.h"
#include "image_check.h"
#include "version.h"

// The words of a dump line, as the usage text's "data bytes" leave unsaid.
static const char kHelpWords[] =
    "  The eight values are 16-bit words, as nvfetch writes them: 0000: 0102 0304 ...\n";

void usage(const char *argv0) {
  printf("Usage: %s <eeprom dump file>\n", argv0);
  printf("\n");
  printf("  The eeprom dump file is a text hexdump of an EEPROM.\n");
  printf("  The lines must be formatted as follows:\n");
  printf("  0xAAAA: 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD\n");
  printf("  where each line must have exactly eight data bytes.\n");
}

namespace {

// The decoders' one-letter options, each a flag.
const char kOptionLetters[] = "hr";

// Whether arg is "-" followed by option letters only.
bool is_option_cluster(const char *arg) {
  if (arg[0] != '-' || arg[1] == '\0')
    return false;
  for (const char *p = arg + 1; *p != '\0'; p++)
    if (strchr(kOptionLetters, *p) == nullptr)
      return false;
  return true;
}

}  // namespace

DecoderOptions decoder_options(int argc, char **argv) {
  DecoderOptions opts = {DECODER_NO_DUMP, nullptr, IMAGE_DUMP};
  int i = 1;
  for (; i < argc; i++) {
    const char *arg = argv[i];
    if (strcmp(arg, "--") == 0) {
      i++;
      break;
    }
    if (strcmp(arg, "--help") == 0) {
      opts.action = DECODER_HELP;
      return opts;
    }
    if (strcmp(arg, "--version") == 0) {
      opts.action = DECODER_VERSION;
      return opts;
    }
    if (!is_option_cluster(arg))
      break;
    for (const char *p = arg + 1; *p != '\0'; p++) {
      switch (*p) {
        case 'h':
          opts.action = DECODER_HELP;
          return opts;
        case 'r':
          opts.form = IMAGE_RAW;
          break;
      }
    }
  }
  if (i < argc) {
    opts.action = DECODER_DECODE;
    opts.dump = argv[i];
  }
  return opts;
}

// Loads the dump named in opts into img; false after reporting a failure.
static bool load(const DecoderOptions &opts, EepromImage *img) {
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
      warn("%s", image_input_name(opts.dump));
      return false;
  }
  return false;
}

// One line on standard error when the image plainly holds another layout
// than the decoder's own, saying why and naming the decoder to use.
static void warn_other_layout(const char *program, const char *name,
                              const EepromImage *img) {
  const LayoutInfo *mine = layout_by_decoder(program);
  if (mine == nullptr)
    return;
  const LayoutInfo *other = layout_info(image_other_layout(img, mine->layout));
  if (other->decoder == nullptr)
    return;
  if (mine->stored_bytes == 0) {
    warnx("%s: the %s checksum holds: a %s image? try %s", name, other->title,
          other->title, other->decoder);
  } else if (!image_checksum(img, mine->stored_bytes).holds) {
    warnx("%s: the %s checksum does not hold and the %s one does: "
          "a %s image? try %s",
          name, mine->title, other->title, other->title, other->decoder);
  } else {
    // Both hold, over the same words: the Length is the other layout's.
    warnx("%s: Length %u is a %s image's and the %s checksum holds: "
          "a %s image? try %s",
          name, image_checksum(img, mine->stored_bytes).length, other->title,
          other->title, other->title, other->decoder);
  }
}

DecoderStart decoder_start(int argc, char **argv, const char *program,
                           EepromImage *img) {
  DecoderStart start = {decoder_options(argc, argv), false, STATUS_OK};
  switch (start.opts.action) {
    case DECODER_DECODE:
      start.loaded = load(start.opts, img);
      if (!start.loaded)
        start.status = STATUS_FAILED;
      else
        warn_other_layout(program, image_input_name(start.opts.dump), img);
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
