#include <stdint.h>

#include <string>

#include <gtest/gtest.h>

#include "dfstune.h"

namespace {

struct Case {
  const char *text;
  int32_t value;
};

// Values in range convert as atoi does.
TEST(RadarValue, ConvertsLikeAtoi) {
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-30", -30},
      {"+17", 17},
      {"  \t\n\v\f\r12", 12},
      {" -5x", -5},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"+", 0},
      {"--3", 0},
      {"+-3", 0},
      {"- 3", 0},
      {"0x10", 0},
      {"1e3", 1},
      {"3.9", 3},
      {"65535", 65535},
      {"000000000000000000000042", 42},
      {"-0000000000002147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
  };
  for (const Case &c : cases) {
    int32_t v = 12345;
    EXPECT_TRUE(radar_value(c.text, &v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

// Beyond the signed 32-bit range the value is refused and left alone.
TEST(RadarValue, RefusesValuesOutOfRange) {
  const char *cases[] = {
      "2147483648",  "-2147483649", "4294967296",          "4294967295",
      "99999999999", " +2147483648abc", "-9223372036854775808", "18446744073709551617",
      "2147483650",  "21474836470",
  };
  for (const char *text : cases) {
    int32_t v = 12345;
    EXPECT_FALSE(radar_value(text, &v)) << text;
    EXPECT_EQ(v, 12345) << text;
  }
}

// Every prefix of a valid value converts to the number its digits so far
// make.
TEST(RadarValue, EveryPrefix) {
  const std::string full = " -2147483648";
  const int64_t expect[] = {0, 0, 0, -2, -21, -214, -2147, -21474, -214748, -2147483,
                            -21474836, -214748364, -2147483648};
  for (size_t n = 0; n <= full.size(); n++) {
    int32_t v = 1;
    ASSERT_TRUE(radar_value(full.substr(0, n).c_str(), &v)) << n;
    EXPECT_EQ(v, expect[n]) << full.substr(0, n);
  }
}

}  // namespace
