/*
 * Writes one JSON document to a FILE through a fixed buffer. Each piece asks json_doc_room for the
 * most bytes it may write, which flushes the buffer when fewer are free; it then writes at the
 * pointer returned through the json_ helpers, which share nesting state in d->nest, and
 * json_doc_put records the new end. json_doc_begin must come first: it resets buffer and nesting
 * and opens the top object. json_doc_end closes every level still open, adds a newline and
 * flushes.
 */
#include "json_doc.h"

#include <assert.h>
#include <string.h>

namespace {

// Room for a key piece or a number and the text around it.
enum { PIECE_MAX = JSON_KEY_PIECE_MAX + 24 };

}  // namespace

void json_doc_flush(JsonDoc *d) {
  if (d->used > 0)
    fwrite(d->buf, 1, d->used, d->f);
  d->used = 0;
}

char *json_doc_room(JsonDoc *d, size_t n) {
  // A request larger than the whole buffer could never fit, even after a flush.
  assert(n <= JSON_DOC_BUF);
  if (JSON_DOC_BUF - d->used < n)
    json_doc_flush(d);
  return d->buf + d->used;
}

void json_doc_put(JsonDoc *d, const char *end) {
  // end must lie in the buffer from the last json_doc_room call; any room call in between could
  // flush and move the base.
  d->used = (size_t)(end - d->buf);
}

namespace {

// A member (or item) whose value is the n bytes of text, n at most
// JSON_DOC_BUF - PIECE_MAX: a word or a short JSON text.
void put_member_text(JsonDoc *d, const char *key, const char *text, size_t n) {
  // The room covers the key piece and the n bytes of text.
  char *p = json_key(&d->nest, json_doc_room(d, PIECE_MAX + n), key);
  memcpy(p, text, n);
  json_doc_put(d, p + n);
}

}  // namespace

void json_doc_begin(JsonDoc *d, FILE *f) {
  d->f = f;
  d->nest = JsonNest();
  d->used = 0;
  json_doc_open(d, nullptr, '{');
}

void json_doc_end(JsonDoc *d) {
  // One closing byte per open level, plus the newline.
  char *p = json_doc_room(d, JSON_DEPTH_MAX + 1);
  while (d->nest.depth > 0)
    p = json_close(&d->nest, p);
  *p++ = '\n';
  json_doc_put(d, p);
  json_doc_flush(d);
}

void json_doc_key(JsonDoc *d, const char *key) {
  json_doc_put(d, json_key(&d->nest, json_doc_room(d, PIECE_MAX), key));
}

void json_doc_open(JsonDoc *d, const char *key, char bracket) {
  json_doc_put(d, json_open(&d->nest, json_doc_room(d, PIECE_MAX), key,
                            bracket));
}

void json_doc_close(JsonDoc *d) {
  json_doc_put(d, json_close(&d->nest, json_doc_room(d, 1)));
}

void json_doc_bytes(JsonDoc *d, const char *key, const void *s, size_t n) {
  const size_t CHUNK = 32;
  const uint8_t *b = static_cast<const uint8_t *>(s);
  char *p = json_key(&d->nest, json_doc_room(d, PIECE_MAX), key);
  *p++ = '"';
  json_doc_put(d, p);
  // Escaping goes in chunks of 32 source bytes, each with room for its worst case, so a string
  // longer than the buffer streams through it; n of 0 gives "".
  for (size_t i = 0; i < n; i += CHUNK) {
    size_t k = n - i < CHUNK ? n - i : CHUNK;
    p = json_doc_room(d, CHUNK * JSON_CHAR_MAX);
    json_doc_put(d, json_put_chars(p, b + i, k));
  }
  p = json_doc_room(d, 1);
  *p++ = '"';
  json_doc_put(d, p);
}

void json_doc_string(JsonDoc *d, const char *key, const char *s) {
  if (s == nullptr)
    json_doc_null(d, key);
  else
    json_doc_bytes(d, key, s, strlen(s));
}

void json_doc_uint(JsonDoc *d, const char *key, uint64_t v) {
  char *p = json_key(&d->nest, json_doc_room(d, PIECE_MAX), key);
  json_doc_put(d, json_put_u64(p, v));
}

void json_doc_int(JsonDoc *d, const char *key, int64_t v) {
  char *p = json_key(&d->nest, json_doc_room(d, PIECE_MAX), key);
  json_doc_put(d, json_put_i64(p, v));
}

void json_doc_json(JsonDoc *d, const char *key, const char *json) {
  size_t n = strlen(json);
  // Text that fits goes through the buffer; longer text follows the key only after the buffer is
  // flushed, so bytes stay in order.
  if (n <= JSON_DOC_BUF - PIECE_MAX) {
    put_member_text(d, key, json, n);
    return;
  }
  json_doc_key(d, key);
  json_doc_flush(d);
  fwrite(json, 1, n, d->f);
}

void json_doc_bool(JsonDoc *d, const char *key, bool v) {
  if (v)
    put_member_text(d, key, "true", 4);
  else
    put_member_text(d, key, "false", 5);
}

void json_doc_null(JsonDoc *d, const char *key) {
  put_member_text(d, key, "null", 4);
}
