// The axes: round ticks around the values, and the map the SVG declares.
#include "axis.h"

#include <gtest/gtest.h>

namespace {

TEST(Axis, Fit) {
  const struct {
    double lo, hi;
    int ticks;
    double want_lo, want_hi, want_step;
  } cases[] = {
      {2412, 2484, 6, 2400, 2500, 20},   // a 2 GHz band's channels
      {4900, 5925, 12, 4900, 6000, 100},
      {5180, 5180, 6, 5180, 5180.25, 0.25},  // one value: one step wide
      {0, 17.5, 8, 0, 20, 5},            // target powers
      {0, 63.75, 8, 0, 70, 10},          // quarter-dB detector powers
      {8.25, 9.5, 6, 8.25, 9.5, 0.25},
      {-3.5, 12, 8, -4, 12, 2},          // below zero: floor, not truncation
      {0, 0, 4, 0, 0.25, 0.25},
      {0, 255, 6, 0, 300, 50},           // detector counts
      {0, 100000, 4, 0, 100000, 2000},   // past the largest step: the largest
  };
  for (const auto &c : cases) {
    Axis a = axis_fit(c.lo, c.hi, c.ticks);
    EXPECT_EQ(c.want_lo, a.lo) << c.lo << ".." << c.hi;
    EXPECT_EQ(c.want_hi, a.hi) << c.lo << ".." << c.hi;
    EXPECT_EQ(c.want_step, a.step) << c.lo << ".." << c.hi;
  }
}

TEST(Axis, Pixels) {
  Axis a = axis_fit(0, 20, 8);  // 0..20 dBm, upward: 0 at 300, 20 at 100
  a.p0 = 300;
  a.p1 = 100;
  EXPECT_EQ(300, axis_px(a, 0));
  EXPECT_EQ(100, axis_px(a, 20));
  EXPECT_EQ(125, axis_px(a, 17.5));
  EXPECT_EQ(350, axis_px(a, -5));  // outside the range: the same line
}

}  // namespace
