#include "axis.h"

namespace {

// The round steps in q, smallest first: quarter-dB powers up to a band's MHz.
const int kSteps[] = {1, 2, 4, 8, 20, 40, 80, 200, 400, 800, 2000, 4000, 8000};

// The largest multiple of step at or below v (v may be negative).
int floor_to(int v, int step) {
  int n = v / step;
  if (n * step > v)
    n--;
  return n * step;
}

}  // namespace

Axis axis_fit(int lo, int hi, int max_ticks) {
  Axis a = {};
  for (int s : kSteps) {
    a.step = s;
    a.lo = floor_to(lo, s);
    a.hi = -floor_to(-hi, s);
    if (a.hi == a.lo)
      a.hi += s;
    if ((a.hi - a.lo) / s <= max_ticks)
      break;
  }
  return a;
}

int axis_px(const Axis &a, int v) {
  // Rounded to the nearest hundredth, halves away from zero.
  int num = (v - a.lo) * (a.p1 - a.p0) * 100, den = a.hi - a.lo;
  int half = (num < 0 ? -den : den) / 2;
  return a.p0 * 100 + (num + half) / den;
}
