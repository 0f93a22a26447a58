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
  HEAD_H = 56,    // two lines of heading
  BAND_H = 30,    // a band's heading
  LEGEND_H = 26,
  // Targets and limits: two panels a row.
  T_COLS = 2, T_CELL_W = 450, T_LEFT = 62, T_RIGHT = 40, T_TOP = 24, T_PLOT_H = 150,
  T_BOTTOM = 36,
  // Curves: four panels a row.
  C_COLS = 4, C_CELL_W = 225, C_LEFT = 48, C_RIGHT = 10, C_TOP = 24, C_PLOT_H = 110,
  C_BOTTOM = 36,
  LINE_H = 15,  // a line of the findings' list
};

const CalMode kModes2G[] = {MODE_CCK, MODE_LEGACY, MODE_HT20, MODE_HT40};
const CalMode kModes5G[] = {MODE_LEGACY, MODE_HT20, MODE_HT40};
const CalBand kBands[] = {BAND_2G, BAND_5G};  // 2 GHz first, as listed

// The range of a band's frequencies, where its axis starts out.
const double kBandMhz[CAL_BANDS][2] = {{4900, 5925}, {2400, 2500}};

// The classes of a CTL slot's line and label, one per slot in turn.
const char *const kSlotClass[] = {"k0", "k1", "k2", "k3"};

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

// A ring waiting for the end of its panel, drawn above every line.
struct Ring {
  double x, y;  // values; or pixels when at_px
  bool at_px;
  PlotFinding *f;
};
enum { RINGS_MAX = 48 };
Ring rings[RINGS_MAX];
int ring_count;

// Queues a ring for every finding that names the field at path, shown at
// (x, y) (values, or pixels when at_px).
void check_mark(const char *path, double x, double y, bool at_px = false) {
  if (svg_measuring())
    return;
  while (PlotFinding *f = plot_finding_at(&scene.fs, path)) {
    f->drawn = true;
    if (ring_count < RINGS_MAX)
      rings[ring_count++] = {x, y, at_px, f};
  }
}

void end_panel(const Panel &p) {
  for (int i = 0; i < ring_count; i++) {
    const Ring &r = rings[i];
    if (r.at_px)
      mark_finding_px(r.x, r.y, r.f->rule, r.f->path, r.f->text);
    else
      mark_finding(p, r.x, r.y, r.f->rule, r.f->path, r.f->text);
  }
  ring_count = 0;
  panel_end();
}

// The modes of band, and how many.
const CalMode *band_modes(CalBand band, int *n) {
  *n = band == BAND_2G ? 4 : 3;
  return band == BAND_2G ? kModes2G : kModes5G;
}

bool chain_in_use(int ch) { return (scene.chains >> ch) & 1; }

// How many gains of the records of band xpdGain puts in use: its bits set.
int gains_in_use(CalBand band) {
  const CalModal *m = cal_modal(scene.l, band);
  size_t off = scene.layout == LAYOUT_DUAL ? offsetof(DualModalHeader, xpdGain)
                                           : offsetof(V4kModalHeader, xpdGain);
  unsigned x = eep_u8(scene.img, m->off + off);
  int n = 0;
  for (; x != 0; x >>= 1)
    n += x & 1;
  return n;
}

// The gains of the record of chain ch, pier p drawn: those in use, and any
// further one that holds data.
int gains_drawn(const CalPierTable &t, int ch, int p) {
  int gains = scene.open_loop ? CAL_OPEN_GAINS : t.gains;
  int n = gains_in_use(t.band);
  for (int g = n; g < gains; g++) {
    CalCurve c;
    cal_curve(scene.img, t, ch, p, g, &c);
    for (int j = 0; j < CAL_POINTS; j++)
      if (c.pwr[j] != 0 || c.vpd[j] != 0)
        n = g + 1;
  }
  return n < gains ? n : gains;
}

// The points of one gain: (vpd, dBm) closed loop, (vpdPdg, pwrPdg) open.
// paths[j] gets each point's path when not null.
void gain_points(const CalPierTable &t, int ch, int p, int g, double *xs, double *ys) {
  if (scene.open_loop) {
    CalOpenPoint pts[CAL_POINTS];
    cal_open_points(scene.img, t, ch, p, g, pts);
    for (int j = 0; j < CAL_POINTS; j++) {
      xs[j] = pts[j].vpdPdg;
      ys[j] = pts[j].pwrPdg;
    }
  } else {
    CalCurve c;
    cal_curve(scene.img, t, ch, p, g, &c);
    for (int j = 0; j < CAL_POINTS; j++) {
      xs[j] = c.vpd[j];
      ys[j] = c.pwr[j] / 4.0;
    }
  }
}

// The step line of slot, chain ch: each used edge with a frequency at its
// limit, held to the next edge's channel. Returns the points; edges[k] the
// edge of point k (-1 for a corner).
int ctl_steps(int slot, int ch, CalBand band, double *xs, double *ys, int *edges) {
  const CalCtlTable &ctl = *scene.l->ctl;
  int n = 0;
  for (int j = 0; j < ctl.edges; j++) {
    CalCtlEdge e;
    cal_ctl_edge(scene.img, ctl, slot, ch, j, band, &e);
    if (!e.used || !e.has_mhz)
      continue;
    if (n > 0) {  // the corner: the last limit up to this channel
      xs[n] = e.mhz;
      ys[n] = ys[n - 1];
      edges[n++] = -1;
    }
    xs[n] = e.mhz;
    ys[n] = e.limit2x / 2.0;
    edges[n++] = j;
  }
  return n;
}

// The slots of band and mode, one after another: the next slot after slot.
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

// The piers of band in use with a frequency; *mhz of pier p.
bool pier_drawn(const CalPierTable &t, int p, unsigned *mhz) {
  return cal_pier_mhz(scene.img, t, p, mhz);
}

int pier_count(const CalPierTable *t) {
  int n = 0;
  unsigned mhz;
  for (int p = 0; t != nullptr && p < t->piers; p++)
    n += pier_drawn(*t, p, &mhz);
  return n;
}

int rows(int n, int cols) { return (n + cols - 1) / cols; }

int band_height(CalBand band) {
  int nmodes;
  band_modes(band, &nmodes);
  int piers = pier_count(cal_pier_table(scene.l, band));
  return BAND_H + rows(nmodes, T_COLS) * (T_TOP + T_PLOT_H + T_BOTTOM) + LEGEND_H +
         BAND_H + rows(piers, C_COLS) * (C_TOP + C_PLOT_H + C_BOTTOM) + LEGEND_H;
}

// The panel of cell i of a grid of cols, whose row 0 starts at y.
Panel cell_panel(const Axis &x, const Axis &y, int i, int cols, int cell_w, int left,
                 int right, int top, int plot_h, int bottom, int y0) {
  Panel p = {x, y};
  int col = i % cols, row = i / cols;
  p.x.p0 = MARGIN + col * cell_w + left;
  p.x.p1 = MARGIN + (col + 1) * cell_w - right;
  double top_px = y0 + row * (top + plot_h + bottom) + top;
  p.y.p0 = top_px + plot_h;
  p.y.p1 = top_px;
  return p;
}

void draw_targets(CalBand band, CalMode mode, const Panel &p) {
  char title[48], path[CAL_PATH_MAX];
  snprintf(title, sizeof title, "%s targets and CTL limits", cal_mode_name(band, mode));
  panel_begin(p, title, "frequency (MHz)", "power (dBm)");
  // The CTL limits first, below the targets.
  const CalCtlTable *ctl = scene.l->ctl;
  int k = 0;
  for (int slot = next_slot(-1, band, mode); slot >= 0; slot = next_slot(slot, band, mode), k++) {
    const char *cls = kSlotClass[k % 4];
    CalCtlSlot s;
    cal_ctl_slot(scene.img, *ctl, slot, &s);
    bool labelled = false;
    for (int ch = 0; ch < ctl->chains; ch++) {
      double xs[16], ys[16];
      int edges[16];
      int n = chain_in_use(ch) ? ctl_steps(slot, ch, band, xs, ys, edges) : 0;
      char line_cls[32];
      snprintf(line_cls, sizeof line_cls, "ctl %s", cls);
      mark_line(p, xs, ys, n, line_cls, nullptr);
      for (int i = 0; i < n; i++) {
        if (edges[i] < 0)
          continue;
        char tip[128];
        snprintf(tip, sizeof tip, "ctlIndex 0x%02x chain %d edge %d: %g MHz, %g dBm",
                 s.index, ch, edges[i], xs[i], ys[i]);
        mark_dot(p, xs[i], ys[i], 2, cls, cal_ctl_edge_path(path, slot, ch, edges[i], "pow"),
                 tip);
        check_mark(path, xs[i], ys[i]);
        check_mark(cal_ctl_edge_path(path, slot, ch, edges[i], "chan"), xs[i], ys[i]);
      }
      if (n > 0 && !labelled) {
        svg_text(axis_px(p.x, xs[n - 1]) + 3, axis_px(p.y, ys[n - 1]) + 3, ANCHOR_START,
                 cls, "0x%02x", s.index);
        check_mark(cal_ctl_index_path(path, slot), xs[n - 1], ys[n - 1]);
        labelled = true;
      }
    }
  }
  // The target table: every rate group, the lowest and highest marked.
  const CalTargetTable *t = cal_target_table(scene.l, band, mode);
  if (t != nullptr) {
    int powers = t->powers;
    for (int pass = 0; pass < 2; pass++) {
      for (int r = 0; r < powers; r++) {
        bool edge_rate = r == 0 || r == powers - 1;
        if (edge_rate != (pass == 1))
          continue;
        double xs[8], ys[8];
        int n = 0;
        for (int i = 0; i < t->entries; i++) {
          CalTarget e;
          if (!cal_target(scene.img, *t, i, &e) || !e.has_mhz)
            continue;
          xs[n] = e.mhz;
          ys[n++] = e.pow2x[r] / 2.0;
        }
        mark_line(p, xs, ys, n, !edge_rate ? "mid" : r == 0 ? "lo" : "hi", nullptr);
      }
    }
    for (int i = 0; i < t->entries; i++) {
      CalTarget e;
      if (!cal_target(scene.img, *t, i, &e) || !e.has_mhz)
        continue;
      for (int r = 0; r < powers; r++) {
        double y = e.pow2x[r] / 2.0;
        cal_target_path(path, *t, i, r);
        if (r == 0 || r == powers - 1) {
          char tip[128];
          snprintf(tip, sizeof tip, "%u MHz, rate %d: %g dBm", e.mhz, r, y);
          mark_dot(p, e.mhz, y, 2.5, "dot", path, tip);
        }
        check_mark(path, e.mhz, y);
      }
    }
  }
  end_panel(p);
}

void draw_curves(const CalPierTable &t, int p, unsigned mhz, const Panel &pn) {
  char title[32], path[CAL_PATH_MAX];
  snprintf(title, sizeof title, "pier %d: %u MHz", p, mhz);
  panel_begin(pn, title, scene.open_loop ? "vpdPdg" : "vpd",
              scene.open_loop ? "pwrPdg" : "power (dBm)");
  check_mark(cal_pier_path(path, t, p), (pn.x.p0 + pn.x.p1) / 2 + 40, pn.y.p1 - 9, true);
  for (int ch = 0; ch < t.chains; ch++) {
    int gains = chain_in_use(ch) ? gains_drawn(t, ch, p) : 0;
    for (int g = 0; g < gains; g++) {
      double xs[CAL_POINTS], ys[CAL_POINTS];
      gain_points(t, ch, p, g, xs, ys);
      char cls[32];
      snprintf(cls, sizeof cls, "c%d g%d", ch, g);
      mark_line(pn, xs, ys, CAL_POINTS, cls, cal_point_path(path, t, p, ch, g, -1, nullptr));
      for (int j = 0; j < CAL_POINTS; j++) {
        const char *members[2] = {"pwr", "vpd"};
        if (scene.open_loop)
          members[0] = "pwrPdg", members[1] = "vpdPdg";
        for (const char *m : members)
          check_mark(cal_point_path(path, t, p, ch, g, j, m), xs[j], ys[j]);
      }
    }
  }
  end_panel(pn);
}

// The panels of targets and limits of band, from y on.
void draw_target_panels(CalBand band, const Axis &x, const Axis &y, int y0) {
  int nmodes;
  const CalMode *modes = band_modes(band, &nmodes);
  for (int m = 0; m < nmodes; m++)
    draw_targets(band, modes[m],
                 cell_panel(x, y, m, T_COLS, T_CELL_W, T_LEFT, T_RIGHT, T_TOP, T_PLOT_H,
                            T_BOTTOM, y0));
}

// The panels of curves of band, from y on; how many.
int draw_curve_panels(CalBand band, const Axis &x, const Axis &y, int y0) {
  const CalPierTable *t = cal_pier_table(scene.l, band);
  int i = 0;
  unsigned mhz;
  for (int p = 0; t != nullptr && p < t->piers; p++)
    if (pier_drawn(*t, p, &mhz))
      draw_curves(*t, p, mhz,
                  cell_panel(x, y, i++, C_COLS, C_CELL_W, C_LEFT, C_RIGHT, C_TOP, C_PLOT_H,
                             C_BOTTOM, y0));
  return i;
}

// The axes that fit the box (empty: around 0), within max_ticks steps.
void fit(const Bounds &b, int max_ticks, Axis *x, Axis *y) {
  *x = axis_fit(b.x0, b.x1, max_ticks);
  *y = axis_fit(b.y0, b.y1, 6);
}

// One band's panels from y on; returns the y after them. Each group of
// panels is drawn twice: measuring, for one scale that holds every value
// of the band, then for real.
int draw_band(CalBand band, int y) {
  Bounds tb = {kBandMhz[band][0], kBandMhz[band][1], 0, 0, false}, cb = {};
  Axis unit = {0, 1, 1, 0, 1};
  svg_measure(&tb);
  draw_target_panels(band, unit, unit, 0);
  tb.x0 = tb.x0 < kBandMhz[band][0] ? tb.x0 : kBandMhz[band][0];
  tb.x1 = tb.x1 > kBandMhz[band][1] ? tb.x1 : kBandMhz[band][1];
  svg_measure(&cb);
  draw_curve_panels(band, unit, unit, 0);
  svg_measure(nullptr);
  Axis x, yv;

  svg_text(MARGIN, y + 20, ANCHOR_START, "h1", "%s band: target powers and CTL limits",
           cal_band_name(band));
  y += BAND_H;
  fit(tb, 6, &x, &yv);
  draw_target_panels(band, x, yv, y);
  int nmodes;
  band_modes(band, &nmodes);
  y += rows(nmodes, T_COLS) * (T_TOP + T_PLOT_H + T_BOTTOM) + 14;
  double lx = MARGIN + T_LEFT;
  lx = svg_legend(lx, y, "lo", false, "lowest rate group");
  lx = svg_legend(lx, y, "hi", false, "highest rate group");
  lx = svg_legend(lx, y, "mid", false, "other rate groups");
  lx = svg_legend(lx, y, "ctl k0", false, "CTL limit, its ctlIndex");
  svg_legend(lx, y, "ring", true, "finding, its rule");
  y += LEGEND_H - 14;

  svg_text(MARGIN, y + 20, ANCHOR_START, "h1", "%s band: power detector curves, %s",
           cal_band_name(band), scene.open_loop ? "open loop" : "closed loop");
  y += BAND_H;
  fit(cb, 4, &x, &yv);
  int piers = draw_curve_panels(band, x, yv, y);
  y += rows(piers, C_COLS) * (C_TOP + C_PLOT_H + C_BOTTOM) + 14;
  lx = MARGIN + C_LEFT;
  static const char *const kChains[] = {"c0", "chain 0", "c1", "chain 1", "c2", "chain 2"};
  static const char *const kGains[] = {"c0", "gain 0", "c0 g1", "gain 1",
                                       "c0 g2", "gain 2", "c0 g3", "gain 3"};
  for (int ch = 0; ch < scene.l->chains; ch++)
    if (chain_in_use(ch))
      lx = svg_legend(lx, y, kChains[2 * ch], false, kChains[2 * ch + 1]);
  for (int g = 0; g < (scene.open_loop ? CAL_OPEN_GAINS : CAL_GAINS_MAX); g++)
    lx = svg_legend(lx, y, kGains[2 * g], false, kGains[2 * g + 1]);
  return y + LEGEND_H - 14;
}

}  // namespace

void plot_image(const EepromImage *img, const PlotSource *src) {
  scene.img = img;
  scene.layout = src->check.layout;
  scene.l = cal_layout(scene.layout);
  scene.bands = cal_bands(img, scene.layout) & scene.l->bands_possible;
  scene.chains = cal_chains(img, scene.layout);
  scene.open_loop = cal_open_loop(img, scene.layout);
  plot_findings(img, scene.layout, &scene.fs);

  int h = HEAD_H;
  for (CalBand b : kBands)
    if (cal_band_in_use(scene.bands, b))
      h += band_height(b);
  int lines = scene.fs.count + (scene.fs.more > 0) + 1;
  h += BAND_H + lines * LINE_H + MARGIN;

  static char title[NAME_TEXT_MAX + 16];
  snprintf(title, sizeof title, "nvplot: %s", name_text(src->file).s);
  svg_begin(PAGE_W, h, title);
  svg_text(MARGIN, 22, ANCHOR_START, "h1", "%s", title);
  const LayoutInfo *li = layout_info(scene.layout);
  const ImageCheck &c = src->check;
  char where[48] = "";
  if (src->located)
    snprintf(where, sizeof where, ", at 0x%llx%s", src->offset, src->searched ? " (found)" : "");
  svg_text(MARGIN, 42, ANCHOR_START, nullptr,
           "%s image%s, %s-endian fields, checksum %s; bands in use: %s%s%s; chains "
           "in use: %s%s%s",
           li->title, where, order_name(c.big_endian), c.intact ? "as expected" : "wrong",
           cal_band_in_use(scene.bands, BAND_2G) ? "2 GHz" : "",
           scene.bands == 3 ? ", " : "", cal_band_in_use(scene.bands, BAND_5G) ? "5 GHz" : "",
           chain_in_use(0) ? "0 " : "", chain_in_use(1) ? "1 " : "", chain_in_use(2) ? "2" : "");
  int y = HEAD_H;
  for (CalBand b : kBands)
    if (cal_band_in_use(scene.bands, b))
      y = draw_band(b, y);

  svg_text(MARGIN, y + 20, ANCHOR_START, "h1", "Findings of nvcheck's rules");
  y += BAND_H;
  for (int i = 0; i < scene.fs.count; i++, y += LINE_H) {
    const PlotFinding &f = scene.fs.f[i];
    svg_text(MARGIN, y + 11, ANCHOR_START, f.severity, "%s [%s] %s: %s%s", f.severity, f.rule,
             f.path, f.text, f.drawn ? "" : " (not drawn)");
  }
  if (scene.fs.more > 0) {
    svg_text(MARGIN, y + 11, ANCHOR_START, nullptr, "and %d more", scene.fs.more);
    y += LINE_H;
  }
  if (scene.fs.count == 0)
    svg_text(MARGIN, y + 11, ANCHOR_START, nullptr, "none: plausible");
  svg_end();
}
