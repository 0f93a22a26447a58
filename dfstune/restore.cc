// "restore": a saved listing of "get" read back, checked whole, then the
// parameters that differ set one by one.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "dfstune.h"
#include "name_text.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

const char *skip_blanks(const char *p) {
  while (blank(*p))
    p++;
  return p;
}

// Reads the next line of f into line (its newline dropped). Returns 1 for a
// line, 0 at the end of the input, -1 on a read error; *whole is false when
// the line was too long or held a NUL byte.
int read_line(FILE *f, char (&line)[SAVED_LINE_MAX], bool *whole) {
  size_t n = 0;
  *whole = true;
  int c;
  while ((c = getc(f)) != EOF && c != '\n') {
    if (c == '\0' || n + 1 >= sizeof line)
      *whole = false;
    else
      line[n++] = (char)c;
  }
  line[n] = '\0';
  if (c == EOF) {
    if (ferror(f))
      return -1;
    if (n == 0 && *whole)
      return 0;
  }
  return 1;
}

RadarSavedStatus malformed(RadarSavedError *e, unsigned line, const char *what,
                           const char *detail) {
  e->line = line;
  snprintf(e->text, sizeof e->text, "%s%s", what, detail);
  return RADAR_SAVED_MALFORMED;
}

// The parameter line for p: its label or name, a colon and a value.
RadarSavedStatus parse_param(const char *line, const RadarParam *p, unsigned lineno,
                             int32_t *value, RadarSavedError *e) {
  const char *s = skip_blanks(line);
  const char *colon = strchr(s, ':');
  char word[SAVED_LINE_MAX];
  size_t len = colon != nullptr ? (size_t)(colon - s) : 0;
  memcpy(word, s, len);
  word[len] = '\0';
  if (colon == nullptr || radar_param_by_name(word) != p)
    return malformed(e, lineno, "expected the line of ", p->label);
  const char *v = skip_blanks(colon + 1);
  char text[SAVED_LINE_MAX];
  size_t n = 0;
  while (v[n] != '\0' && !blank(v[n]))
    n++;
  memcpy(text, v, n);
  text[n] = '\0';
  if (*skip_blanks(v + n) != '\0')
    return malformed(e, lineno, "expected one value after ", p->label);
  RadarValueStatus st = radar_value(text, value);
  if (st == RADAR_VALUE_RESERVED) {
    *value = RADAR_UNCHANGED;
  } else if (st != RADAR_VALUE_OK) {
    e->line = lineno;
    snprintf(e->text, sizeof e->text, "%.*s: %s",
             (int)(SAVED_LINE_MAX * OCTAL_ESCAPE_MAX), name_text(text).s,
             radar_value_problem(st));
    return RADAR_SAVED_MALFORMED;
  }
  return RADAR_SAVED_OK;
}

}  // namespace

RadarSavedStatus radar_saved_read(FILE *f, RadarSaved *saved, RadarSavedError *e) {
  char line[SAVED_LINE_MAX];
  bool whole;
  e->error = 0;
  e->line = 0;
  e->text[0] = '\0';
  // The heading, then one line per parameter in the table's order.
  for (unsigned lineno = 1; lineno <= RADAR_WORDS + 1; lineno++) {
    int got = read_line(f, line, &whole);
    if (got < 0) {
      e->error = errno;
      return RADAR_SAVED_READ_FAILED;
    }
    const RadarParam *p = lineno > 1 ? &radar_param_table[lineno - 2] : nullptr;
    if (got == 0 || !whole) {
      const char *what = got == 0 ? "the listing ends before "
                                  : "a line too long or holding a NUL byte, expected ";
      return malformed(e, lineno, what, p != nullptr ? p->label : "its heading");
    }
    if (p == nullptr) {
      const char *end = line + strlen(radar_heading);
      if (strncmp(line, radar_heading, strlen(radar_heading)) != 0 || *skip_blanks(end) != '\0')
        return malformed(e, lineno, "expected the heading ", radar_heading);
      continue;
    }
    RadarSavedStatus st = parse_param(line, p, lineno, &saved->value[lineno - 2], e);
    if (st != RADAR_SAVED_OK)
      return st;
    saved->line[lineno - 2] = lineno;
  }
  // Blank lines may follow; nothing else.
  for (unsigned lineno = RADAR_WORDS + 2;; lineno++) {
    int got = read_line(f, line, &whole);
    if (got < 0) {
      e->error = errno;
      return RADAR_SAVED_READ_FAILED;
    }
    if (got == 0)
      return RADAR_SAVED_OK;
    if (!whole || *skip_blanks(line) != '\0')
      return malformed(e, lineno, "a line after the last parameter", "");
  }
}

RestoreStatus radar_restore(RadarDevice *dev, const RadarSaved *saved, size_t *at) {
  uint8_t rec[RADAR_BYTES];
  if (radarget(dev, rec, sizeof rec) != RADAR_OK)
    return RESTORE_GET_FAILED;
  // A value the driver would take as "leave unchanged" cannot be set: refused
  // before anything is changed.
  for (size_t i = 0; i < RADAR_WORDS; i++) {
    int32_t now = radar_word(rec, sizeof rec, radar_param_table[i].offset);
    if (saved->value[i] != now && saved->value[i] == RADAR_UNCHANGED) {
      *at = i;
      return RESTORE_REFUSED;
    }
  }
  for (size_t i = 0; i < RADAR_WORDS; i++) {
    const RadarParam *p = &radar_param_table[i];
    if (saved->value[i] == radar_word(rec, sizeof rec, p->offset))
      continue;
    if (radarset(dev, p, saved->value[i]) != RADAR_OK) {
      *at = i;
      return RESTORE_SET_FAILED;
    }
  }
  return RESTORE_DONE;
}
