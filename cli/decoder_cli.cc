#include "decoder_cli.h"

#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "dump_load.h"
#include "exit_status.h"
#include "field_writer.h"
#include "image_check.h"
#include "name_text.h"
#include "stdout_check.h"
#include "version.h"

namespace {

// The words of a dump line, as the usage text's "data bytes" leave unsaid.
const char kHelpWords[] =
    "  Each value is one 16-bit word, as nvfetch writes them: 0000: 0102 0304 ...\n"
    "  A listing of single bytes (0000: 01 02 03 04 ...) decodes to garbage.\n"
    "  Options: -j JSON, -p one line per field (path, text, JSON), -r raw image,\n"
    "  -e big|little byte order, -o offset in a raw image; a dump file of - is\n"
    "  standard input.\n";

// The image lives for the whole run; one fixed array, no heap. The window a
// raw input is read through.
EepromImage image;
RawWindow window;

// One line on standard error when the image plainly holds another layout
// than the decoder's own, or its fields read right only in the other byte
// order, saying why and what to use; shown is the input's name as the
// warnings show it.
void warn_misfit(ImageLayout mine, const char *shown, const ImageCheck &c) {
  const char *other_order = order_name(!c.big_endian);
  ImageLayout other;
  if (const char *why = image_other_layout(&c, mine, &other)) {
    const LayoutInfo *l = layout_info(other);
    warnx("%s: %s: a %s image? try %s", shown, why, l->title, l->decoder);
  } else if (c.layout != mine && c.other_order != LAYOUT_UNKNOWN) {
    const LayoutInfo *l = layout_info(c.other_order);
    warnx("%s: its Length is a %s image's read %s-endian: try %s -e %s",
          shown, l->title, other_order, l->decoder, other_order);
  }
  if (c.misc_disagrees && c.layout == mine)
    warnx("%s: eepMisc bit 0 says %s-endian; read %s-endian, as its Length "
          "says", shown, other_order, order_name(c.big_endian));
}

// Loads the dump named in opts into img: STATUS_OK, or after reporting a
// failure its status (STATUS_USAGE for an offset in a text dump).
int load(const DecoderOptions &opts, ImageLayout mine, EepromImage *img) {
  const char *name = opts.dump;
  FILE *f = image_input_open(opts.dump);
  if (f == nullptr) {
    warn("fopen");
    return STATUS_FAILED;
  }
  // A raw input whose start is not of the decoder's layout: the first image
  // of it further on, if any.
  ImageLoad l = load_image_found(f, name, opts.req, mine, &window, img);
  image_input_close(f);
  if (image_load_warn(l, name, opts.req))
    return l.offset_on_dump ? STATUS_USAGE : STATUS_FAILED;
  // The name as each warning below shows it, escaped once.
  const NameText shown = name_text(name);
  const char *title = layout_info(mine)->title;
  if (l.dump_as_raw)
    warnx("%s: this is a text dump: drop -r", shown.s);
  if (l.searched) {
    warnx("%s: no %s image at its start; decoding the one at 0x%llx "
          "(-o 0x%llx)",
          shown.s, title, l.offset, l.offset);
  } else if (l.other_layout != LAYOUT_UNKNOWN) {
    // Only another layout's image further on: not this decoder's to print.
    const LayoutInfo *other = layout_info(l.other_layout);
    warnx("%s: no %s image in %llu bytes; a %s image at 0x%llx: try %s%s "
          "-o 0x%llx",
          shown.s, title, l.search_end,
          other->title, l.other_offset, other->decoder,
          opts.req.form == IMAGE_RAW ? " -r" : "", l.other_offset);
    return STATUS_FAILED;
  } else if (l.longer && !opts.req.has_offset) {
    warn_raw_longer(name);
  }
  warn_misfit(mine, shown.s, l.check);
  return STATUS_OK;
}

}  // namespace

void usage(const char *argv0) {
  // One call: each printf of a constant line would become a puts or a
  // putchar, two more imports in every decoder.
  printf("Usage: %s <eeprom dump file>\n"
         "\n"
         "  The eeprom dump file is a text hexdump of an EEPROM.\n"
         "  The lines must be formatted as follows:\n"
         "  0xAAAA: 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD\n"
         "  where each line must have exactly eight data bytes.\n",
         argv0);
}

DecoderOptions decoder_options(int argc, char **argv) {
  static const char kLetters[] = "hjpr";  // the options without a value
  DecoderOptions opts = {};
  opts.action = DECODER_NO_DUMP;
  opts.req = {IMAGE_DUMP, ORDER_LITTLE, false, 0};
  bool order_given = false;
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
      break;
    }
    // Anything but a dash and the option letters is the dump: "-", and a
    // name that merely starts with a dash. The letters
    // that take a value (e, o) end the letters: the rest, or the next
    // argument, is the value.
    if (arg[0] != '-' || arg[1] == '\0') {
      opts.action = DECODER_DECODE;
      opts.dump = arg;
      break;
    }
    // The letters seen, one bit each ("hjpr"), taken only when the
    // argument is all options.
    unsigned letters = 0;
    const char *p = arg + 1;
    for (;; p++) {
      unsigned bit = 0;
      for (unsigned k = 0; k < sizeof kLetters - 1; k++)
        if (*p == kLetters[k])
          bit = 1u << k;
      if (bit == 0)
        break;
      letters |= bit;
    }
    char last = *p;
    if (last != '\0' && last != 'e' && last != 'o') {
      opts.action = DECODER_DECODE;
      opts.dump = arg;
      break;
    }
    if (letters & 1u) {
      opts.action = DECODER_HELP;
      return opts;
    }
    opts.json = opts.json || (letters & 2u);
    opts.paths = opts.paths || (letters & 4u);
    if (letters & 8u)
      opts.req.form = IMAGE_RAW;
    if (last == '\0')
      continue;
    const char *value = p + 1;
    if (*value == '\0') {
      if (i + 1 >= argc) {
        opts.action = DECODER_BAD;
        opts.bad = last == 'e' ? "-e: a byte order is needed (big or little)"
                               : "-o: an offset is needed";
        return opts;
      }
      value = argv[++i];
    }
    order_given = order_given || last == 'e';
    if (const char *problem = image_option(last, value, &opts.req)) {
      opts.action = DECODER_BAD;
      opts.bad = problem;
      opts.bad_value = value;
      return opts;
    }
  }
  // A raw image's order is found from its Length unless forced; a dump's is
  // little-endian unless forced.
  opts.req.order_dump_only = !order_given;
  return opts;
}

void decoder_print(const EepromImage *img, const DecoderSection *sections) {
  for (const DecoderSection *s = sections; s->print != nullptr; s++) {
    if (s->key != nullptr)
      field_open(s->text, s->key, '{');
    else
      field_text(s->text);
    s->print(img, s->rec);
    if (s->key != nullptr)
      field_close(s->after);
    else
      field_text(s->after);
  }
}

int decoder_main(int argc, char **argv, const DecoderSpec &spec) {
  // Each message leaves in one write, whole, even when two decoders share
  // one standard error (nvdiff runs two at once).
  static char err_buf[1024];
  setvbuf(stderr, err_buf, _IOLBF, sizeof err_buf);
  DecoderOptions opts = decoder_options(argc, argv);
  int status = STATUS_OK;
  switch (opts.action) {
    case DECODER_DECODE:
      status = load(opts, spec.layout, &image);
      if (status == STATUS_USAGE)
        usage(argv[0]);
      if (status != STATUS_OK)
        break;
      field_set_json(opts.json);
      if (opts.paths)
        field_set_paths(true);
      field_begin(opts.dump, layout_info(spec.layout)->key);
      decoder_print(&image, spec.sections);
      field_end();
      break;
    case DECODER_HELP:
      usage(argv[0]);
      fputs(kHelpWords, stdout);
      break;
    case DECODER_VERSION:
      version_print(layout_info(spec.layout)->decoder);
      break;
    case DECODER_BAD:
      if (opts.bad_value != nullptr)
        warnx("%s: %s", name_text(opts.bad_value).s, opts.bad);
      else
        warnx("%s", opts.bad);
      usage(argv[0]);
      status = STATUS_USAGE;
      break;
    case DECODER_NO_DUMP:
      usage(argv[0]);
      status = STATUS_USAGE;
      break;
  }
  if (!stdout_flushed())
    err(STATUS_FAILED, "stdout");
  return status;
}
