#include <stdint.h>

#include "dfstune.h"

bool radar_value(const char *text, int32_t *value) {
  const char *p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
    p++;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+')
    p++;
  // The magnitude is bounded by 2^31 (the most negative value) as it grows.
  const uint32_t limit = negative ? 0x80000000u : 0x7fffffffu;
  uint32_t mag = 0;
  for (; *p >= '0' && *p <= '9'; p++) {
    uint32_t digit = (uint32_t)(*p - '0');
    if (mag > (limit - digit) / 10)
      return false;
    mag = mag * 10 + digit;
  }
  *value = negative ? (int32_t)(0u - mag) : (int32_t)mag;
  return true;
}
