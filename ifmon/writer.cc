#include "writer.h"

#include <stdarg.h>
#include <string.h>

#include "fixed2.h"  // put_str
#include "format.h"
#include "json_doc.h"
#include "json_out.h"
#include "octal_escape.h"

bool ifmon_json = false;

namespace {

// In JSON, the message's object: one document a line, written out at its
// end (out_end, out_error).
JsonDoc doc;

// The message's document, written on out (every piece of one message goes
// to the same stream).
JsonDoc *on(FILE *out) {
  doc.f = out;
  return &doc;
}

void put_out(FILE *out, const char *buf, const char *end) {
  fwrite(buf, 1, (size_t)(end - buf), out);
}

// Text: fmt with v for its one conversion, "%u" or "%x", as printf writes
// it; without printf's format reading, which would cost more than the rest
// of the line.
void put_uint_text(FILE *out, const char *fmt, unsigned v) {
  static const char kHex[] = "0123456789abcdef";
  const char *conv = strchr(fmt, '%');
  unsigned base = conv[1] == 'x' ? 16 : 10;
  char digits[16];
  char *p = digits + sizeof digits;
  do {
    *--p = kHex[v % base];
    v /= base;
  } while (v != 0);
  fwrite(fmt, 1, (size_t)(conv - fmt), out);
  fwrite(p, 1, (size_t)(digits + sizeof digits - p), out);
  fputs(conv + 2, out);
}

// Text: fmt with s for its "%s", the one conversion, as printf writes it;
// without printf's format reading, which would cost more than the rest of
// the line.
void put_str_text(FILE *out, const char *fmt, const char *s) {
  const char *conv = strstr(fmt, "%s");
  fwrite(fmt, 1, (size_t)(conv - fmt), out);
  fputs(s, out);
  fputs(conv + 2, out);
}

}  // namespace

void iso_time(time_t t, char *text, size_t size) {
  struct tm tm;
  text[0] = '\0';
  if (localtime_r(&t, &tm) == nullptr)
    return;
  // strftime gives the offset as "+0100"; ISO 8601's extended form, which
  // goes with the date's and the time's, has a colon: "+01:00".
  size_t n = strftime(text, size, "%Y-%m-%dT%H:%M:%S%z", &tm);
  if (n != 24 || n + 2 > size) {
    text[0] = '\0';
    return;
  }
  memmove(text + 23, text + 22, 3);
  text[22] = ':';
}

// The text's pieces are built in a buffer and written at once, the JSON's in
// the document's: printf's format reading would cost more than the rest.
enum { PIECE_MAX = 64 };  // keys and fixed texts; strings are longer

void out_begin(FILE *out, const char *when, const char *type,
               unsigned ifindex) {
  char buf[4 * PIECE_MAX];
  char *p;
  if (!ifmon_json) {  // "%.19s %s: if# %u, "
    size_t n = strnlen(when, 19);
    memcpy(buf, when, n);
    p = buf + n;
    *p++ = ' ';
    p = put_str(p, type);
    p = put_str(p, ": if# ");
    p = json_put_uint(p, ifindex);
    p = put_str(p, ", ");
    put_out(out, buf, p);
    return;
  }
  json_doc_begin(&doc, out);
  json_doc_string(&doc, "time", when);
  json_doc_string(&doc, "type", type);
  json_doc_uint(&doc, "ifindex", ifindex);
}

void out_end(FILE *out) {
  if (!ifmon_json) {
    fputc('\n', out);
    return;
  }
  json_doc_end(on(out));
}

void out_text(FILE *out, const char *s) {
  if (!ifmon_json)
    fputs(s, out);
}

void out_uint(FILE *out, const char *key, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  unsigned v = va_arg(ap, unsigned);
  va_end(ap);
  if (ifmon_json)
    out_json_uint(out, key, v);
  else
    put_uint_text(out, fmt, v);
}

void out_u64(FILE *out, const char *key, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  if (ifmon_json)
    json_doc_uint(on(out), key, va_arg(ap, unsigned long long));
  else
    vfprintf(out, fmt, ap);
  va_end(ap);
}

void out_str(FILE *out, const char *key, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const char *s = va_arg(ap, const char *);
  va_end(ap);
  if (!ifmon_json) {
    put_str_text(out, fmt, s);
    return;
  }
  json_doc_string(on(out), key, s);
}

void out_json_uint(FILE *out, const char *key, unsigned v) {
  if (ifmon_json)
    json_doc_uint(on(out), key, v);
}

void out_bytes(FILE *out, const char *before, const char *key,
               const uint8_t *s, size_t n, const char *after) {
  if (!ifmon_json) {
    if (before == nullptr)
      return;
    fputs(before, out);
    char text[PIECE_MAX * OCTAL_ESCAPE_MAX];
    size_t k = 0;
    for (size_t i = 0; i < n; i++) {
      if (k + OCTAL_ESCAPE_MAX > sizeof text) {
        fwrite(text, 1, k, out);
        k = 0;
      }
      k += octal_escape(text + k, s[i]);
    }
    fwrite(text, 1, k, out);
    fputs(after, out);
    return;
  }
  json_doc_bytes(on(out), key, s, n);
}

void out_bitnames(FILE *out, const char *key, int32_t value,
                  const char *table) {
  if (!ifmon_json) {
    print_bitnames(out, value, table);
    return;
  }
  json_doc_open(on(out), key, '[');
  const char *entry = table, *name;
  int len;
  unsigned n;
  while ((n = bitname_next(&entry, &name, &len)) != 0)
    if (n <= 32 && ((uint32_t)value & (1u << (n - 1))))
      json_doc_bytes(on(out), nullptr, name, (size_t)len);
  json_doc_close(on(out));
}

void out_list_open(FILE *out, const char *key) {
  if (ifmon_json)
    json_doc_open(on(out), key, '[');
}

void out_addr(FILE *out, const char *role, int role_len, const char *text) {
  if (!ifmon_json) {
    // A name from the resolver (a hosts file, a name server) may hold any
    // bytes: escaped like every name from outside.
    out_bytes(out, " ", nullptr, (const uint8_t *)text, strlen(text), "");
    return;
  }
  json_doc_open(on(out), nullptr, '{');
  json_doc_bytes(on(out), "role", role, (size_t)role_len);
  json_doc_string(on(out), "addr", text);
  json_doc_close(on(out));
}

void out_list_close(FILE *out) {
  if (ifmon_json)
    json_doc_close(on(out));
}

void out_error(FILE *out, const char *when, const char *text) {
  if (!ifmon_json) {
    fprintf(out, "%s\n", text);
    return;
  }
  json_doc_begin(&doc, out);
  json_doc_string(&doc, "time", when);
  json_doc_string(&doc, "error", text);
  json_doc_end(&doc);
}
