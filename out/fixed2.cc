/*
 * Integer-only text for decimal, two-digit hex and two-decimal numbers: each put_ routine writes
 * at p with no NUL and returns the end, put_fixed2 uses put_dec for its whole part, and fixed2
 * adds the NUL.
 */
#include "fixed2.h"

char *put_dec(char *p, uint32_t v) {
  if (v < 10) {  // the point and edge numbers, and many values
    *p++ = (char)('0' + v);
    return p;
  }
  if (v < 100) {  // most of the rest: without the loop's reversal
    p[0] = (char)('0' + v / 10);
    p[1] = (char)('0' + v % 10);
    return p + 2;
  }
  // Ten bytes hold the longest uint32_t, 4294967295; the digits come out last first and are copied
  // back in order.
  char digits[10];
  int n = 0;
  do {
    digits[n++] = (char)('0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (n > 0)
    *p++ = digits[--n];
  return p;
}

char *put_hex2(char *p, unsigned v) {
  static const char kDigits[] = "0123456789abcdef";
  *p++ = kDigits[(v >> 4) & 0xf];
  *p++ = kDigits[v & 0xf];
  return p;
}

char *put_fixed2(char *p, int32_t count, unsigned steps) {
  // Taking the magnitude in unsigned arithmetic keeps INT32_MIN from overflowing.
  uint32_t mag = count < 0 ? 0u - (uint32_t)count : (uint32_t)count;
  // With steps 2 or 4 each step is 50 or 25 hundredths: -5 / 2 gives mag 5, remainder 1 times 50 =
  // 50, whole 2, so "-2.50".
  uint32_t hundredths = mag % steps * (100 / steps);
  if (count < 0)
    *p++ = '-';
  p = put_dec(p, mag / steps);
  *p++ = '.';
  *p++ = (char)('0' + hundredths / 10);
  *p++ = (char)('0' + hundredths % 10);
  return p;
}

const char *fixed2(char buf[FIXED2_BUF], int32_t count, unsigned steps) {
  *put_fixed2(buf, count, steps) = '\0';
  return buf;
}
