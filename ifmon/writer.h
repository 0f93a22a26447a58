// ifmon's one writer: every piece of a message's output goes through it,
// either as the text (the default) or, with -j, as a member of the message's
// JSON object (JSON Lines: one object per line). A field is handed over once,
// with the printf format of its text and its key, so that the two forms
// cannot tell different values.
//
// Text:  Sat Dec 12 16:47:35 RTM_IEEE80211: if# 3, radio ON
// JSON:  {"time":"2026-12-12T16:47:35+01:00","type":"RTM_IEEE80211",
//         "ifindex":3,"code":116,"event":"radio","state":"ON"}  (one line)
//
// The JSON is written through json_doc.h, the programs' one JSON front end
// (one document a message); strings are escaped whatever bytes they hold.
#ifndef WLANDIAG_IFMON_WRITER_H_
#define WLANDIAG_IFMON_WRITER_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <time.h>

// The form of the whole run: set by -j.
extern bool ifmon_json;

// The time of a message as the JSON writes it: ISO 8601 local time with its
// offset from UTC, "2026-12-12T16:47:35+01:00", into text (size bytes, at
// least 32). Empty when the local time cannot be had.
void iso_time(time_t t, char *text, size_t size);

// A decoded message's start. Text: "%.19s TYPE: if# %u, " (when: ctime's
// form); JSON: the object's "time" (when: iso_time's form), "type", "ifindex".
void out_begin(FILE *out, const char *when, const char *type, unsigned ifindex);
// Its end. Text: "\n"; JSON: the object's close and "\n".
void out_end(FILE *out);

// Text only: s as it is.
void out_text(FILE *out, const char *s);

// A member. Text: fmt, whose one conversion takes the one value that
// follows (an unsigned int, an unsigned long long, a string); JSON: "key"
// and the value. The text of out_uint and out_str is written without
// printf, for speed: in out_uint's fmt the conversion is "%u" or "%x", in
// out_str's "%s", and no other '%' may stand in it (writer_test compares
// them with printf).
#define OUT_FMT __attribute__((format(printf, 3, 4)))
void out_uint(FILE *out, const char *key, const char *fmt, ...) OUT_FMT;
void out_u64(FILE *out, const char *key, const char *fmt, ...) OUT_FMT;
void out_str(FILE *out, const char *key, const char *fmt, ...) OUT_FMT;
// JSON only: "key" and v.
void out_json_uint(FILE *out, const char *key, unsigned v);
// n bytes, any bytes. Text: before, the bytes (those not printable as octal
// escapes, octal_escape.h), after; nothing at all when before is NULL. JSON:
// "key" and the bytes as a string.
void out_bytes(FILE *out, const char *before, const char *key,
               const uint8_t *s, size_t n, const char *after);

// A bit-name table's names of the set bits of value (format.h). Text:
// "<A,B,C>" (nothing when none is named); JSON: "key" and an array of the
// names, in the same order.
void out_bitnames(FILE *out, const char *key, int32_t value, const char *table);

// A list of addresses. JSON: "key" and an array of objects, each the
// address's "role" and its text as "addr"; the text form writes only the
// address texts, each after a blank, its bytes as out_bytes writes them (a
// looked-up name may hold any).
void out_list_open(FILE *out, const char *key);
void out_addr(FILE *out, const char *role, int role_len, const char *text);
void out_list_close(FILE *out);

// A message reported instead of decoded (text: the line text; JSON: an
// object of "time" and "error").
void out_error(FILE *out, const char *when, const char *text);

#endif  // WLANDIAG_IFMON_WRITER_H_
