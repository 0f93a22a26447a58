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
#include "image_input.h"
#include "json_out.h"
#include "line_reader.h"
#include "name_text.h"
#include "run.h"
#include "stdout_check.h"
#include "version.h"

#ifdef __GLIBC__
#define OPTSTRING "+e:hjo:qrx:"
#else
#define OPTSTRING "e:hjo:qrx:"
#endif

namespace {

// The most -x options.
enum { EXCLUDE_MAX = 32 };

void usage(FILE *f, const char *argv0) {
  fprintf(f,
          "Usage: %s [-q | -j] [-r] [-e big|little] [-o offset] [-x path]... "
          "a b\n",
          argv0);
}

// One image at a time, to identify it; one fixed array, no heap. The window
// a raw input is read through.
EepromImage image;
RawWindow window;

// One side: its operand, the file the decoder reads, and what it holds.
struct Input {
  const char *operand;
  const char *file;
  bool raw;           // read as a raw image
  ImageLayout layout;
  FileOffset offset;  // a raw image's start in its file
};

// How the inputs are read: as -r, -e and -o ask, and as a raw image when
// a dump is asked for but the input does not start as text.
struct Requests {
  ImageRequest asked;
  ImageRequest raw;
};

// Whether the file's first bytes hold one that no text dump holds (a
// control byte other than a tab or a line end, or one from 0x7f up): a raw
// image's Length, Version or MAC.
bool starts_binary(const char *file) {
  FILE *f = fopen(file, "rb");
  if (f == nullptr)
    return false;  // the load says why
  unsigned char b[64];
  size_t n = fread(b, 1, sizeof b, f);
  fclose(f);
  for (size_t i = 0; i < n; i++)
    if ((b[i] < 0x20 && b[i] != '\t' && b[i] != '\n' && b[i] != '\r') ||
        b[i] >= 0x7f)
      return true;
  return false;
}

// Loads and identifies the input as nvcheck does; a raw file without -o
// whose start holds no image: the first image the search finds. An input
// asked for as a dump whose start is not text is read as a raw image. False
// after a warning.
bool identify(Input *in, const Requests &reqs) {
  const char *name = in->operand;
  FILE *f = image_input_open(in->file);
  if (f == nullptr) {
    warn("%s", name_text(name).s);
    return false;
  }
  const ImageRequest &req =
      reqs.asked.form == IMAGE_DUMP && starts_binary(in->file) ? reqs.raw
                                                                : reqs.asked;
  ImageLoad l = load_image_found(f, name, req, LAYOUT_UNKNOWN, &window, &image);
  in->raw = req.form == IMAGE_RAW;
  bool ok = false;
  if (image_load_trouble(l, name, req) == nullptr) {
    in->layout = l.check.layout;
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

// Reads what is left of a decoder's output, so that it ends as it would.
void drain(int fd) {
  char buf[4096];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0 || (n < 0 && errno != EINTR))
      return;
  }
}

enum Output { OUT_TEXT, OUT_JSON, OUT_QUIET };

void report(const Difference *d, void *ctx) {
  Output out = *static_cast<const Output *>(ctx);
  if (out == OUT_QUIET)
    return;
  if (out == OUT_TEXT) {
    if (d->kind == DIFF_VALUE)
      printf("%s: %s -> %s\n", d->path, d->a->text, d->b->text);
    else
      printf("%s: %s in A, %s in B\n", d->path, d->mark_a, d->mark_b);
    return;
  }
  fputs("{\"path\":", stdout);
  json_write_string(stdout, d->path);
  if (d->kind == DIFF_VALUE) {
    printf(",\"a\":%s,\"b\":%s}\n", d->a->json, d->b->json);
    return;
  }
  // An entry not in use is null; otherwise what the side holds, a string.
  const char *a = d->mark_a, *b = d->mark_b;
  bool a_unused = strcmp(a, MARK_UNUSED) == 0;
  bool b_unused = strcmp(b, MARK_UNUSED) == 0;
  printf(",\"a\":%s%s%s,\"b\":%s%s%s}\n", a_unused ? "" : "\"",
         a_unused ? "null" : a, a_unused ? "" : "\"", b_unused ? "" : "\"",
         b_unused ? "null" : b, b_unused ? "" : "\"");
}

// Runs the layout's decoder on both inputs and compares their fields.
int compare(const char *self, Input in[2], const char *order, const char *const *exclude, size_t excluded,
            Output out) {
  const char *decoder = layout_info(in[0].layout)->decoder;
  pid_t pids[2];
  int fds[2];
  int started = 0;
  char path[PATH_MAX];
  if (!decoder_path(path, self, decoder))
    return NVDIFF_STATUS_TROUBLE;
  for (int i = 0; i < 2; i++) {
    char offset[24];
    snprintf(offset, sizeof offset, "0x%llx", in[i].offset);
    const char *args[10];
    int n = 0;
    args[n++] = decoder;
    args[n++] = "-p";
    if (in[i].raw) {
      args[n++] = "-r";
      args[n++] = "-o";
      args[n++] = offset;
    }
    if (order != nullptr) {
      args[n++] = "-e";
      args[n++] = order;
    }
    args[n++] = "--";
    args[n++] = in[i].file;
    args[n] = nullptr;
    pids[i] = decoder_start(path, const_cast<char *const *>(args), &fds[i]);
    if (pids[i] < 0)
      break;
    started++;
  }
  CompareResult r = {0, 0, nullptr, 0};
  if (started == 2) {
    for (int i = 0; i < 2; i++) {
      FILE *f = fdopen(fds[i], "r");
      if (f == nullptr)
        err(NVDIFF_STATUS_TROUBLE, "fdopen");
      line_reader_start(&readers[i], f, nullptr, 0);
    }
    Output o = out;
    CompareSpec spec = {{next_from, &readers[0]}, {next_from, &readers[1]},
                        exclude, excluded, report, &o};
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
  if (out == OUT_JSON)
    printf("{\"differ\":%lu,\"fields\":%lu}\n", r.differ, r.fields);
  else if (out == OUT_TEXT && r.differ > 0)
    printf("%lu of %lu fields differ\n", r.differ, r.fields);
  return r.differ > 0 ? NVDIFF_STATUS_DIFFER : NVDIFF_STATUS_SAME;
}

}  // namespace

int main(int argc, char **argv) {
  const char *argv0 = argv[0];
  if (argc >= 2 && strcmp(argv[1], "--help") == 0) {
    usage(stdout, argv0);
    return stdout_flushed() ? NVDIFF_STATUS_SAME : NVDIFF_STATUS_TROUBLE;
  }
  if (argc >= 2 && strcmp(argv[1], "--version") == 0) {
    version_print("nvdiff");
    return stdout_flushed() ? NVDIFF_STATUS_SAME : NVDIFF_STATUS_TROUBLE;
  }
  ImageRequest req = {IMAGE_DUMP, ORDER_DETECT, false, 0};
  const char *order = nullptr;  // -e's value, passed on to the decoders
  const char *exclude[EXCLUDE_MAX];
  size_t excluded = 0;
  bool json = false, quiet = false;
  int ch;
  while ((ch = getopt(argc, argv, OPTSTRING)) != -1) {
    switch (ch) {
      case 'e':
      case 'o':
        if (const char *problem = image_option((char)ch, optarg, &req)) {
          warnx("%s: %s", name_text(optarg).s, problem);
          usage(stderr, argv0);
          return NVDIFF_STATUS_TROUBLE;
        }
        if (ch == 'e')
          order = optarg;
        break;
      case 'h':
        usage(stdout, argv0);
        return stdout_flushed() ? NVDIFF_STATUS_SAME : NVDIFF_STATUS_TROUBLE;
      case 'j':
        json = true;
        break;
      case 'q':
        quiet = true;
        break;
      case 'r':
        req.form = IMAGE_RAW;
        break;
      case 'x':
        if (excluded == EXCLUDE_MAX) {
          warnx("-x: at most %d paths", EXCLUDE_MAX);
          usage(stderr, argv0);
          return NVDIFF_STATUS_TROUBLE;
        }
        exclude[excluded++] = optarg;
        break;
      default:
        usage(stderr, argv0);
        return NVDIFF_STATUS_TROUBLE;
    }
  }
  argc -= optind;
  argv += optind;
  const char *problem = argc != 2       ? "two images are needed"
                        : json && quiet ? "-q and -j: one or the other"
                                        : image_request_problem(req);
  if (problem == nullptr && strcmp(argv[0], IMAGE_STDIN_OPERAND) == 0 &&
      strcmp(argv[1], IMAGE_STDIN_OPERAND) == 0)
    problem = "standard input (-) can be one of the two only";
  if (problem != nullptr) {
    warnx("%s", problem);
    usage(stderr, argv0);
    return NVDIFF_STATUS_TROUBLE;
  }
  Requests reqs = {req, req};
  reqs.raw.form = IMAGE_RAW;
  if (order == nullptr) {
    reqs.asked.order = req.form == IMAGE_RAW ? ORDER_DETECT : ORDER_LITTLE;
    reqs.raw.order = ORDER_DETECT;
  }

  Input in[2] = {};
  for (int i = 0; i < 2; i++) {
    in[i].operand = argv[i];
    if ((in[i].file = input_file(argv[i])) == nullptr)
      return NVDIFF_STATUS_TROUBLE;
  }
  bool ok = identify(&in[0], reqs);
  ok = identify(&in[1], reqs) && ok;
  if (!ok)
    return NVDIFF_STATUS_TROUBLE;
  if (in[0].layout != in[1].layout) {
    warnx("%s holds a %s image, %s a %s image: nothing to compare",
          name_text(in[0].operand).s,
          layout_info(in[0].layout)->title,
          name_text(in[1].operand).s,
          layout_info(in[1].layout)->title);
    return NVDIFF_STATUS_TROUBLE;
  }
  Output out = quiet ? OUT_QUIET : json ? OUT_JSON : OUT_TEXT;
  int status = compare(argv0, in, order, exclude, excluded, out);
  if (!stdout_flushed())
    err(NVDIFF_STATUS_TROUBLE, "stdout");
  return status;
}
