#include "svg.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "xml_text.h"

namespace {

// The look of every class, in one place.
const char kStyle[] =
    "text{font-family:sans-serif;font-size:11px;fill:#222}"
    ".h1{font-size:15px;font-weight:bold}.h2{font-size:13px;font-weight:bold}"
    ".small{font-size:9px}.error{fill:#c00}.warning{fill:#b60}.note{fill:#36c}"
    ".frame{fill:none;stroke:#444}.grid{stroke:#ddd}"
    "polyline{fill:none;stroke-width:1.5}"
    ".lo{stroke:#1f5fbf}.hi{stroke:#1f5fbf;stroke-dasharray:5,3}"
    ".mid{stroke:#b8c8e8;stroke-width:0.8}"
    ".ctl{stroke-width:1.2}"
    ".k0{stroke:#2a2}.k1{stroke:#a3a}.k2{stroke:#c80}.k3{stroke:#088}"
    "text.k0,circle.k0{fill:#2a2;stroke:none}text.k1,circle.k1{fill:#a3a;stroke:none}"
    "text.k2,circle.k2{fill:#c80;stroke:none}text.k3,circle.k3{fill:#088;stroke:none}"
    ".c0{stroke:#1f5fbf}.c1{stroke:#d62}.c2{stroke:#393}"
    ".g1{stroke-dasharray:6,2}.g2{stroke-dasharray:2,2}.g3{stroke-dasharray:8,2,2,2}"
    ".dot{fill:#1f5fbf}"
    ".ring{fill:none;stroke:#e00;stroke-width:2}"
    ".ringid{fill:#e00;font-size:9px;font-weight:bold}";

// Writes the formatted text, escaped.
void put_escaped(const char *fmt, va_list ap) {
  char buf[512];
  vsnprintf(buf, sizeof buf, fmt, ap);
  xml_write_text(stdout, buf);
}

const char *const kAnchors[] = {"start", "middle", "end"};

Bounds *measure;

void widen(double x, double y) {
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

// The value of tick v: as few decimals as it needs (quarter steps: two).
void put_tick_label(double x, double y, SvgAnchor anchor, double v) {
  svg_text(x, y, anchor, "small", "%g", v);
}

}  // namespace

void svg_measure(Bounds *b) { measure = b; }

bool svg_measuring() { return measure != nullptr; }

void svg_begin(int w, int h, const char *title) {
  printf("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:wl=\"" SVG_WL_NS "\""
         " version=\"1.1\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n",
         w, h, w, h);
  printf("<title>");
  xml_write_text(stdout, title);
  printf("</title>\n<style type=\"text/css\">%s</style>\n"
         "<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"#fff\"/>\n",
         kStyle, w, h);
}

void svg_end() { printf("</svg>\n"); }

void svg_text(double x, double y, SvgAnchor anchor, const char *cls,
              const char *fmt, ...) {
  if (measure != nullptr)
    return;
  printf("<text x=\"%.2f\" y=\"%.2f\"", x, y);
  if (anchor != ANCHOR_START)
    printf(" text-anchor=\"%s\"", kAnchors[anchor]);
  if (cls != nullptr)
    printf(" class=\"%s\"", cls);
  printf(">");
  va_list ap;
  va_start(ap, fmt);
  put_escaped(fmt, ap);
  va_end(ap);
  printf("</text>\n");
}

void svg_title(const char *fmt, ...) {
  if (measure != nullptr)
    return;
  printf("<title>");
  va_list ap;
  va_start(ap, fmt);
  put_escaped(fmt, ap);
  va_end(ap);
  printf("</title>");
}

void svg_rect(double x, double y, double w, double h, const char *cls) {
  if (measure != nullptr)
    return;
  printf("<rect x=\"%.2f\" y=\"%.2f\" width=\"%.2f\" height=\"%.2f\" class=\"%s\"/>\n",
         x, y, w, h, cls);
}

void svg_line(double x1, double y1, double x2, double y2, const char *cls) {
  if (measure != nullptr)
    return;
  printf("<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\" class=\"%s\"/>\n",
         x1, y1, x2, y2, cls);
}

void panel_begin(const Panel &p, const char *title, const char *x_name,
                 const char *y_name) {
  if (measure != nullptr)
    return;
  const Axis &x = p.x, &y = p.y;
  printf("<g class=\"panel\" wl:x=\"%g %g %.2f %.2f\" wl:y=\"%g %g %.2f %.2f\">\n",
         x.lo, x.hi, x.p0, x.p1, y.lo, y.hi, y.p0, y.p1);
  // Grid and ticks: a tick at every step, counted so that no sum drifts.
  int nx = (int)((x.hi - x.lo) / x.step + 0.5), ny = (int)((y.hi - y.lo) / y.step + 0.5);
  for (int i = 0; i <= nx; i++) {
    double v = x.lo + i * x.step, px = axis_px(x, v);
    svg_line(px, y.p0, px, y.p1, "grid");
    put_tick_label(px, y.p0 + 11, ANCHOR_MIDDLE, v);
  }
  for (int i = 0; i <= ny; i++) {
    double v = y.lo + i * y.step, py = axis_px(y, v);
    svg_line(x.p0, py, x.p1, py, "grid");
    put_tick_label(x.p0 - 3, py + 3, ANCHOR_END, v);
  }
  svg_rect(x.p0, y.p1, x.p1 - x.p0, y.p0 - y.p1, "frame");
  svg_text((x.p0 + x.p1) / 2, y.p1 - 5, ANCHOR_MIDDLE, "h2", "%s", title);
  svg_text((x.p0 + x.p1) / 2, y.p0 + 23, ANCHOR_MIDDLE, "small", "%s", x_name);
  // The y axis's name upright along it.
  double cx = x.p0 - 28, cy = (y.p0 + y.p1) / 2;
  printf("<text x=\"%.2f\" y=\"%.2f\" text-anchor=\"middle\" class=\"small\" "
         "transform=\"rotate(-90 %.2f %.2f)\">",
         cx, cy, cx, cy);
  xml_write_text(stdout, y_name);
  printf("</text>\n");
}

void panel_end() {
  if (measure == nullptr)
    printf("</g>\n");
}

double svg_legend(double x, double y, const char *cls, bool ring, const char *text) {
  if (measure != nullptr)
    return x;
  if (ring)
    printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"4\" class=\"%s\"/>\n", x + 11, y - 4, cls);
  else
    printf("<polyline class=\"%s\" points=\"%.2f,%.2f %.2f,%.2f\"/>\n", cls, x, y - 4,
           x + 22, y - 4);
  svg_text(x + 26, y, ANCHOR_START, "small", "%s", text);
  return x + 40 + 5 * (double)strlen(text);
}

namespace {

void put_path(const char *path) {
  if (path == nullptr)
    return;
  printf(" wl:path=\"");
  xml_write_text(stdout, path);
  printf("\"");
}

}  // namespace

void mark_line(const Panel &p, const double *xs, const double *ys, int n,
               const char *cls, const char *path) {
  if (measure != nullptr) {
    for (int i = 0; i < n; i++)
      widen(xs[i], ys[i]);
    return;
  }
  if (n <= 0)
    return;
  printf("<polyline class=\"%s\" points=\"", cls);
  for (int i = 0; i < n; i++)
    printf("%s%.2f,%.2f", i > 0 ? " " : "", axis_px(p.x, xs[i]), axis_px(p.y, ys[i]));
  printf("\" wl:v=\"");
  for (int i = 0; i < n; i++)
    printf("%s%g,%g", i > 0 ? " " : "", xs[i], ys[i]);
  printf("\"");
  put_path(path);
  printf("/>\n");
}

void mark_dot(const Panel &p, double x, double y, double r, const char *cls,
              const char *path, const char *tip) {
  if (measure != nullptr) {
    widen(x, y);
    return;
  }
  printf("<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%g\" class=\"%s\" wl:v=\"%g,%g\"",
         axis_px(p.x, x), axis_px(p.y, y), r, cls, x, y);
  put_path(path);
  if (tip == nullptr) {
    printf("/>\n");
    return;
  }
  printf(">");
  svg_title("%s", tip);
  printf("</circle>\n");
}

namespace {

// The ring at (px, py), with its values when it has them.
void put_finding(double px, double py, const double *v, const char *rule,
                 const char *path, const char *text) {
  printf("<g class=\"finding\">");
  svg_title("%s: %s", path, text);
  printf("\n<circle cx=\"%.2f\" cy=\"%.2f\" r=\"7\" class=\"ring\"", px, py);
  if (v != nullptr)
    printf(" wl:v=\"%g,%g\"", v[0], v[1]);
  put_path(path);
  printf("/>\n");
  svg_text(px + 8, py - 6, ANCHOR_START, "ringid", "%s", rule);
  printf("</g>\n");
}

}  // namespace

void mark_finding(const Panel &p, double x, double y, const char *rule,
                  const char *path, const char *text) {
  double v[2] = {x, y};
  put_finding(axis_px(p.x, x), axis_px(p.y, y), v, rule, path, text);
}

void mark_finding_px(double px, double py, const char *rule, const char *path,
                     const char *text) {
  put_finding(px, py, nullptr, rule, path, text);
}
