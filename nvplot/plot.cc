#include "plot.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "cal_view.h"
#include "dual_layout.h"
#include "findings.h"
#include "name_text.h"
#include "svg.h"
#include "v4k_layout.h"

namespace {

// The page, in pixels.
enum {
  PAGE_W = 920,
  MARGIN = 20,
  HEAD_H = 56,  // two lines of heading
  BAND_H = 30,  // a group of panels' heading
  LEGEND_H = 26,
  LINE_H = 15,  // a line of the findings' list
  EDGES_MAX = 8, STEPS_MAX = 2 * EDGES_MAX,
};

const CalBand kBands[] = {BAND_2G, BAND_5G};  // 2 GHz first, as listed

// The frequencies of a band, which its axis always holds (q).
const int kBandQ[CAL_BANDS][2] = {{4900 * Q, 5925 * Q}, {2400 * Q, 2500 * Q}};

// The classes of a CTL slot's line, label and dots, one per slot in turn.
const char *const kSlotClass[] = {"k0", "k1"};

// What is drawn, for the whole run.
struct Scene {
  const EepromImage *img;
  ImageLayout layout;
  const CalLayout *l;
  unsigned bands, chains;
  bool open_loop;
  PlotFindings fs;
};
Scene scene;

// Rings every finding that names the field at path, shown at (x, y) of
// panel p (values; pixels when p is null), unless measuring.
void check_mark(const Panel *p, const char *path, int x, int y) {
  if (svg_measuring())
    return;
  while (PlotFinding *f = plot_finding_at(&scene.fs, path)) {
    f->drawn = true;
    mark_finding(p, x, y, f->rule, f->path, f->text);
  }
}

bool chain_in_use(int ch) { return (scene.chains >> ch) & 1; }

// The gains of the record of chain ch, pier p drawn. Closed loop: as many
// as xpdGain of the band has bits set, and any further one that holds
// data. Open loop: both.
int gains_drawn(const CalPierTable &t, int ch, int p) {
  if (scene.open_loop)
    return CAL_OPEN_GAINS;
  const CalModal *m = cal_modal(scene.l, t.band);
  size_t off = scene.layout == LAYOUT_DUAL ? offsetof(DualModalHeader, xpdGain)
                                           : offsetof(V4kModalHeader, xpdGain);
  int n = 0;
  for (unsigned x = eep_u8(scene.img, m->off + off); x != 0; x >>= 1)
    n += x & 1;
  for (int g = n; g < t.gains; g++) {
    CalCurve c;
    cal_curve(scene.img, t, ch, p, g, &c);
    for (int j = 0; j < CAL_POINTS; j++)
      if (c.pwr[j] != 0 || c.vpd[j] != 0)
        n = g + 1;
  }
  return n < t.gains ? n : t.gains;
}

// The points of one gain, in q: (vpd, dBm) closed loop, (vpdPdg, pwrPdg)
// open loop.
void gain_points(const CalPierTable &t, int ch, int p, int g, int *xs, int *ys) {
  CalCurve c;
  CalOpenPoint pts[CAL_POINTS];
  if (scene.open_loop)
    cal_open_points(scene.img, t, ch, p, g, pts);
  else
    cal_curve(scene.img, t, ch, p, g, &c);
  for (int j = 0; j < CAL_POINTS; j++) {
    xs[j] = scene.open_loop ? pts[j].vpdPdg * Q : c.vpd[j] * Q;
    ys[j] = scene.open_loop ? pts[j].pwrPdg * Q : c.pwr[j];  // quarter dB
  }
}

// The step line of slot, chain ch, in q: each used edge with a frequency
// at its limit, held to the next edge's channel. Returns the points;
// edges[k] is the edge of point k, -1 for a corner.
int ctl_steps(int slot, int ch, CalBand band, int *xs, int *ys, int *edges) {
  const CalCtlTable &ctl = *scene.l->ctl;
  int n = 0;
  for (int j = 0; j < ctl.edges && j < EDGES_MAX; j++) {
    CalCtlEdge e;
    cal_ctl_edge(scene.img, ctl, slot, ch, j, band, &e);
    if (!e.used || !e.has_mhz)
      continue;
    if (n > 0) {  // the corner: the last limit up to this channel
      xs[n] = (int)e.mhz * Q;
      ys[n] = ys[n - 1];
      edges[n++] = -1;
    }
    xs[n] = (int)e.mhz * Q;
    ys[n] = (int)e.limit2x * 2;
    edges[n++] = j;
  }
  return n;
}

// The next slot of band and mode after slot, or -1.
int next_slot(int slot, CalBand band, CalMode mode) {
  const CalCtlTable *ctl = scene.l->ctl;
  for (slot++; ctl != nullptr && slot < ctl->slots; slot++) {
    CalCtlSlot s;
    cal_ctl_slot(scene.img, *ctl, slot, &s);
    if (s.index != 0 && s.known && s.band == band && s.mode == mode)
      return slot;
  }
  return -1;
}

int rows(int n, int cols) { return (n + cols - 1) / cols; }

// A grid of panels: its columns, each cell's width, the margins around a
// panel in its cell and the panel's height.
struct Grid {
  int cols, cell_w, left, right, top, plot_h, bottom;
  int row_h() const { return top + plot_h + bottom; }
};
const Grid kTargetGrid = {2, 450, 62, 40, 24, 150, 36};
const Grid kCurveGrid = {4, 225, 48, 10, 24, 110, 36};

// The panel of cell i of grid g, whose row 0 starts at y0.
Panel cell_panel(const Axis &x, const Axis &y, int i, const Grid &g, int y0) {
  Panel p = {x, y};
  int col = i % g.cols;
  p.x.p0 = MARGIN + col * g.cell_w + g.left;
  p.x.p1 = MARGIN + (col + 1) * g.cell_w - g.right;
  p.y.p1 = y0 + i / g.cols * g.row_h() + g.top;
  p.y.p0 = p.y.p1 + g.plot_h;
  return p;
}

void draw_ctls(CalBand band, CalMode mode, const Panel &p) {
  char path[CAL_PATH_MAX];
  const CalCtlTable *ctl = scene.l->ctl;
  int k = 0;
  for (int slot = next_slot(-1, band, mode); slot >= 0; slot = next_slot(slot, band, mode)) {
    const char *cls = kSlotClass[k++ % 2];
    char line_cls[8];
    snprintf(line_cls, sizeof line_cls, "ctl %s", cls);
    CalCtlSlot s;
    cal_ctl_slot(scene.img, *ctl, slot, &s);
    bool labelled = false;
    for (int ch = 0; ch < ctl->chains; ch++) {
      int xs[STEPS_MAX], ys[STEPS_MAX], edges[STEPS_MAX];
      int n = chain_in_use(ch) ? ctl_steps(slot, ch, band, xs, ys, edges) : 0;
      mark_line(p, xs, ys, n, line_cls);
      for (int i = 0; i < n; i++) {
        if (edges[i] < 0)
          continue;
        mark_dot(p, xs[i], ys[i], 2, cls, cal_ctl_edge_path(path, slot, ch, edges[i], "pow"));
        // The edge, its channel and its power.
        *strrchr(path, '.') = '\0';
        check_mark(&p, path, xs[i], ys[i]);
      }
      if (n > 0 && !labelled) {
        if (!svg_measuring())
          svg_text(axis_px(p.x, xs[n - 1]) / 100 + 3, axis_px(p.y, ys[n - 1]) / 100 + 3,
                   ANCHOR_START, cls, "0x%02x", s.index);
        check_mark(&p, cal_ctl_index_path(path, slot), xs[n - 1], ys[n - 1]);
        labelled = true;
      }
    }
  }
}

// The target table of band and mode: every rate group as a line, the
// lowest and highest with a dot at each entry.
void draw_table(const CalTargetTable &t, const Panel &p) {
  char path[CAL_PATH_MAX];
  int xs[TARGET_POWERS_MAX][8], ys[TARGET_POWERS_MAX][8], n = 0, last = t.powers - 1;
  for (int i = 0; i < t.entries && n < 8; i++) {
    CalTarget e;
    if (!cal_target(scene.img, t, i, &e) || !e.has_mhz)
      continue;
    for (int r = 0; r < t.powers; r++) {
      xs[r][n] = (int)e.mhz * Q;
      ys[r][n] = e.pow2x[r] * 2;
      cal_target_path(path, t, i, r);
      if (r == 0 || r == last)
        mark_dot(p, xs[r][n], ys[r][n], 2, "dot", path);
      check_mark(&p, path, xs[r][n], ys[r][n]);
    }
    // The rest of the entry (its channel) at its first rate.
    *strrchr(path, '.') = '\0';
    *strrchr(path, '.') = '\0';
    check_mark(&p, path, xs[0][n], ys[0][n]);
    n++;
  }
  for (int r = 1; r < last; r++)
    mark_line(p, xs[r], ys[r], n, "mid");
  mark_line(p, xs[0], ys[0], n, "lo");
  mark_line(p, xs[last], ys[last], n, "hi");
}

void draw_targets(const CalTargetTable &t, const Panel &p) {
  char title[48];
  snprintf(title, sizeof title, "%s targets and CTL limits", cal_mode_name(t.band, t.mode));
  panel_begin(p, title, "MHz", "dBm");
  draw_ctls(t.band, t.mode, p);  // below the targets
  draw_table(t, p);
  panel_end();
}

void draw_curves(const CalPierTable &t, int p, unsigned mhz, const Panel &pn) {
  char title[32], path[CAL_PATH_MAX];
  snprintf(title, sizeof title, "pier %d: %u MHz", p, mhz);
  panel_begin(pn, title, scene.open_loop ? "vpdPdg" : "vpd",
              scene.open_loop ? "pwrPdg" : "dBm");
  check_mark(nullptr, cal_pier_path(path, t, p), (pn.x.p0 + pn.x.p1) / 2 + 20, pn.y.p1 - 9);
  for (int ch = 0; ch < t.chains; ch++) {
    int gains = chain_in_use(ch) ? gains_drawn(t, ch, p) : 0;
    for (int g = 0; g < gains; g++) {
      int xs[CAL_POINTS], ys[CAL_POINTS];
      gain_points(t, ch, p, g, xs, ys);
      char cls[8] = {'c', (char)('0' + ch), ' ', 'g', (char)('0' + g)};
      mark_line(pn, xs, ys, CAL_POINTS, cls);
      // A point's findings (its power, its vpd) there, the gain's and the
      // record's at its first point.
      for (int j = 0; j < CAL_POINTS; j++) {
        *strrchr(cal_point_path(path, t, p, ch, g, j, ""), '.') = '\0';
        check_mark(&pn, path, xs[j], ys[j]);
      }
    }
  }
  panel_end();
}

// The panels of targets and limits of band, a mode each, from y0 on; how
// many.
int draw_target_panels(CalBand band, const Axis &x, const Axis &y, int y0) {
  int m = 0;
  for (int i = 0; i < scene.l->target_table_count; i++) {
    const CalTargetTable &t = scene.l->target_tables[i];
    if (t.band == band)
      draw_targets(t, cell_panel(x, y, m++, kTargetGrid, y0));
  }
  return m;
}

// The panels of curves of band, from y0 on; how many.
int draw_curve_panels(CalBand band, const Axis &x, const Axis &y, int y0) {
  const CalPierTable *t = cal_pier_table(scene.l, band);
  int i = 0;
  unsigned mhz;
  for (int p = 0; t != nullptr && p < t->piers; p++)
    if (cal_pier_mhz(scene.img, *t, p, &mhz))
      draw_curves(*t, p, mhz,
                  cell_panel(x, y, i++, kCurveGrid, y0));
  return i;
}

// The keys under each group of panels: each line's look drawn with
// characters in its colour (a heavy line, dashes, dots; a circle for a
// ring).
#define KEY_LINE "&#x2501;&#x2501; "
#define KEY_GAP " &#xa0; "
const char kTargetKey[] =
    "<tspan class=\"tb\">" KEY_LINE "lowest rate" KEY_GAP "&#x254d;&#x254d; highest rate</tspan>"
    KEY_GAP "<tspan class=\"tf\">" KEY_LINE "other rates</tspan>" KEY_GAP "<tspan class=\"tg\">"
    KEY_LINE "CTL limit (ctlIndex)</tspan>" KEY_GAP "<tspan class=\"tr\">&#x25cb; finding (rule)"
    "</tspan>";
const char kGainKey[] =
    KEY_LINE "gain 0" KEY_GAP "&#x254d;&#x254d; gain 1\0" KEY_GAP "&#x2505;&#x2505; gain 2"
    KEY_GAP "&#x2509;&#x2509; gain 3";
// Two gains: the key up to its first NUL.
const size_t kOpenGainKeyEnd = sizeof KEY_LINE "gain 0" KEY_GAP "&#x254d;&#x254d; gain 1" - 1;

// What a band's panels need before they are drawn: the box around the
// values of its targets and limits and of its curves, and how many modes
// and piers it has.
struct BandPlan {
  Bounds targets, curves;
  int modes, piers;
};

// Measures band: each group of its panels drawn without output, for one
// scale that holds every value of the band (its frequencies always).
BandPlan measure_band(CalBand band) {
  BandPlan b = {{kBandQ[band][0], kBandQ[band][1], 0, 0, false}, {}, 0, 0};
  Axis unit = {0, 1, 1, 0, 1};
  svg_measure(&b.targets);
  b.modes = draw_target_panels(band, unit, unit, 0);
  svg_measure(&b.curves);
  b.piers = draw_curve_panels(band, unit, unit, 0);
  svg_measure(nullptr);
  if (b.targets.x0 > kBandQ[band][0])
    b.targets.x0 = kBandQ[band][0];
  if (b.targets.x1 < kBandQ[band][1])
    b.targets.x1 = kBandQ[band][1];
  return b;
}

int band_height(const BandPlan &b) {
  return 2 * (BAND_H + LEGEND_H) + rows(b.modes, kTargetGrid.cols) * kTargetGrid.row_h() +
         rows(b.piers, kCurveGrid.cols) * kCurveGrid.row_h();
}

// One band's panels from y on; returns the y after them.
int draw_band(CalBand band, const BandPlan &b, int y) {
  const char *name = cal_band_name(band);
  svg_text(MARGIN, y + 20, ANCHOR_START, "h1", "%s band: target powers and CTL limits", name);
  y += BAND_H;
  // A dB of room above the highest value, for its ring and label.
  draw_target_panels(band, axis_fit(b.targets.x0, b.targets.x1, 6),
                     axis_fit(b.targets.y0, b.targets.y1 + Q, 6), y);
  y += rows(b.modes, kTargetGrid.cols) * kTargetGrid.row_h() + 14;
  svg_markup(MARGIN + kTargetGrid.left, y, kTargetKey, -1, "");
  y += LEGEND_H - 14;

  svg_text(MARGIN, y + 20, ANCHOR_START, "h1", "%s band: power detector curves, %s", name,
           scene.open_loop ? "open loop" : "closed loop");
  y += BAND_H;
  draw_curve_panels(band, axis_fit(b.curves.x0, b.curves.x1, 4),
                    axis_fit(b.curves.y0, b.curves.y1 + Q, 6), y);
  y += rows(b.piers, kCurveGrid.cols) * kCurveGrid.row_h() + 14;
  // Gains 2 and 3 where the records hold four (dual-band, closed loop).
  const CalPierTable *t = cal_pier_table(scene.l, band);
  svg_markup(MARGIN + kCurveGrid.left, y, kGainKey, scene.chains,
             scene.open_loop || t == nullptr || t->gains <= 2 ? "" : kGainKey + kOpenGainKeyEnd + 1);
  return y + LEGEND_H - 14;
}

}  // namespace

void plot_image(const EepromImage *img, const PlotSource *src, const char *self) {
  scene.img = img;
  scene.layout = src->check.layout;
  scene.l = cal_layout(scene.layout);
  scene.bands = cal_bands(img, scene.layout) & scene.l->bands_possible;
  scene.chains = cal_chains(img, scene.layout);
  scene.open_loop = cal_open_loop(img, scene.layout);
  plot_findings(img, self, &scene.fs);

  BandPlan plans[CAL_BANDS];
  int h = HEAD_H + BAND_H + (2 * scene.fs.count + 2) * LINE_H + MARGIN;
  for (CalBand b : kBands)
    if (cal_band_in_use(scene.bands, b))
      h += band_height(plans[b] = measure_band(b));

  static char title[NAME_TEXT_MAX + 16];
  snprintf(title, sizeof title, "nvplot: %s", name_text(src->file).s);
  svg_begin(PAGE_W, h, title);
  svg_text(MARGIN, 22, ANCHOR_START, "h1", "%s", title);
  const ImageCheck &c = src->check;
  char where[48] = "";
  if (src->located)
    snprintf(where, sizeof where, " at 0x%llx%s", src->offset, src->searched ? " (found)" : "");
  svg_text(MARGIN, 42, ANCHOR_START, nullptr, "%s image%s, %s-endian fields, checksum %s",
           layout_info(scene.layout)->title, where, order_name(c.big_endian),
           c.intact ? "as expected" : "wrong");
  int y = HEAD_H;
  for (CalBand b : kBands)
    if (cal_band_in_use(scene.bands, b))
      y = draw_band(b, plans[b], y);

  svg_text(MARGIN, y + 20, ANCHOR_START, "h1", "Findings of nvcheck's rules");
  y += BAND_H + 11;
  // Two lines each: what and where, then the text.
  for (int i = 0; i < scene.fs.count; i++, y += 2 * LINE_H) {
    const PlotFinding &f = scene.fs.f[i];
    svg_text(MARGIN, y, ANCHOR_START, f.severity, "%s [%s] %s%s", f.severity, f.rule, f.path,
             f.drawn ? "" : " (not drawn)");
    svg_text(MARGIN + 20, y + LINE_H, ANCHOR_START, nullptr, "%s", f.text);
  }
  // nvcheck judges no damaged image: its silence then says nothing.
  svg_text(MARGIN, y, ANCHOR_START, nullptr, "%s",
           c.intact ? scene.fs.summary : "none: the rules judge no damaged image");
  svg_end();
}
