#include "writer.h"

#include <stdarg.h>
#include <string.h>

#include "format.h"
#include "json_out.h"

bool ifmon_json = false;

// In JSON, whether the open array has an item yet (only one is ever open).
static bool list_has_item;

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

void out_begin(FILE *out, const char *when, const char *type,
               unsigned ifindex) {
  if (ifmon_json)
    fprintf(out, "{\"time\":\"%s\",\"type\":\"%s\",\"ifindex\":%u", when, type,
            ifindex);
  else
    fprintf(out, "%.19s %s: if# %u, ", when, type, ifindex);
}

void out_end(FILE *out) {
  fputs(ifmon_json ? "}\n" : "\n", out);
}

void out_text(FILE *out, const char *s) {
  if (!ifmon_json)
    fputs(s, out);
}

void out_uint(FILE *out, const char *key, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  if (ifmon_json)
    fprintf(out, ",\"%s\":%u", key, va_arg(ap, unsigned));
  else
    vfprintf(out, fmt, ap);
  va_end(ap);
}

void out_u64(FILE *out, const char *key, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  if (ifmon_json)
    fprintf(out, ",\"%s\":%llu", key, va_arg(ap, unsigned long long));
  else
    vfprintf(out, fmt, ap);
  va_end(ap);
}

void out_str(FILE *out, const char *key, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  if (ifmon_json) {
    fprintf(out, ",\"%s\":", key);
    json_write_string(out, va_arg(ap, const char *));
  } else {
    vfprintf(out, fmt, ap);
  }
  va_end(ap);
}

void out_json_uint(FILE *out, const char *key, unsigned v) {
  if (ifmon_json)
    fprintf(out, ",\"%s\":%u", key, v);
}

void out_bytes(FILE *out, const char *before, const char *key,
               const uint8_t *s, size_t n, const char *after) {
  if (!ifmon_json) {
    if (before != nullptr) {
      fputs(before, out);
      fwrite(s, 1, n, out);
      fputs(after, out);
    }
    return;
  }
  const size_t CHUNK = 32;
  char buf[CHUNK * JSON_CHAR_MAX];
  fprintf(out, ",\"%s\":\"", key);
  for (size_t i = 0; i < n; i += CHUNK) {
    size_t k = n - i < CHUNK ? n - i : CHUNK;
    fwrite(buf, 1, (size_t)(json_put_chars(buf, s + i, k) - buf), out);
  }
  fputc('"', out);
}

void out_bitnames(FILE *out, const char *key, int32_t value,
                  const char *table) {
  if (ifmon_json)
    fprintf(out, ",\"%s\":", key);
  print_bitnames(out, value, table, ifmon_json);
}

void out_list_open(FILE *out, const char *key) {
  if (ifmon_json)
    fprintf(out, ",\"%s\":[", key);
  list_has_item = false;
}

void out_addr(FILE *out, const char *role, int role_len, const char *text) {
  if (!ifmon_json) {
    fprintf(out, " %s", text);
    return;
  }
  fprintf(out, "%s{\"role\":\"%.*s\",\"addr\":", list_has_item ? "," : "",
          role_len, role);
  json_write_string(out, text);
  fputc('}', out);
  list_has_item = true;
}

void out_list_close(FILE *out) {
  if (ifmon_json)
    fputc(']', out);
}

void out_error(FILE *out, const char *when, const char *text) {
  if (!ifmon_json) {
    fprintf(out, "%s\n", text);
    return;
  }
  fprintf(out, "{\"time\":\"%s\",\"error\":", when);
  json_write_string(out, text);
  fputs("}\n", out);
}
