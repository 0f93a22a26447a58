// nvdiff: what differs between two calibration images of one layout, field
// by field, each field named by its path in the decoders' JSON output.
#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "compare.h"
#include "dump_load.h"
#include "dump_scan.h"
#include "exit_status.h"
#include "image_input.h"
#include "json_doc.h"
#include "line_reader.h"
#include "name_text.h"
#include "options.h"
#include "run.h"
#include "stdout_check.h"

namespace {

// One image at a time, to identify it; one fixed array, no heap. The window
// a raw input is read through.
EepromImage image;
RawWindow window;

// One side: its operand, where the decoder reads it, and what it holds.
struct Input {
  const char *operand;
  int fd;             // the temporary copy the decoder reads, or -1: operand
  ImageRequest req;   // how it is read
  bool raw;           // read as a raw image
  ImageLayout layout;
  bool big_endian;    // its fields' order
  FileOffset offset;  // a raw image's start in its file
};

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

// Loads and identifies the input as nvcheck does, each input's byte order
// found from its Length unless -e forces one; a raw file without -o whose
// start holds no image: the first image the search finds. An input whose
// start is not text is read as a raw image; a dump whose first line names
// a layout is not read further. False after a warning.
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

// A decoder's standard output, read a line at a time.
LineReader readers[2];

SourceResult next_from(void *ctx, char **line) {
  LineReader *r = static_cast<LineReader *>(ctx);
  switch (next_line(r, line)) {
    case LINE_TEXT:
      return SOURCE_LINE;
    case LINE_NONE:
      return r->error != 0 ? SOURCE_BAD : SOURCE_END;
    default:
      return SOURCE_BAD;
  }
}

size_t peek_from(void *ctx, const char **bytes) {
  LineReader *r = static_cast<LineReader *>(ctx);
  if (r->pos == r->len)
    line_reader_fill(r);
  *bytes = r->buf + r->pos;
  return r->len - r->pos;
}

void skip_from(void *ctx, size_t n) { static_cast<LineReader *>(ctx)->pos += n; }

// Reads what is left of a decoder's output, so that it ends as it would.
void drain(int fd) {
  char buf[4096];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0 || (n < 0 && errno != EINTR))
      return;
  }
}

// The JSON Lines output, one document a line.
JsonDoc doc;

// A difference's value, as JSON: a field's as the decoder's JSON writes it;
// an entry's mark null when not in use, otherwise the mark as a string.
void json_value(const char *key, const FieldLine *f, const char *mark,
                DiffKind kind) {
  if (kind == DIFF_VALUE)
    json_doc_json(&doc, key, f->json);
  else if (strcmp(mark, MARK_UNUSED) == 0)
    json_doc_null(&doc, key);
  else
    json_doc_string(&doc, key, mark);
}

void report(const Difference *d, void *ctx) {
  Output out = *static_cast<const Output *>(ctx);
  if (out == OUT_QUIET)
    return;
  if (out == OUT_TEXT) {
    // "PATH: A -> B", or "PATH: MARK in A, MARK in B".
    bool value = d->kind == DIFF_VALUE;
    fputs(d->path, stdout);
    fputs(": ", stdout);
    fputs(value ? d->a->text : d->mark_a, stdout);
    fputs(value ? " -> " : " in A, ", stdout);
    fputs(value ? d->b->text : d->mark_b, stdout);
    fputs(value ? "\n" : " in B\n", stdout);
    return;
  }
  json_doc_begin(&doc, stdout);
  json_doc_string(&doc, "path", d->path);
  json_value("a", d->a, d->mark_a, d->kind);
  json_value("b", d->b, d->mark_b, d->kind);
  json_doc_end(&doc);
}

// Starts the layout's decoder on each input, in the input's byte order.
// The number started; fds and pids hold theirs.
int start_decoders(const char *path, const char *decoder, const Input in[2],
                   pid_t pids[2], int fds[2]) {
  for (int i = 0; i < 2; i++) {
    char offset[24];
    snprintf(offset, sizeof offset, "0x%llx", in[i].offset);
    const char *args[12];
    int n = 0;
    args[n++] = decoder;
    args[n++] = "-p";
    if (in[i].raw) {
      args[n++] = "-r";
      args[n++] = "-o";
      args[n++] = offset;
    }
    args[n++] = "-e";
    args[n++] = order_name(in[i].big_endian);
    args[n++] = "--";
    args[n++] = in[i].fd >= 0 ? IMAGE_STDIN_OPERAND : in[i].operand;
    args[n] = nullptr;
    pids[i] = decoder_start(path, const_cast<char *const *>(args), in[i].fd,
                            &fds[i]);
    if (pids[i] < 0)
      return i;
  }
  return 2;
}

// Runs the layout's decoder on both inputs and compares their fields.
int compare(const char *self, const Input in[2], const Options &o) {
  const char *decoder = layout_info(in[0].layout)->decoder;
  pid_t pids[2];
  int fds[2];
  char path[PATH_MAX];
  if (!decoder_path(path, self, decoder))
    return NVDIFF_STATUS_TROUBLE;
  int started = start_decoders(path, decoder, in, pids, fds);
  CompareResult r = {0, 0, nullptr, 0};
  bool matched[EXCLUDE_MAX] = {};
  if (started == 2) {
    for (int i = 0; i < 2; i++) {
      FILE *f = fdopen(fds[i], "r");
      if (f == nullptr)
        err(NVDIFF_STATUS_TROUBLE, "fdopen");
      line_reader_start(&readers[i], f, nullptr, 0);
    }
    Output out = o.out;
    CompareSpec spec = {{next_from, &readers[0], peek_from, skip_from},
                        {next_from, &readers[1], peek_from, skip_from},
                        o.exclude, o.excluded, matched, report, &out};
    r = compare_streams(spec);
  }
  bool ran = started == 2;
  for (int i = 0; i < started; i++) {
    drain(fds[i]);
    close(fds[i]);
    if (!decoder_wait(pids[i], decoder))
      ran = false;
  }
  if (!ran)
    return NVDIFF_STATUS_TROUBLE;
  if (r.trouble != nullptr) {
    warnx("%s output: %s (line %lu)", decoder, r.trouble, r.line);
    return NVDIFF_STATUS_TROUBLE;
  }
  for (size_t i = 0; i < o.excluded; i++)
    if (!matched[i])
      warnx("-x %s: no field of the %s layout", name_text(o.exclude[i]).s,
            layout_info(in[0].layout)->title);
  if (o.out == OUT_JSON) {
    json_doc_begin(&doc, stdout);
    json_doc_uint(&doc, "differ", r.differ);
    json_doc_uint(&doc, "fields", r.fields);
    json_doc_end(&doc);
  } else if (o.out == OUT_TEXT && r.differ > 0) {
    printf("%lu of %lu fields differ\n", r.differ, r.fields);
  }
  return r.differ > 0 ? NVDIFF_STATUS_DIFFER : NVDIFF_STATUS_SAME;
}

// Reads both inputs, identifies them and compares them.
int run(const char *self, const Options &o) {
  if (inputs_one_stream(o.operands[0], o.operands[1])) {
    warnx("%s and %s are one pipe, which only one can read: give each its "
          "own input",
          name_text(o.operands[0]).s, name_text(o.operands[1]).s);
    return NVDIFF_STATUS_TROUBLE;
  }
  Input in[2] = {};
  for (int i = 0; i < 2; i++) {
    in[i].operand = o.operands[i];
    in[i].req = o.req[i];
    if (!input_file(o.operands[i], &in[i].fd))
      return NVDIFF_STATUS_TROUBLE;
  }
  bool ok = identify(&in[0]);
  ok = identify(&in[1]) && ok;
  if (!ok)
    return NVDIFF_STATUS_TROUBLE;
  if (in[0].layout != in[1].layout) {
    warnx("%s holds a %s image, %s a %s image: nothing to compare",
          name_text(in[0].operand).s, layout_info(in[0].layout)->title,
          name_text(in[1].operand).s, layout_info(in[1].layout)->title);
    return NVDIFF_STATUS_TROUBLE;
  }
  return compare(self, in, o);
}

}  // namespace

int main(int argc, char **argv) {
  Options o;
  int status = options_parse(argc, argv, &o);
  if (status >= 0)
    return status;
  status = run(argv[0], o);
  if (!stdout_flushed())
    err(NVDIFF_STATUS_TROUBLE, "stdout");
  return status;
}
