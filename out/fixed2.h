// Numbers, and the labels between them, as text for the decoders' busiest
// lines.
//
// EEPROM powers are counts of half or quarter dB. Their text is exactly what
// "%.2f" prints for count / steps, but built with integer arithmetic: the
// decoders print hundreds of such values, and the C library's floating-point
// conversion costs many times more than the rest of a line.
#ifndef WLANDIAG_OUT_FIXED2_H_
#define WLANDIAG_OUT_FIXED2_H_

#include <stdint.h>

enum { FIXED2_BUF = 16 };

// Writes count / steps (steps 2 or 4) at p as "%.2f" would, e.g. 63 / 4 ->
// "15.75", -5 / 2 -> "-2.50"; returns the end of the text (no NUL written).
char *put_fixed2(char *p, int32_t count, unsigned steps);

// Writes v in decimal as "%u" would; returns the end (no NUL written).
char *put_dec(char *p, uint32_t v);

// Writes v (below 256) as "%.2x" would: two lower-case hexadecimal digits;
// returns the end (no NUL written).
char *put_hex2(char *p, unsigned v);

// Copies the text s (without its NUL) to p; returns the end.
inline char *put_str(char *p, const char *s) {
  while (*s)
    *p++ = *s++;
  return p;
}

// put_fixed2 into buf, NUL-terminated; returns buf.
const char *fixed2(char buf[FIXED2_BUF], int32_t count, unsigned steps);

#endif  // WLANDIAG_OUT_FIXED2_H_
