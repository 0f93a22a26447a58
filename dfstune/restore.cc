// "restore": a saved listing of "get" read back, checked whole, then the
// parameters that differ set one by one.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "dfstune.h"
#include "line_reader.h"
#include "name_text.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

const char *skip_blanks(const char *p) {
  while (blank(*p))
    p++;
  return p;
}

const char kCrEnds[] =
    "lines end in a carriage return alone: they must end in a newline "
    "(or a carriage return and a newline)";

// What the next line of a saved listing is.
enum LineGot {
  GOT_LINE,      // a line, its newline dropped, in *line
  GOT_END,       // the end of the input
  GOT_ERROR,     // a read error: r->error says which
  GOT_BAD,       // a line too long or holding a NUL byte
  GOT_CR_ENDS,   // a carriage return followed by more than blanks: lines
                 // that end in a carriage return alone
};

// The next line of r. A line's carriage return at its end counts as a blank
// (CR LF line ends); one with more after it on the line means a file whose
// lines end in carriage returns alone, which the reader sees as one line.
LineGot next_saved_line(LineReader *r, char **line) {
  switch (next_line(r, line)) {
    case LINE_NONE:
      return r->error != 0 ? GOT_ERROR : GOT_END;
    case LINE_NUL:
    case LINE_OVERLONG:
      return GOT_BAD;
    case LINE_TEXT:
      break;
  }
  // The line ends at its newline, which the reader made a NUL, or (the last
  // line, without a newline) at the end of what was read, where the reader
  // stands once the input has ended: a NUL before that is one in the line.
  const char *end = r->eof ? r->buf + r->len : r->buf + r->pos - 1;
  size_t len = (size_t)(end - *line);
  const char *cr = (const char *)memchr(*line, '\r', len);
  if (cr != nullptr && *skip_blanks(cr) != '\0')
    return GOT_CR_ENDS;
  if (strlen(*line) != len || len >= SAVED_LINE_MAX)
    return GOT_BAD;
  return GOT_LINE;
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
  // The reader's block (16 KiB) is kept off the stack.
  static LineReader reader;
  LineReader *r = &reader;
  line_reader_start(r, f, nullptr, 0);
  char *line;
  e->error = 0;
  e->line = 0;
  e->text[0] = '\0';
  // The heading, then one line per parameter in the table's order.
  for (unsigned lineno = 1; lineno <= RADAR_WORDS + 1; lineno++) {
    LineGot got = next_saved_line(r, &line);
    if (got == GOT_ERROR) {
      e->error = r->error;
      return RADAR_SAVED_READ_FAILED;
    }
    if (got == GOT_CR_ENDS)
      return malformed(e, lineno, kCrEnds, "");
    const RadarParam *p = lineno > 1 ? &radar_param_table[lineno - 2] : nullptr;
    if (got != GOT_LINE) {
      const char *what = got == GOT_END ? "the listing ends before "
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
  }
  // Blank lines may follow; nothing else.
  for (unsigned lineno = RADAR_WORDS + 2;; lineno++) {
    LineGot got = next_saved_line(r, &line);
    if (got == GOT_ERROR) {
      e->error = r->error;
      return RADAR_SAVED_READ_FAILED;
    }
    if (got == GOT_END)
      return RADAR_SAVED_OK;
    if (got == GOT_CR_ENDS)
      return malformed(e, lineno, kCrEnds, "");
    if (got != GOT_LINE || *skip_blanks(line) != '\0')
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
