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

// The JSON printed by print, in an object of its own.
template <typename Print>
std::string json_of(Print print) {
  field_set_json(true);
  testing::internal::CaptureStdout();
  field_begin("-", "test");
  print();
  field_end();
  field_set_json(false);
  return testing::internal::GetCapturedStdout();
}

// The frequency of a channel byte is worked out in the band the table's
// description gives, whatever its key and heading say: a table keyed as a
// 2 GHz one but described as 5 GHz gives 5 GHz frequencies. 0x00 has none.
TEST(EepromPrint, TheBandIsTheTablesNotItsHeading) {
  EepromImage img = {};
  img.words[0] = 0x2270;  // entry 0: channel 0x70, first power 0x22
  img.words[5] = 0x2200;  // entry 2 (byte 10): channel 0x00
  const CalTargetTable five = {BAND_5G, MODE_LEGACY, "2Ghz odd", 0, 3, 4, 5};
  const CalTargetTable two = {BAND_2G, MODE_LEGACY, "5Ghz odd", 0, 3, 4, 5};
  // The document of one table, keyed key, its entry 0 at mhz.
  auto doc = [](const std::string &key, const std::string &mhz) {
    return "{\"file\":\"-\",\"layout\":\"test\",\"" + key + "\":{"
           "\"0\":{\"bChannel\":112,\"bChannelMHz\":" + mhz +
           ",\"dBm\":[17.0,0.0,0.0,0.0]},"
           "\"1\":{\"bChannel\":0,\"bChannelMHz\":null,\"dBm\":[0.0,0.0,0.0,0.0]},"
           "\"2\":{\"bChannel\":0,\"bChannelMHz\":null,\"dBm\":[17.0,0.0,0.0,0.0]}}}\n";
  };
  EXPECT_EQ(doc("2Ghz odd", "5360"), json_of([&] { print_target_tables(&img, &five, 1); }));
  EXPECT_EQ(doc("5Ghz odd", "2412"), json_of([&] { print_target_tables(&img, &two, 1); }));
}

}  // namespace
