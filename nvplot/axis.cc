#include "axis.h"

namespace {

// The round steps, smallest first: quarter-dB powers up to a band's MHz.
const double kSteps[] = {0.25, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000};

// The largest multiple of step at or below v (v may be negative).
double floor_to(double v, double step) {
  long n = (long)(v / step);
  if ((double)n * step > v)
    n--;
  return (double)n * step;
}

double ceil_to(double v, double step) { return -floor_to(-v, step); }

}  // namespace

Axis axis_fit(double lo, double hi, int max_ticks) {
  Axis a = {};
  for (double s : kSteps) {
    a.step = s;
    a.lo = floor_to(lo, s);
    a.hi = ceil_to(hi, s);
    if (a.hi == a.lo)
      a.hi += s;
    if ((a.hi - a.lo) / s <= max_ticks)
      break;
  }
  return a;
}

double axis_px(const Axis &a, double v) {
  return a.p0 + (v - a.lo) * (a.p1 - a.p0) / (a.hi - a.lo);
}
