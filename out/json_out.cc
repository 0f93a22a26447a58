#include "json_out.h"

#include <assert.h>
#include <stdio.h>
#include <string.h>

#include "fixed2.h"

char *json_put_chars(char *p, const uint8_t *s, size_t n) {
  static const char kHex[] = "0123456789abcdef";
  for (size_t i = 0; i < n; i++) {
    unsigned c = s[i];
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      *p++ = (char)c;
      continue;
    }
    *p++ = '\\';
    switch (c) {
      case '"': *p++ = '"'; break;
      case '\\': *p++ = '\\'; break;
      case '\b': *p++ = 'b'; break;
      case '\f': *p++ = 'f'; break;
      case '\n': *p++ = 'n'; break;
      case '\r': *p++ = 'r'; break;
      case '\t': *p++ = 't'; break;
      default:  // other controls, DEL, and every byte from 0x80: U+00XX
        *p++ = 'u';
        *p++ = '0';
        *p++ = '0';
        *p++ = kHex[c >> 4];
        *p++ = kHex[c & 0xf];
        break;
    }
  }
  return p;
}

void json_write_string(FILE *f, const char *s) {
  enum { CHUNK = 64 };
  char buf[CHUNK * JSON_CHAR_MAX + 2];
  const uint8_t *b = (const uint8_t *)s;
  char *p = buf;
  *p++ = '"';
  for (;;) {
    size_t n = 0;
    while (n < CHUNK && b[n] != 0)
      n++;
    p = json_put_chars(p, b, n);
    b += n;
    if (*b == 0)
      break;
    fwrite(buf, 1, (size_t)(p - buf), f);
    p = buf;
  }
  *p++ = '"';
  fwrite(buf, 1, (size_t)(p - buf), f);
}

char *json_put_uint(char *p, uint32_t v) {
  return put_dec(p, v);
}

char *json_put_int(char *p, int32_t v) {
  if (v < 0) {
    *p++ = '-';
    return put_dec(p, 0u - (uint32_t)v);
  }
  return put_dec(p, (uint32_t)v);
}

char *json_put_u64(char *p, uint64_t v) {
  if (v <= UINT32_MAX)  // the common case
    return put_dec(p, (uint32_t)v);
  // Through the C library, which has its 64-bit conversion anyway: a
  // division of 64-bit numbers here would link the compiler's own (2 KiB on
  // 32-bit MIPS) into every program that writes one.
  char digits[24];
  int n = snprintf(digits, sizeof digits, "%llu", (unsigned long long)v);
  memcpy(p, digits, (size_t)n);
  return p + n;
}

char *json_put_i64(char *p, int64_t v) {
  if (v < 0) {
    *p++ = '-';
    return json_put_u64(p, 0u - (uint64_t)v);
  }
  return json_put_u64(p, (uint64_t)v);
}

char *json_put_steps(char *p, int32_t count, unsigned steps) {
  // put_fixed2 gives two decimals ("30.00", "15.75"); a last zero after the
  // first decimal goes.
  p = put_fixed2(p, count, steps);
  if (p[-1] == '0')
    p--;
  return p;
}

char *json_key_n(JsonNest *n, char *p, const char *key, size_t len) {
  if (n->has_items[n->depth])
    *p++ = ',';
  n->has_items[n->depth] = true;
  if (n->closer[n->depth] == '}') {
    if (len == JSON_KEY_NUL)
      len = key != nullptr ? strlen(key) : 0;
    assert(len <= JSON_KEY_MAX);
    if (len > JSON_KEY_MAX)  // never: the keys are the programs' own words
      len = JSON_KEY_MAX;
    *p++ = '"';
    memcpy(p, key, len);
    p += len;
    *p++ = '"';
    *p++ = ':';
  }
  return p;
}

char *json_open_n(JsonNest *n, char *p, const char *key, size_t len,
                  char bracket) {
  p = json_key_n(n, p, key, len);
  *p++ = bracket;
  assert(n->depth < JSON_DEPTH_MAX);
  if (n->depth < JSON_DEPTH_MAX) {
    n->depth++;
    n->has_items[n->depth] = false;
    n->closer[n->depth] = bracket == '[' ? ']' : '}';
  }
  return p;
}

char *json_close(JsonNest *n, char *p) {
  if (n->depth > 0)
    *p++ = n->closer[n->depth--];
  return p;
}
