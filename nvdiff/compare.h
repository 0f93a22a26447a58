// The comparison of two decoders' path-mode streams (field_writer.h): one
// line per field, "PATH\tTEXT\tJSON"; one line "PATH\t-\tunused" for a
// table entry not in use; and, before the fields of a record whose form
// depends on another field, "PATH\t-\tFORM" (open-loop, closed-loop). Two
// images of one layout give the same paths in the same order, except where
// an entry is in use on one side only (one side has the entry's unused line,
// the other the lines of its fields, each under the entry's path) and where
// a record's form differs (the fields under it differ in name and number).
// The walk reads one line of each side at a time: its memory does not grow
// with the images.
#ifndef WLANDIAG_NVDIFF_COMPARE_H_
#define WLANDIAG_NVDIFF_COMPARE_H_

#include <stddef.h>

// One line of a path-mode stream, split where it lies.
struct FieldLine {
  const char *path;
  const char *text;  // as the listing prints it, leading spaces dropped
  const char *json;  // as the JSON output writes it
  // A marker line's word ("unused", a form), its TEXT being "-"; else
  // nullptr.
  const char *mark;
};

// The word of an entry not in use, and of one in use (its other side).
#define MARK_UNUSED "unused"
#define MARK_IN_USE "in use"

// The longest path of a record with a form.
enum { COMPARE_PATH_MAX = 255 };

// Splits line (its newline gone) at its tabs, in place. False when it is not
// three fields.
bool field_line_split(char *line, FieldLine *f);

// Whether path lies at or under pattern: the pattern is the path or a part
// of it that ends where a step ends ('.' or the end; a tab ends a path too,
// as in a path-mode line). A step of the pattern that is "*" stands for any
// one step (which holds no '.').
bool path_matches(const char *pattern, const char *path);

// What makes pattern (a -x path) one that can match nothing, for a usage
// message; nullptr when it is well formed: steps joined by '.', none empty,
// none holding a control character, and a '*' only as a whole step.
const char *pattern_problem(const char *pattern);

// Where each side's lines come from: next hands out the next line (its
// newline gone), SOURCE_END at the end, SOURCE_BAD when it cannot (a read
// error, an overlong line).
//
// A source may also hand out its unread bytes as they lie: peek puts them
// in *bytes and returns how many (reading more when none are left; 0 at
// the end), and skip passes over n of them. Then the lines the two sides
// share, most of them, are passed over a block at a time (when no -x path
// asks for each line's path), and only the lines around a difference are
// split. Both null: a line at a time.
enum SourceResult { SOURCE_LINE, SOURCE_END, SOURCE_BAD };
struct LineSource {
  SourceResult (*next)(void *ctx, char **line);
  void *ctx;
  size_t (*peek)(void *ctx, const char **bytes);
  void (*skip)(void *ctx, size_t n);
};

enum DiffKind {
  DIFF_VALUE,  // a field whose value differs: a and b are its two lines
  DIFF_ENTRY,  // an entry in use on one side only, or a record whose form
               // differs: mark_a and mark_b say what each side holds
};

struct Difference {
  DiffKind kind;
  const char *path;  // the field's, or the entry's
  const FieldLine *a, *b;
  const char *mark_a, *mark_b;  // MARK_UNUSED, MARK_IN_USE or a form
};

typedef void (*DifferenceFn)(const Difference *d, void *ctx);

struct CompareSpec {
  LineSource a, b;
  const char *const *exclude;  // paths (patterns) left out
  size_t excluded;
  // When not null, one flag per pattern, set when the pattern names a line
  // of either stream (a field, an entry, or a field inside an entry not in
  // use): a pattern left unset names nothing of the layout.
  bool *matched;
  DifferenceFn report;  // called for each difference, in stream order
  void *ctx;
};

struct CompareResult {
  unsigned long fields;  // the fields and entries compared, -x's left out
  unsigned long differ;  // of them, those that differ
  // Why the streams cannot be compared (nullptr when they could): a side
  // that cannot be read, a line that is no field's, paths out of step, one
  // side ending first. line: the line, counted from 1, of the side that
  // cannot be read or holds no field's line; otherwise the lines read from
  // the side that read more.
  const char *trouble;
  unsigned long line;
};

CompareResult compare_streams(const CompareSpec &spec);

#endif  // WLANDIAG_NVDIFF_COMPARE_H_
