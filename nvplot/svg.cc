/*
 * Writes the SVG picture as printf text on standard output, through one file-wide switch, measure.
 * While it points at a Bounds, the drawing calls write nothing; mark_line and mark_dot only widen
 * that box with their values. When it is null, the same calls write elements whose pixels come
 * from axis_px in hundredths and whose values are printed as decimals of q. A document is
 * svg_begin, then panels (panel_begin, their marks, panel_end), then svg_end.
 */
#include "svg.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "xml_text.h"

namespace {

// The look of every class, in one place.
const char kStyle[] =
    "text{font:11px sans-serif;fill:#222}.h1{font-size:15px;font-weight:bold}"
    ".h2{font-size:13px;font-weight:bold}.s{font-size:9px}.error{fill:#c00}"
    ".warning{fill:#b60}.note{fill:#36c}.frame{fill:none;stroke:#444}.grid{stroke:#ddd}"
    "polyline{fill:none;stroke-width:1.5}.lo,.hi,.c0{stroke:#15b}.hi,.g1{stroke-dasharray:5,3}"
    ".mid{stroke:#bce;stroke-width:.8}.c1{stroke:#d62}.c2{stroke:#393}"
    ".g2{stroke-dasharray:2,2}.g3{stroke-dasharray:8,2,2,2}.k0{stroke:#2a2}.k1{stroke:#a3a}"
    "text.k0,circle.k0,.tg{fill:#2a2}text.k1,circle.k1{fill:#a3a}.dot,.tb,.t0{fill:#15b}"
    ".tf{fill:#9ab}.tr{fill:#e00}.t1{fill:#d62}.t2{fill:#393}"
    ".ring{fill:none;stroke:#e00;stroke-width:2}.rule{fill:#e00;font-size:9px}";

// Indexed by SvgAnchor, so its order must match the enum: start, middle, end.
const char *const kAnchors[] = {"start", "middle", "end"};

// Set by svg_measure and read by every writer below; null means drawing for real.
Bounds *measure;

// The first point after any is false sets all four edges to itself. For example, (5180, 17) then
// (5240, 15) gives x 5180..5240 and y 15..17.
void widen(int x, int y) {
  Bounds &b = *measure;
  if (!b.any || x < b.x0)
    b.x0 = x;
  if (!b.any || x > b.x1)
    b.x1 = x;
  if (!b.any || y < b.y0)
    b.y0 = y;
  if (!b.any || y > b.y1)
    b.y1 = y;
  b.any = true;
}

// The formatted text, escaped.
__attribute__((format(printf, 1, 0))) void put_escaped(const char *fmt,
                                                      va_list ap) {
  char buf[512];
  // The text is formatted first and escaped afterwards, so markup characters inside arguments are
  // escaped too; anything past 511 bytes is cut off.
  vsnprintf(buf, sizeof buf, fmt, ap);
  xml_write_text(stdout, buf);
}

// A point's pixels in hundredths, "X.XX,Y.YY", after sep.
// (Every pixel drawn lies inside the page: none is negative.)
void put_pixels(const char *sep, int px, int py) {
  // For example, px 12345 prints "123.45", and %02d keeps 5 hundredths as "05".
  printf("%s%d.%02d,%d.%02d", sep, px / 100, px % 100, py / 100, py % 100);
}

// A point's values, "X,Y", after sep.
void put_values(const char *sep, int x, int y) {
  printf("%s%s,%s", sep, q_text(x).s, q_text(y).s);
}

void put_path(const char *path) {
  printf(" wl:path=\"");
  xml_write_text(stdout, path);
  putchar('"');
}

void put_line(int x1, int y1, int x2, int y2, const char *cls) {
  printf("<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\" class=\"%s\"/>\n", x1, y1, x2, y2, cls);
}

// A circle at (px, py) in hundredths, r pixels wide, of class cls, with
// its values (when x is set) and the path of its field.
void put_circle(int px, int py, int r, const char *cls, const int *x, const int *y,
                const char *path) {
  printf("<circle r=\"%d\" class=\"%s\" cx=\"%d.%02d\" cy=\"%d.%02d\"", r, cls, px / 100,
         px % 100, py / 100, py % 100);
  // A null x leaves out wl:v; y is read only when x is set.
  if (x != nullptr) {
    put_values(" wl:v=\"", *x, *y);
    putchar('"');
  }
  put_path(path);
  printf("/>\n");
}

}  // namespace

QText q_text(int q) {
  static const char *const kFrac[] = {"", ".25", ".5", ".75"};
  QText t;
  // The magnitude is taken as unsigned so that negating the most negative int cannot overflow. The
  // sign is written separately, so -0.75 keeps its minus even though its whole part is 0.
  unsigned a = q < 0 ? 0u - (unsigned)q : (unsigned)q;
  snprintf(t.s, sizeof t.s, "%s%u%s", q < 0 ? "-" : "", a / Q, kFrac[a % Q]);
  return t;
}

void svg_measure(Bounds *b) { measure = b; }

bool svg_measuring() { return measure != nullptr; }

void svg_begin(int w, int h, const char *title) {
  printf("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:wl=\"" SVG_WL_NS "\""
         " version=\"1.1\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n<title>",
         w, h, w, h);
  // The title is escaped. The white rect after the style sheet gives the page an opaque
  // background.
  xml_write_text(stdout, title);
  printf("</title>\n<style type=\"text/css\">%s</style>\n"
         "<rect width=\"%d\" height=\"%d\" fill=\"#fff\"/>\n",
         kStyle, w, h);
}

void svg_end() { printf("</svg>\n"); }

void svg_text(int x, int y, SvgAnchor anchor, const char *cls, const char *fmt, ...) {
  if (measure != nullptr)
    return;
  printf("<text x=\"%d\" y=\"%d\"", x, y);
  // start is SVG's default anchor, so it is not written.
  if (anchor != ANCHOR_START)
    printf(" text-anchor=\"%s\"", kAnchors[anchor]);
  if (cls != nullptr) {  // escaped: a finding's severity is its class
    printf(" class=\"");
    xml_write_text(stdout, cls);
    putchar('"');
  }
  putchar('>');
  va_list ap;
  va_start(ap, fmt);
  put_escaped(fmt, ap);
  va_end(ap);
  printf("</text>\n");
}

// markup and more are written unescaped. Chain keys cover bits 0 to 2 of chains: a mask of 5 gives
// keys for chain 0 and chain 2.
void svg_markup(int x, int y, const char *markup, int chains, const char *more) {
  if (measure != nullptr)
    return;
  printf("<text x=\"%d\" y=\"%d\">", x, y);
  for (int ch = 0; chains > 0 && ch < 3; ch++)
    if ((chains >> ch) & 1)
      printf("<tspan class=\"t%d\">&#x2501;&#x2501; chain %d</tspan> &#xa0; ", ch, ch);
  printf("%s%s</text>\n", markup, more);
}

void panel_begin(const Panel &p, const char *title, const char *x_name, const char *y_name) {
  if (measure != nullptr)
    return;
  const Axis &x = p.x, &y = p.y;
  printf("<g class=\"panel\" wl:x=\"%s %s %d %d\"", q_text(x.lo).s, q_text(x.hi).s, x.p0, x.p1);
  printf(" wl:y=\"%s %s %d %d\">\n", q_text(y.lo).s, q_text(y.hi).s, y.p0, y.p1);
  // Grid and ticks, a tick at every step: across, then up.
  for (int k = 0; k < 2; k++) {
    const Axis &a = k == 0 ? x : y;
    // This needs a positive step: a step of 0 never reaches hi. Dividing by 100 drops the
    // hundredths to a whole grid pixel.
    for (int v = a.lo; v <= a.hi; v += a.step) {
      int at = axis_px(a, v) / 100;
      if (k == 0)
        put_line(at, y.p0, at, y.p1, "grid");
      else
        put_line(x.p0, at, x.p1, at, "grid");
      // x ticks are centred 11 px below the bottom edge (y.p0). y ticks end 3 px left of the
      // frame, 3 px below their line so they sit level with it.
      svg_text(k == 0 ? at : x.p0 - 3, k == 0 ? y.p0 + 11 : at + 3,
               k == 0 ? ANCHOR_MIDDLE : ANCHOR_END, "s", "%s", q_text(v).s);
    }
  }
  // The frame's top is y.p1 because pixels grow downward and y.p0 is the bottom edge.
  printf("<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" class=\"frame\"/>\n", x.p0, y.p1,
         x.p1 - x.p0, y.p0 - y.p1);
  int cx = (x.p0 + x.p1) / 2;
  svg_text(cx, y.p1 - 5, ANCHOR_MIDDLE, "h2", "%s", title);
  svg_text(cx, y.p0 + 23, ANCHOR_MIDDLE, "s", "%s", x_name);
  svg_text(x.p0 - 3, y.p1 - 5, ANCHOR_END, "s", "%s", y_name);  // above the y axis
}

void panel_end() {
  if (measure == nullptr)
    printf("</g>\n");
}

void mark_line(const Panel &p, const int *xs, const int *ys, int n, const char *cls) {
  // The measuring run widens with every point and then returns before anything is written.
  for (int i = 0; measure != nullptr && i < n; i++)
    widen(xs[i], ys[i]);
  if (measure != nullptr || n <= 0)
    return;
  printf("<polyline class=\"%s\" points=\"", cls);
  for (int i = 0; i < n; i++)
    put_pixels(i > 0 ? " " : "", axis_px(p.x, xs[i]), axis_px(p.y, ys[i]));
  printf("\" wl:v=\"");
  for (int i = 0; i < n; i++)
    put_values(i > 0 ? " " : "", xs[i], ys[i]);
  printf("\"/>\n");
}

void mark_dot(const Panel &p, int x, int y, int r, const char *cls, const char *path) {
  if (measure != nullptr)
    widen(x, y);
  else
    put_circle(axis_px(p.x, x), axis_px(p.y, y), r, cls, &x, &y, path);
}

void mark_finding(const Panel *p, int x, int y, const char *rule, const char *path,
                  const char *text) {
  printf("<g class=\"finding\"><title>");
  xml_write_text(stdout, path);
  printf(": ");
  xml_write_text(stdout, text);
  printf("</title>\n");
  // Without a panel, x and y are whole pixels scaled to hundredths for put_circle: x 40 becomes
  // 4000 and prints as "40.00". In that case no wl:v is written.
  int px = p != nullptr ? axis_px(p->x, x) : x * 100, py = p != nullptr ? axis_px(p->y, y) : y * 100;
  put_circle(px, py, 7, "ring", p != nullptr ? &x : nullptr, &y, path);
  // The rule id sits 8 px right of the centre and 6 px up, just outside the 7-px ring.
  svg_text(px / 100 + 8, py / 100 - 6, ANCHOR_START, "rule", "%s", rule);
  printf("</g>\n");
}
