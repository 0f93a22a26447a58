// The lines built in buffers against snprintf of the formats they stand for,
// over every value their fields can hold.
#include "eeprom_print.h"

#include <stdio.h>

#include <gtest/gtest.h>

namespace {

TEST(EepromPrint, TargetPowerLikeItsFormat) {
  char want[32], got[32];
  for (unsigned v = 0; v < 256; v++) {
    snprintf(want, sizeof want, " %.2f", v * 0.5);
    *put_target_power(got, v) = '\0';
    ASSERT_STREQ(want, got) << v;
  }
}

TEST(EepromPrint, CalPointLikeItsFormat) {
  char want[64], got[64];
  for (unsigned j = 0; j < 5; j++)
    for (unsigned pwr = 0; pwr < 256; pwr++)
      for (unsigned vpd = 0; vpd < 256; vpd++) {
        snprintf(want, sizeof want, "%d:(%.2f/%d) ", (int)j, pwr * 0.25,
                 (int)vpd);
        *put_cal_point(got, j, pwr, vpd) = '\0';
        ASSERT_STREQ(want, got) << j << " " << pwr << " " << vpd;
      }
}

TEST(EepromPrint, CtlEdgeItemLikeItsFormat) {
  // Every byte, the flag bits included, at every edge number a line can hold.
  char want[64], got[64];
  for (unsigned j = 0; j < 16; j++)
    for (unsigned b = 0; b < 256; b++) {
      snprintf(want, sizeof want, " %d:pow=%d,flag=%.2x", (int)j,
               (int)(b & 0x3f), b >> 6);
      *put_ctl_edge_item(got, j, b) = '\0';
      ASSERT_STREQ(want, got) << j << " " << b;
    }
}

}  // namespace
