// A linear axis of the picture: a range of values (MHz, dBm, detector
// counts) laid on a range of pixels, with ticks at round values.
//
// The map is exactly linear, and the SVG says it: every panel carries its two
// axes as attributes (wl:x="LO HI P0 P1", the value LO at pixel P0 and HI at
// P1), and every mark its values beside its pixels, so that a reader (a test)
// can take a point's coordinates and find the value it was drawn from:
//
//   pixel = P0 + (value - LO) * (P1 - P0) / (HI - LO)
//
// Pixels are written with two decimals (within 0.005 of the map).
#ifndef WLANDIAG_NVPLOT_AXIS_H_
#define WLANDIAG_NVPLOT_AXIS_H_

struct Axis {
  double lo, hi;  // the values at the two ends, each on a tick
  double step;    // between ticks
  double p0, p1;  // the pixels of lo and hi (p1 < p0 for an upward axis)
};

// An axis that holds every value from lo to hi (lo <= hi), with at most
// max_ticks steps between round ticks (1, 2 or 5 times a power of ten, or a
// quarter or a half): lo and hi widened to the ticks around them, and a
// range of one value widened by a step. Its pixels are set by the caller.
Axis axis_fit(double lo, double hi, int max_ticks);

// The pixel of value v.
double axis_px(const Axis &a, double v);

#endif  // WLANDIAG_NVPLOT_AXIS_H_
