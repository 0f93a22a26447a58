#include "load.h"

#include <err.h>
#include <errno.h>
#include <string.h>

#include "name_text.h"

namespace {

// The window a raw input is read through: large, kept off the stack.
RawWindow window;

bool drawable(ImageLayout l) { return l == LAYOUT_DUAL || l == LAYOUT_V4K; }

// The search's catch: the first dual-band or v4k image after the start.
struct Catch {
  OrderChoice order;
  EepromImage *img;
  ImageLoad load;
  FileOffset offset;
  bool found;
};

bool take_first(const FoundImage *f, void *ctx) {
  Catch *c = static_cast<Catch *>(ctx);
  if (f->offset == 0 || !drawable(f->layout))
    return true;
  if (!load_found_image(f, c->order, c->img, &c->load))
    return true;
  c->offset = f->offset;
  c->found = true;
  return false;
}

// Why an image of layout l, as identified, has nothing to draw (nvcheck's
// words for it), or nullptr.
const char *refusal(const ImageCheck &c) {
  switch (c.layout) {
    case LAYOUT_DUAL:
    case LAYOUT_V4K:
      return nullptr;
    case LAYOUT_TEMPLATE:
      return "a template image: its layout describes no curves or targets to draw";
    case LAYOUT_BLANK:
      return "a blank image (erased or never written): nothing to draw";
    default:
      return "no dual-band or v4k image: its Length is no layout's size";
  }
}

}  // namespace

const char *plot_load(FILE *f, const char *operand, const ImageRequest &req,
                      EepromImage *img, PlotSource *src) {
  memset(src, 0, sizeof *src);
  src->file = operand;
  ImageLoad l = load_image_stream(f, operand, req, &window, img);
  src->raw = l.read_raw;
  // (An offset asked for in a text dump is trouble, said there.)
  if (image_load_trouble(l, operand, req) != nullptr)
    return "";
  // A text dump given as raw, in nvcheck's words.
  if (l.dump_as_raw)
    return "this is a text dump: drop -r";
  src->located = req.has_offset;
  src->offset = l.offset;
  src->check = l.check;
  // A raw input whose start is no image to draw is searched (an image at
  // the start is drawn even when the input goes on: no image lies inside it).
  if (src->raw && !req.has_offset && !drawable(l.check.layout)) {
    Catch c = {l.order, img, {}, 0, false};
    SearchResult r = raw_window_search(&window, take_first, &c);
    if (r.error != 0) {
      errno = r.error;
      warn("%s", name_text(operand).s);
      return "";
    }
    if (!c.found)
      return l.check.layout == LAYOUT_TEMPLATE
                 ? refusal(l.check)
                 : "no dual-band or v4k image in it (nvcheck -r names what it holds)";
    src->located = src->searched = true;
    src->offset = c.offset;
    src->check = c.load.check;
    warnx("%s: no dual-band or v4k image at its start; drawing the one at "
          "0x%llx (-o 0x%llx)",
          name_text(operand).s, c.offset, c.offset);
  }
  return refusal(src->check);
}
