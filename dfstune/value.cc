#include <stdint.h>

#include "dfstune.h"

RadarValueStatus radar_value(const char *text, int32_t *value) {
  const char *p = text;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+')
    p++;
  if (*p < '0' || *p > '9')
    return RADAR_VALUE_NOT_DECIMAL;
  // The magnitude is bounded by 2^31 (the most negative value) as it grows;
  // past the bound the rest must still be digits for the range to be the
  // fault.
  const uint32_t limit = negative ? 0x80000000u : 0x7fffffffu;
  uint32_t mag = 0;
  bool range = false;
  for (; *p >= '0' && *p <= '9'; p++) {
    uint32_t digit = (uint32_t)(*p - '0');
    if (range || mag > (limit - digit) / 10)
      range = true;
    else
      mag = mag * 10 + digit;
  }
  if (*p != '\0')
    return RADAR_VALUE_NOT_DECIMAL;
  if (range)
    return RADAR_VALUE_RANGE;
  int32_t v = negative ? (int32_t)(0u - mag) : (int32_t)mag;
  if (v == RADAR_UNCHANGED)
    return RADAR_VALUE_RESERVED;
  *value = v;
  return RADAR_VALUE_OK;
}

const char *radar_value_problem(RadarValueStatus st) {
  switch (st) {
    case RADAR_VALUE_OK:
      break;
    case RADAR_VALUE_NOT_DECIMAL:
      return "not a decimal integer (an optional sign and digits only)";
    case RADAR_VALUE_RANGE:
      // INT32_MIN and INT32_MAX, written out.
      return "value out of range (-2147483648 to 2147483647)";
    case RADAR_VALUE_RESERVED:
      return "value reserved (the driver's leave-unchanged mark)";
  }
  return "";
}
