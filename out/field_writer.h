// The one writer of the decoders' output. Every print routine hands it each
// line's fields (their keys, their values and the text around them) and
// opens and closes its sections through it. In text mode (the default) it
// prints the text exactly as given; with field_set_json it writes instead one
// JSON object, whose structure json_out.h writes, in which each field is the
// member named by the label the text prints for it.
//
// Two ways to hand over a line:
//
// - A field named once, beside its text:
//     field_num("| pgaDesiredSize: ", "pgaDesiredSize", v, FIELD_STEPS2,
//               " dBm |\n");
//   and, for the busiest lines, the same pieces built in the writer's line
//   buffer (field_line_start ... field_line_end) for speed.
//
// - A printf format and a keys string naming its arguments in order:
//     field_line("| ob: 0x%.2x | db: 0x%.2x |\n", "ob db", ob, db);
//   Keys are separated by one space. A key may begin with a mark that says
//   how its argument is read:
//     ob         an unsigned int, a JSON number
//     -SwReg     an int, a signed JSON number
//     ~iqCalICh  an unsigned int holding the bits of a signed 32-bit value
//                (a signed byte widened for "%x"), a signed JSON number
//     @MAC       six unsigned ints, the string "xx:xx:xx:xx:xx:xx"
//     _          an int the text alone shows (an index): no member
//     $          a const char * the text alone shows (a label): no member
//   and may end in *N: N arguments of that kind, one array member; without a
//   name ("*16", "~*3"), N items of the array that is open.
//
// Keys are the layouts' own words (letters, digits, '_', '.', and a space
// where a key is passed alone) of at most JSON_KEY_MAX bytes: they are
// written as they are, unescaped.
#ifndef WLANDIAG_OUT_FIELD_WRITER_H_
#define WLANDIAG_OUT_FIELD_WRITER_H_

#include <stddef.h>
#include <stdint.h>

#include "fixed2.h"

#define FIELD_PRINTF(f, a) __attribute__((format(printf, f, a)))

// The mode, for the whole program run.
extern bool field_json;
inline void field_set_json(bool on) { field_json = on; }

// Path mode, for comparing two images: instead of the document, one line per
// field, "PATH\tTEXT\tJSON\n". PATH is the field's place in the JSON
// document, its keys and array indexes joined by '.' ("base.MAC",
// "5ghz.antCtrlChain.1"); TEXT the value as the listing prints it (each
// conversion's own text, with a "0x" the format puts before it); JSON the
// value as the document writes it. An entry the listing leaves out as not in
// use gives the one line "PATH\t-\tunused\n" (field_unused); a record whose
// fields depend on another field's value says first which form it holds
// (field_form). Paths longer
// than FIELD_PATH_MAX bytes are cut there.
extern bool field_paths;
inline void field_set_paths(bool on) {
  field_paths = on;
  field_json = on;
}
enum { FIELD_PATH_MAX = 128 };

// JSON mode: opens the document with the members file (the dump's name as
// given, any bytes) and layout. Text mode: nothing.
void field_begin(const char *file, const char *layout);
// JSON mode: closes every open section and the document, and a newline.
void field_end(void);

// One line (or piece of a line) of fields by format and keys, as above.
void field_line(const char *fmt, const char *keys, ...) FIELD_PRINTF(1, 3);

// Text mode: text as it is (nothing when NULL). JSON mode: nothing.
void field_text(const char *text);

// A section: after text (text mode), the member key (JSON mode) opening an
// object ('{') or an array ('['). In an array, key is NULL: the next item.
void field_open(const char *text, const char *key, char bracket);
// The same, keyed by a number (a pier, a slot).
void field_open_n(const char *text, unsigned n, char bracket);
// Closes the innermost section (JSON mode), then text (text mode).
void field_close(const char *text);
// Path mode only: the line of an entry not in use, the member key (the next
// item when NULL) or the member keyed by the number n.
void field_unused(const char *key);
void field_unused_n(unsigned n);
// The same for the next count items of the innermost array, all at once.
void field_unused_items(unsigned count);
// Path mode only: the line "PATH\t-\tFORM\n" of the innermost open section,
// whose fields follow in the form named (a word: "open-loop"), before them.
void field_form(const char *form);

// How a field's value is written: in text mode as the printf conversion
// named; in JSON mode as a number, the steps as their value (60 half steps:
// 30.0).
enum FieldForm {
  FIELD_DEC,     // "%u"
  FIELD_HEX2,    // "%.2x", v below 256
  FIELD_STEPS2,  // "%.2f" of v * 0.5 (v signed)
  FIELD_STEPS4,  // "%.2f" of v * 0.25 (v signed)
};

// A field: text mode, label, v in its form, then after (label and after may
// be NULL); JSON mode, the member key (the next item when NULL) with v.
void field_num(const char *label, const char *key, int32_t v, FieldForm form,
               const char *after);

// Lines built in the writer's own line buffer, then written at once. Each
// piece writes at p and returns the end (no NUL written):
//
//   char *p = field_line_start();
//   p = field_put(p, "  bChannel: ", "bChannel", channel, FIELD_DEC);
//   p = field_put_text(p, ";\n");
//   field_line_end(p);
//
// A line holds at most FIELD_LINE_MAX bytes of either form; every piece
// checks (assert) that it fits.
enum { FIELD_LINE_MAX = 1024 };
char *field_line_start(void);
void field_line_end(const char *end);

// A field, as field_num without its after.
char *field_put(char *p, const char *label, const char *key, int32_t v,
                FieldForm form);
// An open or a close as field_open and field_close, with no text.
char *field_put_open(char *p, const char *key, char bracket);
char *field_put_close(char *p);
// Text mode only: the literal text s.
char *field_put_text(char *p, const char *s);
// Text mode only: v as "%u" (an index the text shows).
char *field_put_index(char *p, unsigned v);

// JSON mode only: the member key (the next item when NULL) holding the
// number v, or null when absent. The listing shows no such value.
char *field_put_json_uint(char *p, const char *key, unsigned v, bool absent);
// The same for v tenths, with one digit after the point (24645: 2464.5).
char *field_put_json_tenths(char *p, const char *key, unsigned v, bool absent);

#endif  // WLANDIAG_OUT_FIELD_WRITER_H_
