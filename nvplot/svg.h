// The SVG writer: one self-contained SVG 1.1 document on standard output
// (no script, no font or file from outside, one style sheet of its own),
// its text escaped (xml_text.h), its marks tied to their values.
//
// Panels and marks. A panel is a group with its two axes as attributes in
// nvplot's own namespace (axis.h): wl:x="LO HI P0 P1" and wl:y="LO HI P0
// P1". A mark (a polyline, a dot, a ring) carries wl:v, its values as
// "X,Y" pairs in the order of its pixels (a polyline's points, a circle's
// centre), and a dot or a ring wl:path, the path of the field it shows (as
// the decoders' JSON names it). Nothing outside a panel has a wl:v.
//
// Values are in q (axis.h) and written as decimals ("17.5", "5180",
// "15.75"); the layout's pixels are whole, a mark's in hundredths.
#ifndef WLANDIAG_NVPLOT_SVG_H_
#define WLANDIAG_NVPLOT_SVG_H_

#include "axis.h"

// The namespace of nvplot's attributes.
#define SVG_WL_NS "urn:wlandiag:nvplot"

// The decimal text of a value in q: "17.5", "-0.75", "5180".
struct QText {
  char s[16];
};
QText q_text(int q);

// The box around values (in q), as a measuring run finds it.
struct Bounds {
  int x0, x1, y0, y1;
  bool any;
};

// Measuring: while b is set, nothing is written, and the values of every
// mark widen *b instead; nullptr ends it. The picture is drawn twice: once
// measuring, to fit the axes to the values, then for real.
void svg_measure(Bounds *b);
bool svg_measuring();

// Opens the document, w x h pixels; title is its <title> (escaped).
void svg_begin(int w, int h, const char *title);
void svg_end();

enum SvgAnchor { ANCHOR_START, ANCHOR_MIDDLE, ANCHOR_END };

// A line of text at x, y (its baseline) of class cls (nullptr: none): the
// printf format and its arguments; both escaped.
void svg_text(int x, int y, SvgAnchor anchor, const char *cls, const char *fmt, ...)
    __attribute__((format(printf, 5, 6)));

// A line of markup at x, y (static text of the program's own, with its
// tspans and references: markup, then more), after a key of each chain of
// the mask chains (none when negative) in its colour.
void svg_markup(int x, int y, const char *markup, int chains, const char *more);

// A panel: x and y axes with their pixels set. Opens its group, draws the
// frame, the grid and the ticks with their values, the title above it and
// the axes' names (units included) beside them; panel_end closes the group.
struct Panel {
  Axis x, y;
};
void panel_begin(const Panel &p, const char *title, const char *x_name,
                 const char *y_name);
void panel_end();

// A polyline through the n points (xs[i], ys[i]) of class cls.
void mark_line(const Panel &p, const int *xs, const int *ys, int n, const char *cls);

// A dot at (x, y) of class cls, r pixels wide, showing the field at path.
void mark_dot(const Panel &p, int x, int y, int r, const char *cls, const char *path);

// A finding at (x, y) of panel p: a red ring, the rule's id beside it, and
// a <title> holding the finding's path and text. Without a panel, (x, y) is
// a pixel, for a finding on a field that has no place on the axes (a pier's
// frequency, shown in its panel's title).
void mark_finding(const Panel *p, int x, int y, const char *rule, const char *path,
                  const char *text);

#endif  // WLANDIAG_NVPLOT_SVG_H_
