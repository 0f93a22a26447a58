#include "compare.h"

#include <stdint.h>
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

// How many newlines the n bytes at s hold. Where the machine has vector
// registers, sixteen bytes a step: a search for each line's end costs more
// than the line's bytes do. Elsewhere (the routers' MIPS) the same code
// would be split into sixteen bytes' worth of single steps, larger and no
// faster than the C library's search, which counts them there.
unsigned long count_newlines(const char *s, size_t n) {
  unsigned long count = 0;
#if defined(__SSE2__) || defined(__ARM_NEON)
  typedef signed char Lanes __attribute__((vector_size(16)));
  enum { ROUNDS_MAX = 127 };  // what a lane can count before it is summed
  while (n >= sizeof(Lanes)) {
    size_t rounds = n / sizeof(Lanes);
    if (rounds > ROUNDS_MAX)
      rounds = ROUNDS_MAX;
    Lanes sum = {};
    for (size_t r = 0; r < rounds; r++, s += sizeof(Lanes)) {
      Lanes b;
      memcpy(&b, s, sizeof b);
      sum -= b == '\n';  // a lane that holds one: -1
    }
    for (size_t i = 0; i < sizeof(Lanes); i++)
      count += (unsigned long)sum[i];
    n -= rounds * sizeof(Lanes);
  }
  for (; n > 0; n--)
    count += *s++ == '\n';
#else
  for (const char *end = s + n;
       (s = static_cast<const char *>(memchr(s, '\n', (size_t)(end - s)))) !=
       nullptr;
       s++)
    count++;
#endif
  return count;
}

// How many of the n bytes at a and b are the same, from the start; *lines
// gets how many of those are newlines. The C library's memcmp passes over
// many bytes an instruction: whole blocks are compared first, then the block
// that differs eight bytes and one byte at a time.
size_t same_lines(const char *a, const char *b, size_t n, unsigned long *lines) {
  enum { BLOCK = 256 };
  size_t i = 0;
  while (n - i >= BLOCK && memcmp(a + i, b + i, BLOCK) == 0)
    i += BLOCK;
  for (; n - i >= 8 && memcmp(a + i, b + i, 8) == 0; i += 8) {
  }
  for (; i < n && a[i] == b[i]; i++) {
  }
  *lines = count_newlines(a, i);
  return i;
}

// Passes over the whole lines the two sides share, a block at a time:
// their fields count as compared and not differing (each line is counted,
// not split: a line that is no field's, which a decoder never writes, is
// found only where the sides differ). Stops before the first line that
// differs, or at a line cut by the end of what one side has read, which
// the line-at-a-time walk then reads.
void pass_same(Side *a, Side *b, unsigned long *fields) {
  for (;;) {
    const char *pa, *pb;
    size_t na = a->src.peek(a->src.ctx, &pa);
    size_t nb = b->src.peek(b->src.ctx, &pb);
    unsigned long lines;
    size_t len = same_lines(pa, pb, na < nb ? na : nb, &lines);
    if (lines == 0)
      return;  // not one whole line alike
    // Up to the last newline: the lines after it differ or are cut.
    while (pa[len - 1] != '\n')
      len--;
    a->src.skip(a->src.ctx, len);
    b->src.skip(b->src.ctx, len);
    a->lines += lines;
    b->lines += lines;
    *fields += lines;
    if (len < (na < nb ? na : nb))
      return;
  }
}

void advance(Side *s) {
  SourceResult r = s->src.next(s->src.ctx, &s->raw);
  s->has = r == SOURCE_LINE;
  s->split = false;
  s->lines += r != SOURCE_END;  // a line that cannot be read is counted too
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

// Where a path lies against a pattern: at or under it, above it (the
// pattern names a step below the path's end), or apart.
enum Relation { APART, AT_OR_UNDER, ABOVE };

Relation relate(const char *pattern, const char *path) {
  const char *p = pattern;
  const char *s = path;
  while (*p != '\0') {
    if (*s == '\0' || *s == '\t')
      return *p == '.' ? ABOVE : APART;
    bool step_start = p == pattern || p[-1] == '.';
    if (*p == '*' && step_start && (p[1] == '.' || p[1] == '\0')) {
      size_t n = strcspn(s, ".\t");
      if (n == 0)
        return APART;
      s += n;
      p++;
    } else if (*p++ != *s++) {
      return APART;
    }
  }
  return *s == '\0' || *s == '.' || *s == '\t' ? AT_OR_UNDER : APART;
}

// Whether the line's path is left out; notes each pattern that names it,
// or (unused: an entry not in use on either side, whose fields neither
// lists) a field inside it.
bool excluded(const CompareSpec &spec, const char *path, bool unused) {
  bool out = false;
  for (size_t i = 0; i < spec.excluded; i++) {
    Relation r = relate(spec.exclude[i], path);
    out = out || r == AT_OR_UNDER;
    if (spec.matched != nullptr && (r == AT_OR_UNDER || (unused && r == ABOVE)))
      spec.matched[i] = true;
  }
  return out;
}

// Whether the line (split or not: its path ends at a NUL or a tab) lies
// strictly under the entry's path, n bytes long.
bool line_under(const char *line, const char *entry, size_t n) {
  return strncmp(line, entry, n) == 0 && line[n] == '.';
}

// Whether the n bytes at a and b are the same: a path's few words compared
// in place, a longer one by memcmp.
bool same_start(const char *a, const char *b, size_t n) {
  if (n < 8 || n > 24)
    return memcmp(a, b, n) == 0;
  uint64_t x[3], y[3];  // the first, the middle and the last eight bytes
  memcpy(&x[0], a, 8);
  memcpy(&y[0], b, 8);
  memcpy(&x[1], a + n / 2 - 4, 8);
  memcpy(&y[1], b + n / 2 - 4, 8);
  memcpy(&x[2], a + n - 8, 8);
  memcpy(&y[2], b + n - 8, 8);
  return ((x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2])) == 0;
}

// Passes over the unread lines under the entry's path, n bytes long, as
// they lie in the source, up to one cut by the end of what has been read.
void skip_under(Side *s, const char *entry, size_t n) {
  for (;;) {
    const char *p;
    size_t avail = s->src.peek(s->src.ctx, &p), off = 0;
    while (avail - off > n && same_start(p + off, entry, n) &&
           p[off + n] == '.') {
      const char *nl = static_cast<const char *>(
          memchr(p + off + n, '\n', avail - off - n));
      if (nl == nullptr)
        break;
      off = (size_t)(nl - p) + 1;
      s->lines++;
    }
    s->src.skip(s->src.ctx, off);
    if (off == 0 || off < avail)
      return;
  }
}

// Passes over the side's lines under path, noting the patterns they match;
// without patterns, a block at a time where the source allows it.
void pass_under(const CompareSpec &spec, Side *s, const char *path) {
  size_t n = strlen(path);
  bool quick = spec.excluded == 0 && s->src.peek != nullptr;
  while (s->has && !s->bad && line_under(s->raw, path, n)) {
    if (spec.excluded > 0 && split(s))
      excluded(spec, s->cur.path, false);
    if (quick)
      skip_under(s, path, n);
    advance(s);
  }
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
  return relate(pattern, path) == AT_OR_UNDER;
}

const char *pattern_problem(const char *pattern) {
  if (*pattern == '\0')
    return "an empty path";
  for (const char *s = pattern;;) {
    size_t n = strcspn(s, ".");
    if (n == 0)
      return "an empty step (a '.' at an end, or two together)";
    if (memchr(s, '*', n) != nullptr && n != 1)
      return "a '*' stands for a whole step only";
    for (size_t i = 0; i < n; i++)
      if ((unsigned char)s[i] < 0x20 || s[i] == 0x7f)
        return "a control character";
    if (s[n] == '\0')
      return nullptr;
    s += n + 1;
  }
}

namespace {

// Both sides on to their next line, passing over the lines they share a
// block at a time where the sources allow it.
void advance_both(const CompareSpec &spec, Side *a, Side *b,
                  CompareResult *r) {
  if (spec.excluded == 0 && a->src.peek != nullptr && b->src.peek != nullptr)
    pass_same(a, b, &r->fields);
  advance(a);
  advance(b);
}

}  // namespace

CompareResult compare_streams(const CompareSpec &spec) {
  CompareResult r = {0, 0, nullptr, 0};
  Side a = {spec.a, nullptr, {}, false, false, false, 0};
  Side b = {spec.b, nullptr, {}, false, false, false, 0};
  advance_both(spec, &a, &b, &r);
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
      const char *tab = strchr(a.raw, '\t');
      if (tab == nullptr) {
        a.bad = true;
        continue;
      }
      r.fields += spec.excluded == 0 ||
                  !excluded(spec, a.raw,
                            strcmp(tab + 1, "-\t" MARK_UNUSED) == 0);
      advance_both(spec, &a, &b, &r);
      continue;
    }
    if (!split(&a) || !split(&b))
      continue;  // the trouble, above
    if (strcmp(a.cur.path, b.cur.path) == 0) {
      if ((a.cur.mark == nullptr) != (b.cur.mark == nullptr)) {
        r.trouble = "a field on one side, an entry's mark on the other";
        break;
      }
      bool skip = excluded(spec, a.cur.path, false);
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
        advance_both(spec, &a, &b, &r);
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
      size_t len = strnlen(a.cur.path, COMPARE_PATH_MAX);
      memcpy(path, a.cur.path, len);
      path[len] = '\0';
      advance(&a);
      advance(&b);
      pass_under(spec, &a, path);
      pass_under(spec, &b, path);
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
    if (!excluded(spec, unused->cur.path, false)) {
      r.fields++;
      r.differ++;
      Difference d = {DIFF_ENTRY, unused->cur.path, &a.cur, &b.cur,
                      unused == &a ? MARK_UNUSED : MARK_IN_USE,
                      unused == &a ? MARK_IN_USE : MARK_UNUSED};
      spec.report(&d, spec.ctx);
    }
    // The fields of the entry in use, then the unused line, pass.
    pass_under(spec, used, unused->cur.path);
    advance(unused);
  }
  r.line = a.bad ? a.lines : b.bad ? b.lines : a.lines > b.lines ? a.lines : b.lines;
  return r;
}
