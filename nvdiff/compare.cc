#include "compare.h"

#include <stdio.h>
#include <string.h>

namespace {

// One side of the walk: its current line, if any, split when needed.
struct Side {
  LineSource src;
  char *raw;
  FieldLine cur;
  bool has;
  bool split;
  bool bad;
  unsigned long lines;  // read so far
};

void advance(Side *s) {
  SourceResult r = s->src.next(s->src.ctx, &s->raw);
  s->has = r == SOURCE_LINE;
  s->split = false;
  s->lines += s->has;
  if (r == SOURCE_BAD)
    s->bad = true;
}

// Splits the current line; false when it is not a field's.
bool split(Side *s) {
  if (!s->split && !s->bad) {
    s->split = true;
    s->bad = !field_line_split(s->raw, &s->cur);
  }
  return !s->bad;
}

// Whether path lies strictly under the entry's path.
bool under(const char *path, const char *entry) {
  size_t n = strlen(entry);
  return strncmp(path, entry, n) == 0 && path[n] == '.';
}

bool is_unused(const FieldLine &f) {
  return f.mark != nullptr && strcmp(f.mark, MARK_UNUSED) == 0;
}

// Passes over the side's lines under path.
void pass_under(Side *s, const char *path) {
  while (s->has && split(s) && under(s->cur.path, path))
    advance(s);
}

bool excluded(const CompareSpec &spec, const char *path) {
  for (size_t i = 0; i < spec.excluded; i++)
    if (path_matches(spec.exclude[i], path))
      return true;
  return false;
}

}  // namespace

bool field_line_split(char *line, FieldLine *f) {
  char *t1 = strchr(line, '\t');
  char *t2 = t1 != nullptr ? strchr(t1 + 1, '\t') : nullptr;
  if (t2 == nullptr || strchr(t2 + 1, '\t') != nullptr || t1 == line)
    return false;
  *t1 = '\0';
  *t2 = '\0';
  f->path = line;
  f->text = t1 + 1 + strspn(t1 + 1, " ");
  f->json = t2 + 1;
  f->mark = strcmp(f->text, "-") == 0 ? f->json : nullptr;
  return true;
}

bool path_matches(const char *pattern, const char *path) {
  const char *p = pattern;
  const char *s = path;
  while (*p != '\0') {
    bool step_start = p == pattern || p[-1] == '.';
    if (*p == '*' && step_start && (p[1] == '.' || p[1] == '\0')) {
      size_t n = strcspn(s, ".\t");
      if (n == 0)
        return false;
      s += n;
      p++;
    } else if (*p++ != *s++) {
      return false;
    }
  }
  return *s == '\0' || *s == '.' || *s == '\t';
}

CompareResult compare_streams(const CompareSpec &spec) {
  CompareResult r = {0, 0, nullptr, 0};
  Side a = {spec.a, nullptr, {}, false, false, false, 0};
  Side b = {spec.b, nullptr, {}, false, false, false, 0};
  advance(&a);
  advance(&b);
  for (;;) {
    if (a.bad || b.bad) {
      r.trouble = "a line that is not a field's";
      break;
    }
    if (!a.has && !b.has)
      break;
    if (a.has != b.has) {
      r.trouble = a.has ? "B's fields end before A's" : "A's fields end before B's";
      break;
    }
    // The common case: the same line, so the same field (or entry) with the
    // same value. (A split line is cut at its first tab.)
    if (!a.split && !b.split && strcmp(a.raw, b.raw) == 0) {
      if (strchr(a.raw, '\t') == nullptr) {
        a.bad = true;
        continue;
      }
      r.fields += !excluded(spec, a.raw);
      advance(&a);
      advance(&b);
      continue;
    }
    if (!split(&a) || !split(&b))
      continue;  // the trouble, above
    if (strcmp(a.cur.path, b.cur.path) == 0) {
      if ((a.cur.mark == nullptr) != (b.cur.mark == nullptr)) {
        r.trouble = "a field on one side, an entry's mark on the other";
        break;
      }
      bool skip = excluded(spec, a.cur.path);
      bool differ = strcmp(a.cur.text, b.cur.text) != 0 ||
                    strcmp(a.cur.json, b.cur.json) != 0;
      if (!skip) {
        r.fields++;
        r.differ += differ;
      }
      if (!differ || a.cur.mark == nullptr) {
        if (!skip && differ) {
          Difference d = {DIFF_VALUE, a.cur.path, &a.cur, &b.cur, nullptr,
                          nullptr};
          spec.report(&d, spec.ctx);
        }
        advance(&a);
        advance(&b);
        continue;
      }
      // A record in a form of its own on each side: one difference, and
      // the fields under it pass.
      if (!skip) {
        Difference d = {DIFF_ENTRY, a.cur.path, &a.cur, &b.cur, a.cur.mark,
                        b.cur.mark};
        spec.report(&d, spec.ctx);
      }
      char path[COMPARE_PATH_MAX + 1];
      snprintf(path, sizeof path, "%s", a.cur.path);
      advance(&a);
      advance(&b);
      pass_under(&a, path);
      pass_under(&b, path);
      continue;
    }
    // An entry in use on one side only: its unused line on the other.
    Side *unused = is_unused(a.cur) && under(b.cur.path, a.cur.path)   ? &a
                   : is_unused(b.cur) && under(a.cur.path, b.cur.path) ? &b
                                                                       : nullptr;
    if (unused == nullptr) {
      r.trouble = "the two images' fields are out of step";
      break;
    }
    Side *used = unused == &a ? &b : &a;
    if (!excluded(spec, unused->cur.path)) {
      r.fields++;
      r.differ++;
      Difference d = {DIFF_ENTRY, unused->cur.path, &a.cur, &b.cur,
                      unused == &a ? MARK_UNUSED : MARK_IN_USE,
                      unused == &a ? MARK_IN_USE : MARK_UNUSED};
      spec.report(&d, spec.ctx);
    }
    // The fields of the entry in use, then the unused line, pass.
    pass_under(used, unused->cur.path);
    advance(unused);
  }
  r.line = a.lines > b.lines ? a.lines : b.lines;
  return r;
}
