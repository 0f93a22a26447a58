#include "identify.h"

#include <err.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "dump_load.h"
#include "dump_scan.h"
#include "name_text.h"

namespace {

// One image at a time, to identify it; one fixed array, no heap. The window
// a raw input is read through.
EepromImage image;
RawWindow window;

// The first bytes of an input, read before its load.
struct Start {
  uint8_t b[INPUT_START_BYTES];
  size_t n;
};

Start read_start(FILE *f) {
  Start s;
  s.n = fread(s.b, 1, sizeof s.b, f);
  rewind(f);
  return s;
}

// A dump's layout and byte order from its first line alone, index 0 and
// eight words, when they name a layout a decoder prints (Length, or a
// template's header): the decoder reads the rest, and says what is wrong
// with it. False when they do not; the whole dump is then loaded.
bool identify_by_first_line(const Start &s, Input *in) {
  const uint8_t *nl = static_cast<const uint8_t *>(memchr(s.b, '\n', s.n));
  if (nl == nullptr || nl - s.b >= DUMP_LINE_BUF)
    return false;
  char line[DUMP_LINE_BUF];
  memcpy(line, s.b, (size_t)(nl - s.b));
  line[nl - s.b] = '\0';
  uint32_t index, values[DUMP_LINE_VALUES];
  if (dump_scan_line(line, &index, values) != 1 + DUMP_LINE_VALUES ||
      index != 0)
    return false;
  if (values[0] > 0xffff)
    return false;
  // Byte 0 and byte 1: the low and high halves of word 0.
  uint8_t b0 = (uint8_t)values[0], b1 = (uint8_t)(values[0] >> 8);
  OrderChoice order = in->req.order;
  for (int i = 0; i < 2; i++) {
    bool big = i == 1;
    if (order == (big ? ORDER_LITTLE : ORDER_BIG))
      continue;
    ImageLayout layout = layout_by_length(b0, b1, big);
    if (layout != LAYOUT_UNKNOWN) {
      in->layout = layout;
      in->big_endian = big;
      return true;
    }
  }
  // A template image's fields are little-endian unless forced.
  if (!template_header_bytes(b0, b1))
    return false;
  in->layout = LAYOUT_TEMPLATE;
  in->big_endian = order == ORDER_BIG;
  return true;
}

// The open stream of the input, from its start: the operand's file, or a
// second descriptor on the temporary copy.
FILE *open_input(const Input &in) {
  if (in.fd < 0)
    return image_input_open(in.operand);
  int fd = dup(in.fd);
  FILE *f = fd >= 0 && lseek(fd, 0, SEEK_SET) == 0 ? fdopen(fd, "rb") : nullptr;
  if (f == nullptr && fd >= 0)
    close(fd);
  return f;
}

}  // namespace

bool identify(Input *in) {
  const char *name = in->operand;
  FILE *f = open_input(*in);
  if (f == nullptr) {
    warn("%s", name_text(name).s);
    return false;
  }
  Start start = read_start(f);
  if (in->req.form == IMAGE_DUMP && !in->req.has_offset &&
      !input_starts_raw(start.b, start.n) && identify_by_first_line(start, in)) {
    image_input_close(f);
    return true;
  }
  ImageLoad l =
      load_image_found(f, name, in->req, LAYOUT_UNKNOWN, &window, &image);
  in->raw = l.read_raw;
  bool ok = false;
  if (image_load_trouble(l, name, in->req) == nullptr) {
    in->layout = l.check.layout;
    in->big_endian = l.check.big_endian;
    in->offset = l.offset;
    if (l.searched)
      warnx("%s: no image at its start; comparing the %s image at 0x%llx "
            "(-o 0x%llx)",
            name_text(name).s, layout_info(in->layout)->title, in->offset,
            in->offset);
    ok = layout_known(in->layout);
    if (!ok)
      warnx("%s: %s", name_text(name).s,
            in->layout == LAYOUT_BLANK ? "a blank image, nothing to compare"
            : l.dump_as_raw ? "this is a text dump: drop -r"
                : "no image of a known layout");
  }
  image_input_close(f);
  return ok;
}
