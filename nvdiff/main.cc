// nvdiff: what differs between two calibration images of one layout, field
// by field, each field named by its path in the decoders' JSON output.
#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "compare.h"
#include "exit_status.h"
#include "identify.h"
#include "image_input.h"
#include "json_doc.h"
#include "line_reader.h"
#include "name_text.h"
#include "options.h"
#include "run.h"
#include "stdout_check.h"

namespace {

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
    const char *piece[] = {d->path, ": ", value ? d->a->text : d->mark_a,
                           value ? " -> " : " in A, ",
                           value ? d->b->text : d->mark_b,
                           value ? "\n" : " in B\n"};
    // Built, then written at once: a write a piece costs more than the line.
    // (Its pieces come from a line of each side: it always fits.)
    static char line[2 * LINE_MAX_CHARS + 16];
    size_t n = 0;
    for (const char *s : piece) {
      size_t len = strlen(s);
      if (len > sizeof line - n) {
        fwrite(line, 1, n, stdout);
        fwrite(s, 1, len, stdout);
        n = 0;
        continue;
      }
      memcpy(line + n, s, len);
      n += len;
    }
    fwrite(line, 1, n, stdout);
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
