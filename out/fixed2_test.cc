/*
 * Checks each integer writer against snprintf's text for the same conversion: every count from
 * -32768 to 65535 in both steps, decimal edges up to 4294967295, and all 256 two-digit hex values.
 */
#include "fixed2.h"

#include <stdio.h>

#include <gtest/gtest.h>

namespace {

TEST(Fixed2, SameTextAsPercentTwoF) {
  // Every value a byte, a signed byte or a 16-bit word can hold, both steps.
  char want[64], buf[FIXED2_BUF];
  for (int32_t count = -32768; count <= 65535; count++) {
    snprintf(want, sizeof want, "%.2f", count * 0.5);
    ASSERT_STREQ(want, fixed2(buf, count, 2)) << count;
    snprintf(want, sizeof want, "%.2f", count * 0.25);
    ASSERT_STREQ(want, fixed2(buf, count, 4)) << count;
  }
  // A negative count whose whole part is 0 still gets its sign.
  EXPECT_STREQ("-0.50", fixed2(buf, -1, 2));
  // The most negative count.
  EXPECT_STREQ("-1073741824.00", fixed2(buf, INT32_MIN, 2));
}

TEST(Fixed2, DecimalLikePercentU) {
  const uint32_t values[] = {0, 1, 9, 10, 99, 100, 255, 65535, 4294967295u};
  char want[16], got[16];
  for (uint32_t v : values) {
    snprintf(want, sizeof want, "%u", v);
    *put_dec(got, v) = '\0';
    EXPECT_STREQ(want, got);
  }
}

TEST(Fixed2, HexLikePercentTwoX) {
  char want[8], got[8];
  for (unsigned v = 0; v < 256; v++) {
    snprintf(want, sizeof want, "%.2x", v);
    *put_hex2(got, v) = '\0';
    ASSERT_STREQ(want, got) << v;
  }
}

}  // namespace
