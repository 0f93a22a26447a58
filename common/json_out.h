// JSON text (RFC 8259) for the programs' structured output: strings escaped
// whatever bytes they hold, and numbers that are always finite.
//
// Strings. A string's bytes are not assumed to be UTF-8 (a file name is any
// run of bytes), yet the JSON must be valid UTF-8 and strict. So every byte is
// written as the character of the same number: printable ASCII as itself,
// quote and backslash as \" and \\, the control bytes (0x00-0x1f and 0x7f) as
// \b \f \n \r \t or \u00XX, and every byte from 0x80 up as \u00XX. The string
// a JSON reader returns thus holds one character from U+0000 to U+00FF per
// byte, and encoding it as Latin-1 gives back the exact bytes (in Python:
// s.encode("latin-1")); the output itself is plain ASCII.
//
// Numbers. Integers in decimal; a count of half or quarter steps as its value
// with at least one digit after the point (60 half steps: 30.0; 63 quarter
// steps: 15.75). Nothing here can write NaN or Infinity.
#ifndef WLANDIAG_COMMON_JSON_OUT_H_
#define WLANDIAG_COMMON_JSON_OUT_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

// The most bytes json_put_chars writes for one input byte ("\u00XX").
enum { JSON_CHAR_MAX = 6 };

// Writes the n bytes at s, escaped as above, at p without the quotes; needs
// room for JSON_CHAR_MAX * n bytes. Returns the end (no NUL written).
char *json_put_chars(char *p, const uint8_t *s, size_t n);

// Writes the NUL-terminated s as a whole JSON string, quotes included, on f.
// Any length: it is escaped in pieces.
void json_write_string(FILE *f, const char *s);

// Writes v in decimal at p; returns the end (no NUL written).
char *json_put_uint(char *p, uint32_t v);
char *json_put_int(char *p, int32_t v);

// Writes count / steps (steps 2 or 4) at p as a JSON number: "30.0", "-2.5",
// "15.75". Returns the end (no NUL written).
char *json_put_steps(char *p, int32_t count, unsigned steps);

#endif  // WLANDIAG_COMMON_JSON_OUT_H_
