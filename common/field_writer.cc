#include "field_writer.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "json_out.h"

bool fw_json_mode = false;

namespace {

// The open JSON sections, the document itself at depth 1.
enum { MAX_DEPTH = 16 };
struct Nesting {
  int depth;
  bool has_items[MAX_DEPTH];
  char closer[MAX_DEPTH];
};
Nesting nest;

// The separator and the key of the next member of the innermost section
// (no key in an array).
char *put_key(char *p, const char *key) {
  if (nest.has_items[nest.depth])
    *p++ = ',';
  nest.has_items[nest.depth] = true;
  if (nest.closer[nest.depth] == '}' && key != nullptr) {
    *p++ = '"';
    p = put_str(p, key);
    *p++ = '"';
    *p++ = ':';
  }
  return p;
}

char *put_open(char *p, const char *key, char bracket) {
  p = put_key(p, key);
  *p++ = bracket;
  if (nest.depth + 1 < MAX_DEPTH) {
    nest.depth++;
    nest.has_items[nest.depth] = false;
    nest.closer[nest.depth] = bracket == '[' ? ']' : '}';
  }
  return p;
}

char *put_close(char *p) {
  if (nest.depth > 0)
    *p++ = nest.closer[nest.depth--];
  return p;
}

void flush(const char *buf, const char *end) {
  fwrite(buf, 1, (size_t)(end - buf), stdout);
}

// A number's text, "%.2f" of fixed2, as a JSON number: a last zero after
// the first decimal goes ("-1.50" -> -1.5).
char *put_number_text(char *p, const char *s) {
  char *start = p;
  p = put_str(p, s);
  if (p - start >= 3 && p[-1] == '0' && p[-3] == '.')
    p--;
  return p;
}

// One value of the kind marked, read from ap.
char *put_value(char *p, char mark, va_list *ap) {
  switch (mark) {
    case '-':
      return json_put_int(p, va_arg(*ap, int));
    case '~':
      return json_put_int(p, (int32_t)va_arg(*ap, unsigned));
    case '#':
      return put_number_text(p, va_arg(*ap, const char *));
    case '@':
      *p++ = '"';
      for (int i = 0; i < 6; i++) {
        if (i > 0)
          *p++ = ':';
        p = put_hex2(p, va_arg(*ap, unsigned) & 0xff);
      }
      *p++ = '"';
      return p;
    default:
      return json_put_uint(p, va_arg(*ap, unsigned));
  }
}

}  // namespace

void fw_begin(const char *file, const char *layout) {
  if (!fw_json_mode)
    return;
  nest.depth = 1;
  nest.has_items[1] = true;
  nest.closer[1] = '}';
  fputs("{\"file\":", stdout);
  json_write_string(stdout, file);
  printf(",\"layout\":\"%s\"", layout);
}

void fw_end(void) {
  if (!fw_json_mode)
    return;
  char buf[MAX_DEPTH + 1];
  char *p = buf;
  while (nest.depth > 0)
    p = put_close(p);
  *p++ = '\n';
  flush(buf, p);
}

void fw_line(const char *fmt, const char *keys, ...) {
  va_list ap;
  va_start(ap, keys);
  if (!fw_json_mode) {
    vprintf(fmt, ap);
    va_end(ap);
    return;
  }
  char buf[1024];
  char *p = buf;
  char named[64];
  size_t named_len = 0;
  const char *k = keys;
  while (*k != '\0') {
    const char *end = strchr(k, ' ');
    if (end == nullptr)
      end = k + strlen(k);
    char mark = *k;
    if (mark == '=' && end == k + 1) {  // the next member's key, from the text
      const char *label = va_arg(ap, const char *);
      size_t n = strcspn(label, ":");
      named_len = n < sizeof named ? n : sizeof named - 1;
      memcpy(named, label, named_len);
      named[named_len] = '\0';
    } else if (mark == '_' || mark == '$') {  // shown by the text alone
      if (mark == '_')
        (void)va_arg(ap, int);
      else
        (void)va_arg(ap, const char *);
    } else {
      if (mark == '-' || mark == '~' || mark == '#' || mark == '@')
        k++;
      // The key, and the count after '*' (1 without).
      const char *star = (const char *)memchr(k, '*', (size_t)(end - k));
      char key[64];
      size_t len = (size_t)((star ? star : end) - k);
      if (len >= sizeof key)
        len = sizeof key - 1;
      memcpy(key, k, len);
      key[len] = '\0';
      if (named_len > 0) {
        memcpy(key, named, named_len + 1);
        len = named_len;
        named_len = 0;
      }
      if (star == nullptr) {
        p = put_key(p, key);
        p = put_value(p, mark, &ap);
      } else {
        unsigned n = 0;
        for (const char *d = star + 1; d < end; d++)
          n = n * 10 + (unsigned)(*d - '0');
        if (len > 0)  // without a key: items of the open array
          p = put_open(p, key, '[');
        for (unsigned i = 0; i < n; i++) {
          p = put_key(p, nullptr);
          p = put_value(p, mark, &ap);
        }
        if (len > 0)
          p = put_close(p);
      }
      if (p - buf > (ptrdiff_t)sizeof buf - 256) {  // room for the next
        flush(buf, p);
        p = buf;
      }
    }
    k = *end == ' ' ? end + 1 : end;
  }
  va_end(ap);
  flush(buf, p);
}

void fw_text(const char *text) {
  if (!fw_json_mode && text != nullptr)
    fputs(text, stdout);
}

void fw_textf(const char *fmt, ...) {
  if (fw_json_mode)
    return;
  va_list ap;
  va_start(ap, fmt);
  vprintf(fmt, ap);
  va_end(ap);
}

void fw_open(const char *text, const char *key, char bracket) {
  if (!fw_json_mode) {
    fw_text(text);
    return;
  }
  char buf[FW_PIECE_MAX];
  flush(buf, put_open(buf, key, bracket));
}

void fw_open_n(const char *text, unsigned n, char bracket) {
  if (!fw_json_mode) {
    fw_text(text);
    return;
  }
  char key[12];
  *put_dec(key, n) = '\0';
  fw_open(nullptr, key, bracket);
}

void fw_close(const char *text) {
  if (!fw_json_mode) {
    fw_text(text);
    return;
  }
  char c;
  flush(&c, put_close(&c));
}

char *fw_json_open(char *p, const char *key, char bracket) {
  return put_open(p, key, bracket);
}

char *fw_json_close(char *p) { return put_close(p); }

char *fw_json_field(char *p, const char *key, int32_t v, FwForm form) {
  p = put_key(p, key);
  switch (form) {
    case FW_STEPS2:
      return json_put_steps(p, v, 2);
    case FW_STEPS4:
      return json_put_steps(p, v, 4);
    default:
      return json_put_int(p, v);
  }
}

void fw_put_flush(const char *buf, const char *end) {
  flush(buf, end);
}
