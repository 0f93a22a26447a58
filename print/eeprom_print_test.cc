// The lines built in the field writer's line buffer against snprintf of the
// formats they stand for, over every value their fields can hold.
#include "eeprom_print.h"

#include <stdio.h>

#include <string>

#include <gtest/gtest.h>

#include "field_writer.h"

namespace {

// The piece written by put from the start of the line buffer.
template <typename Put>
std::string piece(Put put) {
  char *start = field_line_start();
  return std::string(start, put(start));
}

TEST(EepromPrint, TargetPowerLikeItsFormat) {
  char want[32];
  for (unsigned v = 0; v < 256; v++) {
    snprintf(want, sizeof want, " %.2f", v * 0.5);
    ASSERT_EQ(want, piece([v](char *p) { return put_target_power(p, v); }))
        << v;
  }
}

TEST(EepromPrint, CalPointLikeItsFormat) {
  char want[64];
  for (unsigned j = 0; j < 5; j++)
    for (unsigned pwr = 0; pwr < 256; pwr++)
      for (unsigned vpd = 0; vpd < 256; vpd++) {
        snprintf(want, sizeof want, "%d:(%.2f/%d) ", (int)j, pwr * 0.25,
                 (int)vpd);
        ASSERT_EQ(want, piece([=](char *p) {
                    return put_cal_point(p, j, pwr, vpd);
                  }))
            << j << " " << pwr << " " << vpd;
      }
}

TEST(EepromPrint, CtlEdgeItemLikeItsFormat) {
  // Every byte, the flag bits included, at every edge number a line can hold.
  char want[64];
  for (unsigned j = 0; j < 16; j++)
    for (unsigned b = 0; b < 256; b++) {
      snprintf(want, sizeof want, " %d:pow=%d,flag=%.2x", (int)j,
               (int)(b & 0x3f), b >> 6);
      ASSERT_EQ(want,
                piece([=](char *p) { return put_ctl_edge_item(p, j, b ^ 0x5a, b, (int)b - 1); }))
          << j << " " << b;
    }
}

}  // namespace
