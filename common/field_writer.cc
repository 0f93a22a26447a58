#include "field_writer.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "json_out.h"

bool fw_json_mode = false;

namespace {

// Whether c is a letter or '_' (or, with digits, a digit): a key's character.
bool is_word(char c, bool digits) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         (digits && c >= '0' && c <= '9');
}

// The open JSON sections, the document itself at depth 1.
enum { MAX_DEPTH = 16 };
struct Nesting {
  int depth;
  bool has_items[MAX_DEPTH];
  char closer[MAX_DEPTH];
};
Nesting nest;

// The separator and the key (len bytes at key) of the next member of the
// innermost section; no key in an array.
char *put_key(char *p, const char *key, size_t len) {
  if (nest.has_items[nest.depth])
    *p++ = ',';
  nest.has_items[nest.depth] = true;
  if (nest.closer[nest.depth] == '}') {
    *p++ = '"';
    memcpy(p, key, len);
    p += len;
    *p++ = '"';
    *p++ = ':';
  }
  return p;
}

size_t key_len(const char *key) { return key != nullptr ? strlen(key) : 0; }

char *put_open(char *p, const char *key, size_t len, char bracket) {
  p = put_key(p, key, len);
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

// A field's value as a JSON number: a count of steps as its value, any
// other form as the integer.
char *put_form_value(char *p, int32_t v, FwForm form) {
  switch (form) {
    case FW_STEPS2:
      return json_put_steps(p, v, 2);
    case FW_STEPS4:
      return json_put_steps(p, v, 4);
    default:
      return json_put_int(p, v);
  }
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
  const char *named = nullptr;  // a key from the text's label ('=')
  size_t named_len = 0;
  for (const char *k = keys; *k != '\0';) {
    size_t n = strcspn(k, " ");
    const char *next = k[n] != '\0' ? k + n + 1 : k + n;
    char mark = *k;
    if (mark == '=') {
      named = va_arg(ap, const char *);
      named_len = strcspn(named, ":");
    } else if (mark == '_') {
      (void)va_arg(ap, int);
    } else if (mark == '$') {
      (void)va_arg(ap, const char *);
    } else {
      const char *name = k;
      if (mark == '-' || mark == '~' || mark == '#' || mark == '@') {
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
      if (named != nullptr) {
        name = named;
        len = named_len;
        named = nullptr;
      }
      if (array && len > 0)  // without a name: items of the open array
        p = put_open(p, name, len, '[');
      for (unsigned i = 0; i < count; i++) {
        p = put_key(p, name, len);
        p = put_value(p, mark, &ap);
      }
      if (array && len > 0)
        p = put_close(p);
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
  flush(buf, put_open(buf, key, key_len(key), bracket));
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
  return put_open(p, key, key_len(key), bracket);
}

char *fw_json_close(char *p) { return put_close(p); }

char *fw_json_field(char *p, const char *key, int32_t v, FwForm form) {
  return put_form_value(put_key(p, key, key_len(key)), v, form);
}

char *fw_json_mhz(char *p, const char *key, unsigned c, bool five_ghz) {
  p = put_key(p, key, key_len(key));
  unsigned mhz = channel_mhz(c, five_ghz);
  return mhz == 0 ? put_str(p, "null") : json_put_uint(p, mhz);
}

char *fw_put_labelled(char *p, const char *label, int32_t v, FwForm form) {
  if (!fw_json_mode)
    return fw_put_field(put_str(p, label), nullptr, v, form);
  // The word of the label: from its first letter to the next character
  // that is not a letter, a digit or '_'.
  const char *key = label;
  while (*key != '\0' && !is_word(*key, false))
    key++;
  size_t len = 0;
  while (is_word(key[len], true))
    len++;
  return put_form_value(put_key(p, key, len), v, form);
}

void fw_put_flush(const char *buf, const char *end) {
  flush(buf, end);
}
