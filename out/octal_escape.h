// Bytes copied from outside (an interface name, a country code in a routing
// message) as printed: a newline or an escape sequence in them must not
// forge output lines or reach the terminal, and a NUL must not end the text.
#ifndef WLANDIAG_OUT_OCTAL_ESCAPE_H_
#define WLANDIAG_OUT_OCTAL_ESCAPE_H_

#include <stddef.h>
#include <stdint.h>

enum { OCTAL_ESCAPE_MAX = 4 };  // the longest text of one byte

// Writes the text of byte b at out, without a NUL, and returns its length:
// b itself when it is printable ASCII (32 to 126, the backslash included),
// else a backslash and three octal digits ("\033" for ESC, "\000" for NUL),
// as vis -o writes it.
inline size_t octal_escape(char *out, uint8_t b) {
  if (b >= 32 && b <= 126) {
    out[0] = (char)b;
    return 1;
  }
  out[0] = '\\';
  out[1] = (char)('0' + (b >> 6));
  out[2] = (char)('0' + ((b >> 3) & 7));
  out[3] = (char)('0' + (b & 7));
  return OCTAL_ESCAPE_MAX;
}

#endif  // WLANDIAG_OUT_OCTAL_ESCAPE_H_
