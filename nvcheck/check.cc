// nvcheck's work on one input: load, identify, search, report.
#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "dump_scan.h"
#include "exit_status.h"
#include "image_input.h"
#include "name_text.h"
#include "nvcheck.h"

namespace {

// One image at a time; one fixed array, no heap.
EepromImage image;
DumpLoadStats stats;

// Whether the raw bytes at the start of an input read as a line of the
// text dump format.
bool looks_like_dump(const uint8_t *bytes, size_t n) {
  char line[DUMP_LINE_BUF];
  size_t i = 0;
  for (; i < n && i + 1 < sizeof line && bytes[i] != '\n'; i++)
    line[i] = bytes[i] == '\0' ? ' ' : (char)bytes[i];
  line[i] = '\0';
  uint32_t index, values[DUMP_LINE_VALUES];
  return dump_scan_line(line, &index, values) == 1 + DUMP_LINE_VALUES;
}

// The verdict on a dump that holds no image to identify, or nullptr.
const char *dump_problem(const ImageCheck *c) {
  if (stats.dump_lines == 0 && stats.binary)
    return "not a text dump: try -r";
  if (stats.dump_lines > 0 && !stats.wide && !c->blank)
    return "a listing of bytes, not of 16-bit words (every value is below "
           "0x100): the dump format gives one 16-bit word per value";
  return nullptr;
}

// The search through a raw input: each image found is reported.
struct Search {
  const char *file;
  const CheckOptions *o;
  unsigned found;
  int status;
  bool skip_start;  // the image at the start is reported already
};

bool report_found(const FoundImage *f, void *ctx) {
  Search *s = static_cast<Search *>(ctx);
  if (f->offset == 0 && s->skip_start)
    return true;
  if (s->o->as != LAYOUT_UNKNOWN && f->layout != s->o->as)
    return true;
  ImageLoad l;
  if (!load_found_image(f, s->o->req.order, &image, &l))
    return true;
  CheckedImage ci = {};
  ci.file = s->file;
  ci.img = &image;
  ci.c = &l.check;
  ci.as = s->o->as;
  ci.raw = true;
  ci.located = true;
  ci.offset = f->offset;
  ci.has_header = f->has_header;
  ci.header_offset = f->header_offset;
  ci.erased_after = l.erased_after;
  nvcheck_print(&ci, s->o->out);
  s->found++;
  if (!nvcheck_passes(&ci))
    s->status = NVCHECK_STATUS_NOT_INTACT;
  return true;
}

}  // namespace

int nvcheck_stream(FILE *f, const char *operand, const CheckOptions &o) {
  const char *name = operand;
  memset(&stats, 0, sizeof stats);
  ImageLoad l = load_image_stream(f, name, o.req, &image, &stats);
  int status = NVCHECK_STATUS_INTACT;
  if (const char *trouble = image_load_trouble(l, name, o.req)) {
    nvcheck_print_error(operand, trouble, o.out);
    status = NVCHECK_STATUS_TROUBLE;
  } else {
    CheckedImage ci = {};
    ci.file = operand;
    ci.img = &image;
    ci.c = &l.check;
    ci.as = o.as;
    ci.raw = o.req.form == IMAGE_RAW;
    ci.located = o.req.has_offset;
    ci.offset = l.offset;
    ci.erased_after = l.erased_after;
    if (!ci.raw) {
      ci.stats = &stats;
      ci.problem = dump_problem(&l.check);
    } else if (looks_like_dump(l.raw, l.raw_bytes)) {
      ci.problem = "this is a text dump: drop -r";
    }
    bool search = ci.raw && !o.req.has_offset && ci.problem == nullptr &&
                  (l.longer || !layout_known(l.check.layout));
    if (!search) {
      nvcheck_print(&ci, o.out);
      status = nvcheck_passes(&ci) ? NVCHECK_STATUS_INTACT : NVCHECK_STATUS_NOT_INTACT;
    } else {
      // The start's own verdict first when it holds a damaged image, which
      // the search (intact images only) would not find.
      Search s = {operand, &o, 0, NVCHECK_STATUS_INTACT, false};
      if (layout_known(l.check.layout) && !nvcheck_passes(&ci) &&
          (o.as == LAYOUT_UNKNOWN || l.check.layout == o.as)) {
        ci.located = true;
        nvcheck_print(&ci, o.out);
        s.found++;
        s.status = NVCHECK_STATUS_NOT_INTACT;
        s.skip_start = true;
      }
      SearchResult r = raw_window_search(report_found, &s);
      if (r.error != 0) {
        errno = r.error;
        warn("%s", name_text(name).s);
        status = NVCHECK_STATUS_TROUBLE;
      } else if (s.found == 0) {
        nvcheck_print(&ci, o.out);  // what the start holds
        nvcheck_print_search(operand, 0, r, o.out);
        status = NVCHECK_STATUS_NOT_INTACT;
      } else {
        nvcheck_print_search(operand, s.found, r, o.out);
        status = s.status;
      }
    }
  }
  return status;
}

