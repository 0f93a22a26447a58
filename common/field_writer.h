// The one writer of the decoders' output. Every print routine hands it each
// line's fields (their keys, their values and the printf format of the
// line's text) and opens and closes its sections through it. In text mode
// (the default) it prints the text exactly as the format says; with
// fw_set_json it writes instead one JSON object (json_out.h), in which each
// field is the member named by the label the text prints for it.
//
// A line:  fw_line("| ob: 0x%.2x | db: 0x%.2x |\n", "ob db", ob, db);
// The keys string names the arguments in order, separated by one space. A
// key may begin with a mark that says how its argument is read:
//   ob         an unsigned int, a JSON number
//   -SwReg     an int, a signed JSON number
//   ~iqCalICh  an unsigned int holding the bits of a signed 32-bit value (a
//              signed byte widened for "%x"), a signed JSON number
//   #pga       a const char * holding the text of a number (fixed2's
//              "%.2f" text), written as that number ("-1.50" as -1.5)
//   @MAC       six unsigned ints, the string "xx:xx:xx:xx:xx:xx"
//   _          an int the text alone shows (an index): no member
//   $          a const char * the text alone shows (a label): no member
//   =          a const char * the text shows as a label ("antennaGainCh:"):
//              its text up to the colon is the key of the next member, in
//              place of that one's own name, which may be empty ("= ~*3")
// and may end in *N: N arguments of that kind, one array member; without a
// name ("*16"), N items of the array that is open.
// Keys are the layouts' own words (letters, digits, '_', '.'; a space only
// through '=' or fw_open): they are written as they are, unescaped.
//
// The busiest lines are built in buffers, for speed; their pieces come from
// the fw_put_* functions below, which write at p the text piece in text mode
// or the JSON in JSON mode.
#ifndef WLANDIAG_COMMON_FIELD_WRITER_H_
#define WLANDIAG_COMMON_FIELD_WRITER_H_

#include <stddef.h>
#include <stdint.h>

#include "fixed2.h"

#define FW_PRINTF(f, a) __attribute__((format(printf, f, a)))

// The mode, for the whole program run.
extern bool fw_json_mode;
inline void fw_set_json(bool on) { fw_json_mode = on; }

// JSON mode: opens the document with the members file (the dump's name as
// given, any bytes) and layout. Text mode: nothing.
void fw_begin(const char *file, const char *layout);
// JSON mode: closes every open section and the document, and a newline.
void fw_end(void);

// One line (or piece of a line) of fields, as described above.
void fw_line(const char *fmt, const char *keys, ...) FW_PRINTF(1, 3);

// Text mode: text as it is (nothing when NULL). JSON mode: nothing.
void fw_text(const char *text);
void fw_textf(const char *fmt, ...) FW_PRINTF(1, 2);

// A section: after text (text mode), the member key (JSON mode) opening an
// object ('{') or an array ('['). In an array, key is NULL: the next item.
void fw_open(const char *text, const char *key, char bracket);
// The same, keyed by the number the text prints (a pier, a slot).
void fw_open_n(const char *text, unsigned n, char bracket);
// Closes the innermost section (JSON mode), then text (text mode).
void fw_close(const char *text);

// Pieces of a line built in a buffer. Each returns the end of what it wrote
// (no NUL); the caller writes the buffer with fw_put_flush.
//
// An open or a close as fw_open and fw_close, with no text.
char *fw_json_open(char *p, const char *key, char bracket);
char *fw_json_close(char *p);
inline char *fw_put_open(char *p, const char *key, char bracket) {
  return fw_json_mode ? fw_json_open(p, key, bracket) : p;
}
inline char *fw_put_close(char *p) {
  return fw_json_mode ? fw_json_close(p) : p;
}
// Text mode only: the literal text s.
inline char *fw_put_text(char *p, const char *s) {
  return fw_json_mode ? p : put_str(p, s);
}
// Text mode only: v as "%u" (an index the text shows).
inline char *fw_put_index(char *p, unsigned v) {
  return fw_json_mode ? p : put_dec(p, v);
}
// A field: text mode, v in the form given; JSON mode, the member key (the
// next item when key is NULL) with v's value.
enum FwForm {
  FW_DEC,     // "%u"
  FW_HEX2,    // "%.2x", v below 256
  FW_STEPS2,  // "%.2f" of v * 0.5 (v signed)
  FW_STEPS4,  // "%.2f" of v * 0.25 (v signed)
};
char *fw_json_field(char *p, const char *key, int32_t v, FwForm form);
// The frequency of a channel byte c, in MHz: 2300 + c in the 2.4 GHz band,
// 4800 + 5 c in the 5 GHz band (five_ghz); 0 when c is 0xff (not in use).
inline unsigned channel_mhz(unsigned c, bool five_ghz) {
  return c == 0xff ? 0 : five_ghz ? 4800 + 5 * c : 2300 + c;
}
// JSON mode only: the member key (the next item when NULL) holding
// channel_mhz(c, five_ghz), or null when c is 0xff.
char *fw_json_mhz(char *p, const char *key, unsigned c, bool five_ghz);
// A field after its label: text mode, the label (", vpdPdg: ") then v in
// the form given; JSON mode, the member named by the label's word (vpdPdg).
char *fw_put_labelled(char *p, const char *label, int32_t v, FwForm form);
inline char *fw_put_field(char *p, const char *key, int32_t v, FwForm form) {
  if (fw_json_mode)
    return fw_json_field(p, key, v, form);
  switch (form) {
    case FW_DEC:
      return put_dec(p, (uint32_t)v);
    case FW_HEX2:
      return put_hex2(p, (unsigned)v);
    case FW_STEPS2:
      return put_fixed2(p, v, 2);
    case FW_STEPS4:
      break;
  }
  return put_fixed2(p, v, 4);
}
// Writes the n bytes from buf to standard output.
void fw_put_flush(const char *buf, const char *end);

// The most a buffered piece writes: a key of 32 bytes with its quotes and
// separators, and a number.
enum { FW_PIECE_MAX = 32 + 4 + 16 };

#endif  // WLANDIAG_COMMON_FIELD_WRITER_H_
