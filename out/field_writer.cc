#include "field_writer.h"

#include <assert.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "json_out.h"

bool field_json = false;

namespace {

// The document's open sections.
JsonNest nest;

// The line buffer of field_line_start, and the most one number writes.
char line[FIELD_LINE_MAX];
enum { NUMBER_MAX = 12 };

// Whether n more bytes fit in the line buffer at p.
[[maybe_unused]] bool fits(const char *p, size_t n) {
  return p >= line && p + n <= line + sizeof line;
}

void flush(const char *buf, const char *end) {
  fwrite(buf, 1, (size_t)(end - buf), stdout);
}

// A field's value: text mode in its form, JSON mode as a number.
char *put_value(char *p, int32_t v, FieldForm form) {
  switch (form) {
    case FIELD_DEC:
      return field_json ? json_put_int(p, v) : put_dec(p, (uint32_t)v);
    case FIELD_HEX2:
      return field_json ? json_put_int(p, v) : put_hex2(p, (unsigned)v);
    case FIELD_STEPS2:
      return field_json ? json_put_steps(p, v, 2) : put_fixed2(p, v, 2);
    case FIELD_STEPS4:
      break;
  }
  return field_json ? json_put_steps(p, v, 4) : put_fixed2(p, v, 4);
}

// One value of the kind marked, read from ap, as JSON.
char *put_marked(char *p, char mark, va_list *ap) {
  switch (mark) {
    case '-':
      return json_put_int(p, va_arg(*ap, int));
    case '~':
      return json_put_int(p, (int32_t)va_arg(*ap, unsigned));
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

void field_begin(const char *file, const char *layout) {
  if (!field_json)
    return;
  nest = JsonNest();
  char buf[2 * JSON_KEY_PIECE_MAX];
  char *p = json_open(&nest, buf, nullptr, '{');
  flush(buf, json_key(&nest, p, "file"));
  json_write_string(stdout, file);
  printf(",\"layout\":\"%s\"", layout);  // the second member
}

void field_end(void) {
  if (!field_json)
    return;
  char buf[JSON_DEPTH_MAX + 1];
  char *p = buf;
  while (nest.depth > 0)
    p = json_close(&nest, p);
  *p++ = '\n';
  flush(buf, p);
}

void field_line(const char *fmt, const char *keys, ...) {
  va_list ap;
  va_start(ap, keys);
  if (!field_json) {
    vprintf(fmt, ap);
    va_end(ap);
    return;
  }
  char buf[1024];
  char *p = buf;
  for (const char *k = keys; *k != '\0';) {
    size_t n = strcspn(k, " ");
    const char *next = k[n] != '\0' ? k + n + 1 : k + n;
    char mark = *k;
    if (mark == '_') {
      (void)va_arg(ap, int);
    } else if (mark == '$') {
      (void)va_arg(ap, const char *);
    } else {
      const char *name = k;
      if (mark == '-' || mark == '~' || mark == '@') {
        name++;
        n--;
      }
      size_t len = strcspn(name, "*");
      if (len > n)
        len = n;
      bool array = len < n;
      unsigned count = array ? 0 : 1;
      for (size_t d = len + 1; d < n; d++)
        count = count * 10 + (unsigned)(name[d] - '0');
      if (array && len > 0)  // without a name: items of the open array
        p = json_open_n(&nest, p, name, len, '[');
      for (unsigned i = 0; i < count; i++) {
        p = json_key_n(&nest, p, name, len);
        p = put_marked(p, mark, &ap);
      }
      if (array && len > 0)
        p = json_close(&nest, p);
      if (p - buf > (ptrdiff_t)sizeof buf - 256) {  // room for the next
        flush(buf, p);
        p = buf;
      }
    }
    k = next;
  }
  va_end(ap);
  flush(buf, p);
}

void field_text(const char *text) {
  if (!field_json && text != nullptr)
    fputs(text, stdout);
}

void field_open(const char *text, const char *key, char bracket) {
  if (!field_json) {
    field_text(text);
    return;
  }
  char buf[JSON_KEY_PIECE_MAX];
  flush(buf, json_open(&nest, buf, key, bracket));
}

void field_open_n(const char *text, unsigned n, char bracket) {
  if (!field_json) {
    field_text(text);
    return;
  }
  char key[NUMBER_MAX];
  *put_dec(key, n) = '\0';
  field_open(nullptr, key, bracket);
}

void field_close(const char *text) {
  if (!field_json) {
    field_text(text);
    return;
  }
  char c;
  flush(&c, json_close(&nest, &c));
}

void field_num(const char *label, const char *key, int32_t v, FieldForm form,
               const char *after) {
  char *p = field_put(field_line_start(), label, key, v, form);
  if (after != nullptr)
    p = field_put_text(p, after);
  field_line_end(p);
}

char *field_line_start(void) { return line; }

void field_line_end(const char *end) {
  assert(fits(end, 0));
  flush(line, end);
}

char *field_put(char *p, const char *label, const char *key, int32_t v,
                FieldForm form) {
  if (field_json) {
    assert(fits(p, JSON_KEY_PIECE_MAX + NUMBER_MAX));
    p = json_key(&nest, p, key);
  } else if (label != nullptr) {
    p = field_put_text(p, label);
  }
  assert(fits(p, NUMBER_MAX));
  return put_value(p, v, form);
}

char *field_put_open(char *p, const char *key, char bracket) {
  if (!field_json)
    return p;
  assert(fits(p, JSON_KEY_PIECE_MAX));
  return json_open(&nest, p, key, bracket);
}

char *field_put_close(char *p) {
  if (!field_json)
    return p;
  assert(fits(p, 1));
  return json_close(&nest, p);
}

char *field_put_text(char *p, const char *s) {
  if (field_json)
    return p;
  assert(fits(p, strlen(s)));
  return put_str(p, s);
}

char *field_put_index(char *p, unsigned v) {
  if (field_json)
    return p;
  assert(fits(p, NUMBER_MAX));
  return put_dec(p, v);
}

char *field_put_mhz(char *p, const char *key, unsigned c, bool five_ghz) {
  if (!field_json)
    return p;
  assert(fits(p, JSON_KEY_PIECE_MAX + NUMBER_MAX));
  p = json_key(&nest, p, key);
  unsigned mhz = channel_mhz(c, five_ghz);
  return mhz == 0 ? put_str(p, "null") : json_put_uint(p, mhz);
}
