// The one JSON front end of the programs: a document written member by
// member onto a stream, one document a line (JSON Lines where a program
// writes several). It holds the open objects and arrays (json_out.h's
// JsonNest) and a buffer, so that a document goes out in a few writes
// whatever its number of members; json_out.h's escaper writes its strings,
// whatever bytes they hold.
//
//   JsonDoc d;
//   json_doc_begin(&d, stdout);           // {
//   json_doc_string(&d, "file", name);    // "file":"..."
//   json_doc_open(&d, "sum", '{');        // ,"sum":{
//   json_doc_uint(&d, "stored", 7);       // "stored":7
//   json_doc_close(&d);                   // }
//   json_doc_open(&d, "list", '[');       // ,"list":[
//   json_doc_bool(&d, nullptr, true);     // true  (an item: no key)
//   json_doc_null(&d, nullptr);           // ,null
//   json_doc_end(&d);                     // ]}  and a newline, written out
//
// In an object every value takes its member key; in an array the key is
// NULL. Keys are the programs' own words, written as given (not escaped), of
// at most JSON_KEY_MAX bytes. A writer that builds a value itself (a hot
// path's buffer) takes room in the buffer with json_doc_room and hands back
// its end with json_doc_put.
#ifndef WLANDIAG_OUT_JSON_DOC_H_
#define WLANDIAG_OUT_JSON_DOC_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "json_out.h"

enum { JSON_DOC_BUF = 512 };

struct JsonDoc {
  FILE *f;
  JsonNest nest;
  size_t used;  // bytes of buf not yet written
  char buf[JSON_DOC_BUF];
};

// Starts a document on f: its object opened.
void json_doc_begin(JsonDoc *d, FILE *f);
// Closes every object and array still open, ends the line and writes the
// document out.
void json_doc_end(JsonDoc *d);
// Writes out what the buffer holds (before the stream is written directly).
void json_doc_flush(JsonDoc *d);

// A member (key) or item (key NULL) opening an object ('{') or array ('['),
// and the close of the innermost one.
void json_doc_open(JsonDoc *d, const char *key, char bracket);
void json_doc_close(JsonDoc *d);

// Values, each as a member (key) or an item (key NULL).
// The NUL-terminated s as a string, escaped; null when s is NULL.
void json_doc_string(JsonDoc *d, const char *key, const char *s);
// The n bytes at s (any bytes, NULs too) as a string, escaped.
void json_doc_bytes(JsonDoc *d, const char *key, const void *s, size_t n);
void json_doc_uint(JsonDoc *d, const char *key, uint64_t v);
void json_doc_int(JsonDoc *d, const char *key, int64_t v);
void json_doc_bool(JsonDoc *d, const char *key, bool v);
void json_doc_null(JsonDoc *d, const char *key);
// A value already written as JSON text (a number, a string with its quotes,
// null), copied as it is.
void json_doc_json(JsonDoc *d, const char *key, const char *json);
// The member key (or the comma before an item) alone, for a value the
// caller then writes with json_doc_room and json_doc_put.
void json_doc_key(JsonDoc *d, const char *key);

// At least n (at most JSON_DOC_BUF) bytes of room in the buffer: where to
// write them. json_doc_put then takes the end of what was written.
char *json_doc_room(JsonDoc *d, size_t n);
void json_doc_put(JsonDoc *d, const char *end);

#endif  // WLANDIAG_OUT_JSON_DOC_H_
