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

// One image at a time; one fixed array, no heap. The window a raw input is
// read through.
EepromImage image;
DumpLoadStats stats;
RawWindow window;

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
  const CheckedImage *start;  // the input's start: its file and options
  OrderChoice order;  // the order the input is read in
  unsigned found;
  int status;
  bool skip_start;  // the image at the start is reported already
};

// Prints the image's verdict and counts it in the search s.
void count(Search *s, const CheckedImage *ci) {
  s->found++;
  if (!nvcheck_print(ci))
    s->status = NVCHECK_STATUS_NOT_INTACT;
}

bool report_found(const FoundImage *f, void *ctx) {
  Search *s = static_cast<Search *>(ctx);
  const CheckOptions *o = s->start->o;
  if ((f->offset == 0 && s->skip_start) ||
      (o->as != LAYOUT_UNKNOWN && f->layout != o->as))
    return true;
  CheckedImage ci = {};
  static char cut[160];
  if (f->kind == FOUND_CUT) {
    // Nothing to load: said of the input, at its offset (within the first
    // 32 MiB, where the search stops).
    snprintf(cut, sizeof cut,
             "a %s image's header at 0x%x runs past the end of the input "
             "(%u of %u bytes)",
             layout_info(f->layout)->title, (unsigned)f->offset,
             (unsigned)f->avail, (unsigned)layout_stored_bytes(f->layout));
    ci.l.offset = f->offset;
    ci.problem = cut;
  } else {
    if (!load_found_image(f, s->order, &image, &ci.l))
      return true;
    ci.located = true;
  }
  ci.l.read_raw = true;
  ci.l.has_header = f->has_header;
  ci.l.header_offset = f->header_offset;
  ci.file = s->start->file;
  ci.img = &image;
  ci.o = o;
  count(s, &ci);
  return true;
}

}  // namespace

int nvcheck_stream(FILE *f, const char *operand, const CheckOptions &o) {
  memset(&stats, 0, sizeof stats);
  CheckedImage ci = {load_image_stream(f, operand, o.req, &window, &image, &stats),
                     operand, &image, &o, o.req.has_offset, nullptr, nullptr};
  const ImageLoad &l = ci.l;
  if (l.offset_on_dump)
    return NVCHECK_OFFSET_ON_DUMP;
  if (const char *trouble = image_load_trouble(l, operand, o.req)) {
    nvcheck_print_error(operand, trouble, o.out);
    return NVCHECK_STATUS_TROUBLE;
  }
  if (!l.read_raw) {
    ci.stats = &stats;
    ci.problem = dump_problem(&l.check);
  } else if (l.dump_as_raw) {
    ci.problem = "this is a text dump: drop -r";
  }
  bool search = l.read_raw && !o.req.has_offset && ci.problem == nullptr &&
                (l.longer || !layout_known(l.check.layout));
  if (!search)
    return nvcheck_print(&ci) ? NVCHECK_STATUS_INTACT : NVCHECK_STATUS_NOT_INTACT;
  // The start's own verdict first when it holds a damaged image (also
  // one the search would not report: cut short, or not where images
  // are kept); the search then passes over the start.
  Search s = {&ci, l.order, 0, NVCHECK_STATUS_INTACT, false};
  if (layout_known(l.check.layout) && !nvcheck_passes(&ci) &&
      (o.as == LAYOUT_UNKNOWN || l.check.layout == o.as)) {
    ci.located = true;
    count(&s, &ci);
    s.skip_start = true;
  }
  SearchResult r = raw_window_search(&window, report_found, &s);
  if (r.error != 0) {
    errno = r.error;
    warn("%s", name_text(operand).s);
    return NVCHECK_STATUS_TROUBLE;
  }
  if (s.found == 0) {
    nvcheck_print(&ci);  // what the start holds
    s.status = NVCHECK_STATUS_NOT_INTACT;
  }
  nvcheck_print_search(operand, s.found, r, o.out);
  return s.status;
}
