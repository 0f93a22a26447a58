// The axes: round ticks around the values, and the map the SVG declares.
#include "axis.h"

#include <gtest/gtest.h>

namespace {

TEST(Axis, Fit) {
  // Values in q (quarters); the cases in units for reading.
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
      {-3.5, -0.25, 4, -4, 0, 1},
      {0, 0, 4, 0, 0.25, 0.25},
      {0, 255, 6, 0, 300, 50},           // detector counts
      {0, 100000, 4, 0, 100000, 2000},   // past the largest step: the largest
  };
  for (const auto &c : cases) {
    Axis a = axis_fit((int)(c.lo * Q), (int)(c.hi * Q), c.ticks);
    EXPECT_EQ(c.want_lo * Q, a.lo) << c.lo << ".." << c.hi;
    EXPECT_EQ(c.want_hi * Q, a.hi) << c.lo << ".." << c.hi;
    EXPECT_EQ(c.want_step * Q, a.step) << c.lo << ".." << c.hi;
  }
}

TEST(Axis, Pixels) {
  Axis a = axis_fit(0, 20 * Q, 8);  // 0..20 dBm, upward: 0 at 300, 20 at 100
  a.p0 = 300;
  a.p1 = 100;
  EXPECT_EQ(30000, axis_px(a, 0));
  EXPECT_EQ(10000, axis_px(a, 20 * Q));
  EXPECT_EQ(12500, axis_px(a, 70));  // 17.5 dBm
  EXPECT_EQ(29750, axis_px(a, 1));   // 0.25 dBm: 300 - 2.5
  // 2400..2500 MHz on 62..470: 2412 MHz at 62 + 12 * 4.08 = 110.96.
  Axis f = axis_fit(2400 * Q, 2500 * Q, 6);
  f.p0 = 62;
  f.p1 = 470;
  EXPECT_EQ(11096, axis_px(f, 2412 * Q));
  // A third: 1/3 of 100 pixels is 33.333..., rounded to 33.33.
  Axis t = {0, 3, 1, 0, 100};
  EXPECT_EQ(3333, axis_px(t, 1));
  EXPECT_EQ(6667, axis_px(t, 2));
}

}  // namespace
