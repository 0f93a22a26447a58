// The open-loop point line, built in the writer's line buffer, against
// snprintf of its format.
#include <stdio.h>

#include <string>

#include <gtest/gtest.h>

#include "field_writer.h"
#include "nvdual.h"

namespace {

TEST(DualCalOpen, PointLikeItsFormat) {
  // Each of the four fields through every byte value, the others moving too.
  char want[128];
  for (unsigned j = 0; j < 5; j++)
    for (unsigned b = 0; b < 256; b++) {
      const unsigned v[4] = {b, 255 - b, (b * 7) & 0xff, (b + 128) & 0xff};
      snprintf(want, sizeof want,
               "      %d: pwrPdg: %d, vpdPdg: %d, pcdac: %d, empty: %d\n",
               (int)j, (int)v[0], (int)v[1], (int)v[2], (int)v[3]);
      char *start = field_line_start();
      std::string got(start, put_cal_open_point(start, j, v));
      ASSERT_EQ(want, got) << j << " " << b;
    }
}

}  // namespace
