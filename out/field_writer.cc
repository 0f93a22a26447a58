#include "field_writer.h"

#include <assert.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "json_doc.h"
#include "json_out.h"

bool field_json = false;
bool field_paths = false;

namespace {

// The document: its start and end through the JSON front end, the open
// sections (doc.nest) followed by the lines built below, which are written
// straight to standard output after the front end's buffer is flushed.
JsonDoc doc;
JsonNest &nest = doc.nest;

// Path mode: the path of the last member or item named, and where each open
// section's members start in it (depth 0: the document itself).
struct PathNest {
  int depth;
  unsigned items[JSON_DEPTH_MAX + 1];  // members or items named so far
  size_t start[JSON_DEPTH_MAX + 1];
  char path[FIELD_PATH_MAX + JSON_KEY_MAX + 12];
} paths;

// Names the next member (len bytes of key, to its NUL with JSON_KEY_NUL) or,
// key NULL, the next item of the innermost section: the path's last step.
// A member or item (bracket 0) writes "PATH\t" at p; an object or array
// ('{', '[') opens there.
char *path_step(char *p, const char *key, size_t len, char bracket) {
  PathNest &n = paths;
  char *q = n.path + n.start[n.depth];
  if (q > n.path)
    *q++ = '.';
  if (key == nullptr) {
    q = put_dec(q, n.items[n.depth]);
  } else {
    if (len == JSON_KEY_NUL)
      len = strlen(key);
    if (len > (size_t)JSON_KEY_MAX)
      len = JSON_KEY_MAX;
    memcpy(q, key, len);
    q += len;
  }
  n.items[n.depth]++;
  size_t end = (size_t)(q - n.path);
  if (end > FIELD_PATH_MAX)
    end = FIELD_PATH_MAX;
  if (bracket == 0) {
    // Sixteen bytes at a time: a byte-wise copy costs more than the line.
    // The few bytes copied past the end lie within the room every piece
    // checks for (KEY_PIECE_MAX + VALUE_MAX) and are written over.
    for (size_t i = 0; i < end; i += 16)
      memcpy(p + i, n.path + i, 16);
    p += end;
    *p++ = '\t';
  } else if (n.depth < JSON_DEPTH_MAX) {
    n.depth++;
    n.items[n.depth] = 0;
    n.start[n.depth] = end;
  }
  return p;
}

// json_key_n, json_open_n and json_close of the document, or in path mode
// the same steps along the path.
char *key_n(char *p, const char *key, size_t len) {
  return field_paths ? path_step(p, key, len, 0)
                     : json_key_n(&nest, p, key, len);
}

char *open_n(char *p, const char *key, size_t len, char bracket) {
  return field_paths ? path_step(p, key, len, bracket)
                     : json_open_n(&nest, p, key, len, bracket);
}

char *close_one(char *p) {
  if (!field_paths)
    return json_close(&nest, p);
  if (paths.depth > 0)
    paths.depth--;
  return p;
}

// The printf conversions of a format, one argument at a time: a '*' width is
// an argument of its own before its conversion's.
struct ArgCursor {
  const char *fmt;
  const char *end;  // the format's NUL
  const char *f;   // after the last conversion read
  bool star;       // the last one read has a '*' width still to give
  bool after_0x;   // the format writes "0x" just before it
  char spec[16];
};

// Whether c may stand between a conversion's '%' and its letter.
bool is_spec_char(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '*' || c == '-' ||
         c == '+' || c == ' ' || c == '#' || c == 'h' || c == 'l';
}

void next_arg(ArgCursor *c) {
  if (c->star) {
    c->star = false;
    return;
  }
  const char *f = c->f;
  for (;; f += 2) {  // the next '%' that is not "%%"
    // The C library's search: many bytes an instruction.
    f = static_cast<const char *>(memchr(f, '%', (size_t)(c->end - f)));
    if (f == nullptr) {
      c->spec[0] = '\0';
      return;
    }
    if (f[1] != '%')
      break;
  }
  bool star = false;
  size_t n = 1;
  for (; is_spec_char(f[n]); n++)
    star = star || f[n] == '*';
  n++;  // the letter
  if (n >= sizeof c->spec)
    n = sizeof c->spec - 1;
  memcpy(c->spec, f, n);
  c->spec[n] = '\0';
  c->star = star;
  c->after_0x = f - c->fmt >= 2 && f[-2] == '0' && f[-1] == 'x';
  c->f = f + n;
}

// The line buffer of field_line_start, and the most one number writes.
char line[FIELD_LINE_MAX];
enum {
  NUMBER_MAX = 12,
  // The most one value writes (path mode: "TEXT\tJSON\n"), and one key.
  VALUE_MAX = 2 * NUMBER_MAX + 2,
  KEY_PIECE_MAX = FIELD_PATH_MAX + 1,
};

// Path mode's lines, built where they are written out from, a block at a
// time (field_end writes the rest): a write per line would cost more than
// the line. The unwritten end always has room for a line.
char out_buf[16 * FIELD_LINE_MAX];
size_t out_used;

void flush_paths(void) {
  fwrite(out_buf, 1, out_used, stdout);
  out_used = 0;
}

// Where the next line is built: the line buffer, or path mode's.
char *line_at(void) { return field_paths ? out_buf + out_used : line; }

// Whether n more bytes fit in the line buffer at p.
[[maybe_unused]] bool fits(const char *p, size_t n) {
  const char *start = line_at();
  return p >= start && p + n <= start + FIELD_LINE_MAX;
}

// Writes the bytes built at line_at() up to end: in path mode, kept in its
// buffer, which is written out when it has no room for another line.
void line_done(const char *end) {
  if (field_paths) {
    out_used = (size_t)(end - out_buf);
    if (out_used > sizeof out_buf - FIELD_LINE_MAX)
      flush_paths();
  } else if (end > line) {
    fwrite(line, 1, (size_t)(end - line), stdout);
  }
}

// The length of the key at k, up to the end of the keys or the byte stop.
size_t key_span(const char *k, char stop) {
  size_t n = 0;
  while (k[n] != '\0' && k[n] != stop)
    n++;
  return n;
}

// A field's value: text mode in its form, JSON mode as a number; path mode
// both, "TEXT\tJSON\n".
char *put_value_as(char *p, int32_t v, FieldForm form, bool json) {
  switch (form) {
    case FIELD_DEC:
      return json ? json_put_int(p, v) : put_dec(p, (uint32_t)v);
    case FIELD_HEX2:
      return json ? json_put_int(p, v) : put_hex2(p, (unsigned)v);
    case FIELD_STEPS2:
      return json ? json_put_steps(p, v, 2) : put_fixed2(p, v, 2);
    case FIELD_STEPS4:
      break;
  }
  return json ? json_put_steps(p, v, 4) : put_fixed2(p, v, 4);
}

char *put_value(char *p, int32_t v, FieldForm form) {
  if (!field_paths)
    return put_value_as(p, v, form, field_json);
  char *text = p;
  p = put_value_as(p, v, form, false);
  *p++ = '\t';
  if (form == FIELD_HEX2 || v < 0) {
    p = put_value_as(p, v, form, true);
  } else {
    // The JSON is the text again: the same digits, or the steps' without a
    // last zero ("30.00": 30.0). A negative value is written again: its
    // "%u" text is not its JSON.
    size_t n = (size_t)(p - 1 - text);
    memcpy(p, text, n);
    p += n;
    if (form != FIELD_DEC && p[-1] == '0')
      p--;
  }
  *p++ = '\n';
  return p;
}

// Path mode: v as printf writes it by the conversion spec of the forms the
// printers use ("%d", "%.2x", "%02x", "%5d"): an optional '0' or '.', a
// width, then d, u or x. Any other goes through snprintf, which costs more
// than the line.
char *put_conv(char *p, const char *spec, unsigned v) {
  const char *s = spec + 1;
  bool zeros = *s == '0' || *s == '.';
  s += zeros;
  unsigned width = 0;
  for (; *s >= '0' && *s <= '9'; s++)
    width = width * 10 + (unsigned)(*s - '0');
  bool minus = *s == 'd' && (int32_t)v < 0;
  if ((*s != 'd' && *s != 'u' && *s != 'x') || s[1] != '\0' ||
      width >= NUMBER_MAX || (zeros && (width == 0 || minus))) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    return p + snprintf(p, NUMBER_MAX, spec, v);  // the program's own format
#pragma GCC diagnostic pop
  }
  unsigned base = *s == 'x' ? 16 : 10;
  if (minus)
    v = 0u - v;
  char digits[NUMBER_MAX];
  char *d = digits + sizeof digits;
  do {
    *--d = "0123456789abcdef"[v % base];
    v /= base;
  } while (v != 0);
  if (minus)
    *--d = '-';
  size_t n = (size_t)(digits + sizeof digits - d);
  for (; width > n; width--)
    *p++ = zeros ? '0' : ' ';
  memcpy(p, d, n);
  return p + n;
}

// Six bytes as "xx:xx:xx:xx:xx:xx".
char *put_mac(char *p, const unsigned v[6]) {
  for (int i = 0; i < 6; i++) {
    if (i > 0)
      *p++ = ':';
    p = put_hex2(p, v[i] & 0xff);
  }
  return p;
}

// One value of the kind marked, read from ap, as JSON; in path mode its text
// by its conversions in c first, "TEXT\tJSON\n".
char *put_marked(char *p, char mark, va_list *ap, ArgCursor *c) {
  unsigned v[6];
  int n = mark == '@' ? 6 : 1;
  for (int i = 0; i < n; i++) {
    v[i] = va_arg(*ap, unsigned);
    next_arg(c);
  }
  if (field_paths) {
    if (mark == '@') {
      p = put_mac(p, v);
    } else {
      if (c->after_0x)
        p = put_str(p, "0x");
      p = put_conv(p, c->spec, v[0]);
    }
    *p++ = '\t';
  }
  switch (mark) {
    case '-':
    case '~':
      p = json_put_int(p, (int32_t)v[0]);
      break;
    case '@':
      *p++ = '"';
      p = put_mac(p, v);
      *p++ = '"';
      break;
    default:
      p = json_put_uint(p, v[0]);
      break;
  }
  if (field_paths)
    *p++ = '\n';
  return p;
}

}  // namespace

void field_begin(const char *file, const char *layout) {
  paths.depth = 0;
  paths.items[0] = 0;
  if (!field_json || field_paths)
    return;
  json_doc_begin(&doc, stdout);
  json_doc_bytes(&doc, "file", file, strlen(file));
  json_doc_bytes(&doc, "layout", layout, strlen(layout));
  json_doc_flush(&doc);
}

void field_end(void) {
  if (field_paths)
    flush_paths();
  if (!field_json || field_paths)
    return;
  json_doc_end(&doc);
}

void field_line(const char *fmt, const char *keys, ...) {
  va_list ap;
  va_start(ap, keys);
  if (!field_json) {
    vprintf(fmt, ap);
    va_end(ap);
    return;
  }
  char *buf = line_at();
  char *p = buf;
  ArgCursor c = {fmt, fmt + strlen(fmt), fmt, false, false, {}};
  for (const char *k = keys; *k != '\0';) {
    size_t n = key_span(k, ' ');
    const char *next = k[n] != '\0' ? k + n + 1 : k + n;
    char mark = *k;
    if (mark == '_') {
      (void)va_arg(ap, int);
      next_arg(&c);
    } else if (mark == '$') {
      (void)va_arg(ap, const char *);
      next_arg(&c);
    } else {
      const char *name = k;
      if (mark == '-' || mark == '~' || mark == '@') {
        name++;
        n--;
      }
      size_t len = 0;  // the name, up to its count
      while (len < n && name[len] != '*')
        len++;
      bool array = len < n;
      unsigned count = array ? 0 : 1;
      for (size_t d = len + 1; d < n; d++)
        count = count * 10 + (unsigned)(name[d] - '0');
      if (array && len > 0)  // without a name: items of the open array
        p = open_n(p, name, len, '[');
      for (unsigned i = 0; i < count; i++) {
        p = key_n(p, array ? nullptr : name, len);
        p = put_marked(p, mark, &ap, &c);
        if (p - buf > (ptrdiff_t)FIELD_LINE_MAX - 256) {  // room for the next
          line_done(p);
          p = buf = line_at();
        }
      }
      if (array && len > 0)
        p = close_one(p);
    }
    k = next;
  }
  va_end(ap);
  line_done(p);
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
  line_done(open_n(line_at(), key, JSON_KEY_NUL, bracket));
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
  line_done(close_one(line_at()));
}

void field_num(const char *label, const char *key, int32_t v, FieldForm form,
               const char *after) {
  char *p = field_put(field_line_start(), label, key, v, form);
  if (after != nullptr)
    p = field_put_text(p, after);
  field_line_end(p);
}

char *field_line_start(void) { return line_at(); }

void field_line_end(const char *end) {
  assert(fits(end, 0));
  line_done(end);
}

char *field_put(char *p, const char *label, const char *key, int32_t v,
                FieldForm form) {
  if (field_json) {
    assert(fits(p, KEY_PIECE_MAX + VALUE_MAX));
    p = key_n(p, key, JSON_KEY_NUL);
  } else if (label != nullptr) {
    p = field_put_text(p, label);
  }
  assert(fits(p, VALUE_MAX));
  return put_value(p, v, form);
}

char *field_put_open(char *p, const char *key, char bracket) {
  if (!field_json)
    return p;
  assert(fits(p, JSON_KEY_PIECE_MAX));
  return open_n(p, key, JSON_KEY_NUL, bracket);
}

char *field_put_close(char *p) {
  if (!field_json)
    return p;
  assert(fits(p, 1));
  return close_one(p);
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

namespace {

// field_put_json_uint and field_put_json_tenths: v as a whole number, or as
// tenths.
char *put_json_number(char *p, const char *key, unsigned v, bool tenths,
                      bool absent) {
  if (!field_json)
    return p;
  assert(fits(p, KEY_PIECE_MAX + VALUE_MAX));
  p = key_n(p, key, JSON_KEY_NUL);
  char *value = p;
  if (absent) {
    p = put_str(p, "null");
  } else {
    p = json_put_uint(p, tenths ? v / 10 : v);
    if (tenths) {
      *p++ = '.';
      *p++ = (char)('0' + v % 10);
    }
  }
  if (!field_paths)
    return p;
  // The listing shows no such value: its text is its JSON.
  size_t n = (size_t)(p - value);
  *p++ = '\t';
  memcpy(p, value, n);
  p += n;
  *p++ = '\n';
  return p;
}

}  // namespace

char *field_put_json_uint(char *p, const char *key, unsigned v, bool absent) {
  return put_json_number(p, key, v, false, absent);
}

char *field_put_json_tenths(char *p, const char *key, unsigned v, bool absent) {
  return put_json_number(p, key, v, true, absent);
}

namespace {

// Path mode: "PATH\t-\tunused\n", PATH the member key's (the next item's
// when NULL).
void put_unused(const char *key) {
  static const char kMark[] = "-\tunused\n";
  char *p = path_step(out_buf + out_used, key, JSON_KEY_NUL, 0);
  memcpy(p, kMark, sizeof kMark - 1);
  line_done(p + sizeof kMark - 1);
}

}  // namespace

void field_unused(const char *key) {
  if (field_paths)
    put_unused(key);
}

void field_unused_items(unsigned count) {
  for (; field_paths && count > 0; count--)
    put_unused(nullptr);
}

void field_unused_n(unsigned n) {
  char key[NUMBER_MAX];
  *put_dec(key, n) = '\0';
  field_unused(key);
}

void field_form(const char *form) {
  if (!field_paths)
    return;
  // "PATH\t-\tFORM\n", PATH the innermost section's.
  char *p = line_at();
  size_t n = paths.start[paths.depth];
  memcpy(p, paths.path, n);
  p += n;
  *p++ = '\t';
  *p++ = '-';
  *p++ = '\t';
  p = put_str(p, form);
  *p++ = '\n';
  line_done(p);
}
