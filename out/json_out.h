// JSON text (RFC 8259) for the programs' structured output: strings escaped
// whatever bytes they hold, and numbers that are always finite. These are
// the pieces, written into a caller's buffer; a program writes its documents
// through json_doc.h, the front end built on them, and the decoders' field
// writer uses them directly in its busiest lines.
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
//
// Structure. A JsonNest follows the objects and arrays open in one document
// and writes their punctuation: the comma before every member or item but
// the first, a member's key, the brackets. Keys are written as given, not
// escaped (the programs' own words), and hold at most JSON_KEY_MAX bytes.
// Every writer here writes at p and returns the end of what it wrote, no NUL
// added; the caller writes its buffer out (fwrite) when it likes. Use:
//
//   JsonNest n = {};                     // nothing open
//   char buf[256], *p = buf;
//   p = json_open(&n, p, nullptr, '{');  // {
//   p = json_key(&n, p, "file");         // "file":
//   p = json_put_uint(p, 3);             // 3
//   p = json_open(&n, p, "list", '[');   // ,"list":[
//   p = json_key(&n, p, nullptr);        // (the first item: nothing)
//   p = json_put_uint(p, 1);             // 1
//   p = json_close(&n, p);               // ]
//   p = json_close(&n, p);               // }
//   fwrite(buf, 1, p - buf, stdout);     // {"file":3,"list":[1]}
//
// In an array the key is NULL (items have none); a value needs json_key
// before it in an object and in an array alike, for the comma.
#ifndef WLANDIAG_OUT_JSON_OUT_H_
#define WLANDIAG_OUT_JSON_OUT_H_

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
// The same for 64-bit numbers (at most 20 digits and a sign).
char *json_put_u64(char *p, uint64_t v);
char *json_put_i64(char *p, int64_t v);

// Writes count / steps (steps 2 or 4) at p as a JSON number: "30.0", "-2.5",
// "15.75". Returns the end (no NUL written).
char *json_put_steps(char *p, int32_t count, unsigned steps);

enum {
  JSON_KEY_MAX = 32,   // the longest key, in bytes
  JSON_DEPTH_MAX = 16, // objects and arrays open at once
  // The most json_key or json_open writes: a comma, a quoted key, a colon
  // and a bracket.
  JSON_KEY_PIECE_MAX = JSON_KEY_MAX + 5,
};

struct JsonNest {
  int depth;  // how many are open; 0: none
  bool has_items[JSON_DEPTH_MAX + 1];
  char closer[JSON_DEPTH_MAX + 1];  // '}' or ']'
};

// Before the next member or item of the innermost open object or array: a
// comma unless it is the first, and in an object "key": (len bytes of key,
// or up to its NUL when len is JSON_KEY_NUL; key NULL: none).
#define JSON_KEY_NUL ((size_t)-1)
char *json_key_n(JsonNest *n, char *p, const char *key, size_t len);
inline char *json_key(JsonNest *n, char *p, const char *key) {
  return json_key_n(n, p, key, JSON_KEY_NUL);
}
// As json_key, then opens an object ('{') or an array ('[').
char *json_open_n(JsonNest *n, char *p, const char *key, size_t len,
                  char bracket);
inline char *json_open(JsonNest *n, char *p, const char *key, char bracket) {
  return json_open_n(n, p, key, JSON_KEY_NUL, bracket);
}
// Closes the innermost open object or array (nothing when none is open).
char *json_close(JsonNest *n, char *p);

#endif  // WLANDIAG_OUT_JSON_OUT_H_
