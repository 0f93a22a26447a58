// A linear axis of the picture: a range of values (MHz, dBm, detector
// counts) laid on a range of pixels, with ticks at round values.
//
// Values are counted in quarters (a "q": 70 q is 17.5 dBm, 20480 q is
// 5120 MHz), the finest step any calibration value has, so that every value
// and every computation is an exact integer. Pixels are counted in
// hundredths and written with two decimals.
//
// The map is linear, and the SVG says it: every panel carries its two axes
// as attributes (wl:x="LO HI P0 P1", the value LO at pixel P0 and HI at P1),
// and every mark its values beside its pixels, so that a reader (a test)
// can take a point's coordinates and find the value it was drawn from:
//
//   pixel = P0 + (value - LO) * (P1 - P0) / (HI - LO)
//
// within 0.005 (the pixel is rounded to the nearest hundredth).
#ifndef WLANDIAG_NVPLOT_AXIS_H_
#define WLANDIAG_NVPLOT_AXIS_H_

enum { Q = 4 };  // quarters in a unit

struct Axis {
  int lo, hi;  // the values at the two ends, in q, each on a tick
  int step;    // between ticks, in q
  int p0, p1;  // the pixels of lo and hi (p1 < p0 for an upward axis)
};

// An axis that holds every value from lo to hi (in q, lo <= hi), with at
// most max_ticks steps between round ticks (a quarter or a half, or 1, 2 or 5
// times a power of ten): lo and hi widened to the ticks around them, and a
// range of one value widened by a step. Its pixels are set by the caller.
Axis axis_fit(int lo, int hi, int max_ticks);

// The pixel of value v (in q), in hundredths of a pixel, rounded.
int axis_px(const Axis &a, int v);

#endif  // WLANDIAG_NVPLOT_AXIS_H_
