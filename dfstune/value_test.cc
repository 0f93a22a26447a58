#include <stdint.h>

#include <string>

#include <gtest/gtest.h>

#include "dfstune.h"

namespace {

struct Case {
  const char *text;
  int32_t value;
};

// A whole decimal integer: an optional sign and digits, nothing else.
TEST(RadarValue, Converts) {
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"-30", -30},
      {"+17", 17},
      {"-0", 0},
      {"+0", 0},
      {"65534", 65534},
      {"65536", 65536},
      {"-65535", -65535},
      {"000000000000000000000042", 42},
      {"-0000000000002147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
  };
  for (const Case &c : cases) {
    int32_t v = 12345;
    EXPECT_EQ(radar_value(c.text, &v), RADAR_VALUE_OK) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

// Anything else is refused, the value left alone: what atoi would have
// turned into 0 or into its leading digits.
TEST(RadarValue, RefusesWhatIsNotADecimalInteger) {
  const char *cases[] = {
      "abc", "", "-", "+", "--3", "+-3", "- 3", "0x10", "1e3", "3.9", "12abc",
      " 12", "  \t\n\v\f\r12", "12 ", "12\n", " -5x", "1 2", "٣", "+ 1", "2147483648x",
      "99999999999999999999z",
  };
  for (const char *text : cases) {
    int32_t v = 12345;
    EXPECT_EQ(radar_value(text, &v), RADAR_VALUE_NOT_DECIMAL) << text;
    EXPECT_EQ(v, 12345) << text;
  }
}

// Beyond the signed 32-bit range the value is refused and left alone.
TEST(RadarValue, RefusesValuesOutOfRange) {
  const char *cases[] = {
      "2147483648",  "-2147483649", "4294967296",          "4294967295",
      "99999999999", "+2147483648", "-9223372036854775808", "18446744073709551617",
      "2147483650",  "21474836470", "4294967296000000000000000000",
  };
  for (const char *text : cases) {
    int32_t v = 12345;
    EXPECT_EQ(radar_value(text, &v), RADAR_VALUE_RANGE) << text;
    EXPECT_EQ(v, 12345) << text;
  }
}

// 65535 is the driver's leave-unchanged mark: refused in every spelling.
TEST(RadarValue, RefusesTheUnchangedMark) {
  for (const char *text : {"65535", "+65535", "0065535"}) {
    int32_t v = 12345;
    EXPECT_EQ(radar_value(text, &v), RADAR_VALUE_RESERVED) << text;
    EXPECT_EQ(v, 12345) << text;
  }
}

// Every prefix of a valid value: the sign alone is not a number, every
// longer prefix is the number its digits so far make.
TEST(RadarValue, EveryPrefix) {
  const std::string full = "-2147483648";
  const int64_t expect[] = {0, 0, -2, -21, -214, -2147, -21474, -214748, -2147483,
                            -21474836, -214748364, -2147483648};
  for (size_t n = 0; n <= full.size(); n++) {
    int32_t v = 1;
    RadarValueStatus st = radar_value(full.substr(0, n).c_str(), &v);
    if (n < 2) {
      EXPECT_EQ(st, RADAR_VALUE_NOT_DECIMAL) << n;
      EXPECT_EQ(v, 1);
    } else {
      ASSERT_EQ(st, RADAR_VALUE_OK) << n;
      EXPECT_EQ(v, expect[n]) << full.substr(0, n);
    }
  }
}

}  // namespace
