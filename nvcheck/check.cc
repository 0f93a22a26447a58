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
  const char *file;
  const CheckOptions *o;
  OrderChoice order;  // the order the input is read in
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
  CheckedImage ci = {};
  ci.file = s->file;
  ci.img = &image;
  ci.as = s->o->as;
  ci.raw = true;
  ci.raw_asked = s->o->req.form == IMAGE_RAW;
  ci.offset = f->offset;
  ci.has_header = f->has_header;
  ci.header_offset = f->header_offset;
  ImageLoad l;
  static char cut[160];
  if (f->kind == FOUND_CUT) {
    // Nothing to load: said of the input, at its offset.
    snprintf(cut, sizeof cut,
             "a %s image's header at 0x%llx runs past the end of the input "
             "(%zu of %zu bytes)",
             layout_info(f->layout)->title, f->offset, f->avail,
             layout_stored_bytes(f->layout));
    memset(&l, 0, sizeof l);
    ci.c = &l.check;
    ci.problem = cut;
  } else {
    if (!load_found_image(f, s->order, &image, &l))
      return true;
    ci.c = &l.check;
    ci.located = true;
    ci.erased_after = l.erased_after;
  }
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
  ImageLoad l = load_image_stream(f, name, o.req, &window, &image, &stats);
  int status = NVCHECK_STATUS_INTACT;
  if (l.offset_on_dump)
    return NVCHECK_OFFSET_ON_DUMP;
  if (const char *trouble = image_load_trouble(l, name, o.req)) {
    nvcheck_print_error(operand, trouble, o.out);
    status = NVCHECK_STATUS_TROUBLE;
  } else {
    CheckedImage ci = {};
    ci.file = operand;
    ci.img = &image;
    ci.c = &l.check;
    ci.as = o.as;
    ci.raw = l.read_raw;
    ci.raw_asked = o.req.form == IMAGE_RAW;
    ci.located = o.req.has_offset;
    ci.offset = l.offset;
    ci.has_header = l.has_header;
    ci.header_offset = l.header_offset;
    ci.erased_after = l.erased_after;
    if (!ci.raw) {
      ci.stats = &stats;
      ci.problem = dump_problem(&l.check);
    } else if (l.dump_as_raw) {
      ci.problem = "this is a text dump: drop -r";
    }
    bool search = ci.raw && !o.req.has_offset && ci.problem == nullptr &&
                  (l.longer || !layout_known(l.check.layout));
    if (!search) {
      nvcheck_print(&ci, o.out);
      status = nvcheck_passes(&ci) ? NVCHECK_STATUS_INTACT : NVCHECK_STATUS_NOT_INTACT;
    } else {
      // The start's own verdict first when it holds a damaged image (also
      // one the search would not report: cut short, or not where images
      // are kept); the search then passes over the start.
      Search s = {operand, &o, l.order, 0, NVCHECK_STATUS_INTACT, false};
      if (layout_known(l.check.layout) && !nvcheck_passes(&ci) &&
          (o.as == LAYOUT_UNKNOWN || l.check.layout == o.as)) {
        ci.located = true;
        nvcheck_print(&ci, o.out);
        s.found++;
        s.status = NVCHECK_STATUS_NOT_INTACT;
        s.skip_start = true;
      }
      SearchResult r = raw_window_search(&window, report_found, &s);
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
