#include "image_search.h"

#include <errno.h>
#include <stdint.h>
#include <string.h>

namespace {

enum {
  IMAGE = EEPROM_BYTES,
  LOOKBACK = SEARCH_HEADER_BEFORE,
  WINDOW = RAW_WINDOW_BYTES,
};

// Reads until the window is full or the input ends: the source's head
// first, then its stream.
void fill(RawWindow *w) {
  while (!w->eof && w->len < WINDOW) {
    size_t room = WINDOW - w->len, n;
    if (w->src.head_len > 0) {
      n = w->src.head_len < room ? w->src.head_len : room;
      memcpy(w->buf + w->len, w->src.head, n);
      w->src.head += n;
      w->src.head_len -= n;
    } else {
      n = fread(w->buf + w->len, 1, room, w->src.f);
      if (n < room && ferror(w->src.f) && w->error == 0)
        w->error = errno != 0 ? errno : EIO;
      if (n == 0 || w->error != 0)
        w->eof = true;
    }
    w->len += n;
  }
}

// Drops the bytes before keep; the running XORs are made anew.
void shift(RawWindow *w, size_t keep) {
  memmove(w->buf, w->buf + keep, w->len - keep);
  w->len -= keep;
  w->base += keep;
  w->px_end = 1;
  w->px[0] = w->px[1] = 0;
}

// The XOR of the n little-endian words from byte p.
uint16_t xor_words(RawWindow *w, size_t p, size_t n) {
  size_t end = p + 2 * n;
  for (size_t i = w->px_end + 1; i <= end; i++)
    w->px[i] = (uint16_t)(w->px[i - 2] ^ (w->buf[i - 2] | w->buf[i - 1] << 8));
  if (end > w->px_end)
    w->px_end = end;
  return (uint16_t)(w->px[end] ^ w->px[p]);
}

// The first byte of a Length that is a layout's size, in either order:
// 0x0cb8 and 0x0178 read little-endian (b8, 78) or big-endian (0c, 01). A
// bit a byte value (32 bytes, where a flag a value would take 256 in every
// program that searches).
struct FirstBytes {
  uint8_t bits[32];
  constexpr FirstBytes() : bits() {
    const unsigned first[] = {DUAL_STORED_BYTES & 0xff, DUAL_STORED_BYTES >> 8,
                              V4K_STORED_BYTES & 0xff, V4K_STORED_BYTES >> 8};
    for (unsigned b : first)
      bits[b >> 3] = (uint8_t)(bits[b >> 3] | 1u << (b & 7));
  }
  constexpr bool has(uint8_t b) const { return bits[b >> 3] >> (b & 7) & 1; }
};
constexpr FirstBytes kFirst;

// A template header is told by its first two bytes, which the window holds
// wherever it holds pos + 1.
static_assert(offsetof(TemplateBaseHeader, Version) == 0 &&
                  offsetof(TemplateBaseHeader, Template) == 1,
              "the template header's numbers");

// Whether the word at h is the header's 0xa55a, in either order.
bool header_word(const uint8_t *h) {
  unsigned le = (unsigned)(h[0] | h[1] << 8), be = (unsigned)(h[0] << 8 | h[1]);
  return le == SEARCH_HEADER_WORD || be == SEARCH_HEADER_WORD;
}

// Whether the window holds the header 0x200 bytes before p.
bool header_before(const RawWindow *w, size_t p) {
  return p >= LOOKBACK && header_word(w->buf + p - LOOKBACK);
}

// Whether p is where boards keep an image: after a header, or at the start
// of a 4 KiB block.
bool kept_place(const RawWindow *w, size_t p) {
  return (w->base + p) % SEARCH_TEMPLATE_ALIGN == 0 || header_before(w, p);
}

// What a candidate at p is: an image whose checksum holds, or else, in a
// kept place, a damaged one or one cut short; its layout (LAYOUT_UNKNOWN:
// none) and order. Two bytes are a layout's Length in one order at most.
struct Candidate {
  ImageLayout layout;
  FoundKind kind;
  bool big;
};

Candidate candidate_at(RawWindow *w, size_t p) {
  Candidate c = {LAYOUT_UNKNOWN, FOUND_IMAGE, false};
  for (int order = 0; order < 2 && c.layout == LAYOUT_UNKNOWN; order++) {
    c.big = order == 1;
    c.layout = layout_by_length(w->buf[p], w->buf[p + 1], c.big);
  }
  if (c.layout == LAYOUT_UNKNOWN)
    return c;
  size_t size = layout_stored_bytes(c.layout);
  // Cut short only at the input's end: elsewhere a whole image follows pos.
  if (size > w->len - p)
    c.kind = FOUND_CUT;
  else if (xor_words(w, p, size / 2) != 0xffff)  // 0xffff swapped is 0xffff
    c.kind = FOUND_DAMAGED;
  if (c.kind != FOUND_IMAGE && !kept_place(w, p))
    c.layout = LAYOUT_UNKNOWN;
  return c;
}

// Hands the image at p to fn; false when fn stops the search.
bool report(RawWindow *w, size_t p, const Candidate &c, FoundFn fn, void *ctx) {
  FoundImage f = {};
  f.kind = c.kind;
  f.offset = w->base + p;
  f.layout = c.layout;
  f.big_endian = c.big;
  f.has_header = header_before(w, p);
  if (f.has_header)
    f.header_offset = f.offset - LOOKBACK;
  f.bytes = w->buf + p;
  f.avail = w->len - p < (size_t)IMAGE ? w->len - p : (size_t)IMAGE;
  return fn(&f, ctx);
}

// Moves the stream to offset with a seek, where it can seek; false when it
// cannot (a pipe, a terminal, an offset no seek reaches).
bool seek_to(FILE *f, FileOffset offset) {
  if (offset > (FileOffset)INT64_MAX || (off_t)offset < 0 ||
      (FileOffset)(off_t)offset != offset)
    return false;
  return fseeko(f, (off_t)offset, SEEK_SET) == 0;
}

}  // namespace

RawStart raw_window_open(RawWindow *w, RawSource src, FileOffset offset) {
  w->src = src;
  w->len = 0;
  w->base = 0;
  w->eof = false;
  w->error = 0;
  w->start = 0;
  shift(w, 0);
  RawStart s = {};
  s.bytes = w->buf;
  // From the header's place before the offset, where there is room for it.
  size_t keep = offset >= (FileOffset)LOOKBACK ? (size_t)LOOKBACK : (size_t)offset;
  FileOffset from = offset - keep;
  if (from > 0 && seek_to(src.f, from)) {
    w->src.head_len = 0;  // the head lies before the offset
    w->base = from;
  }
  // An input that cannot seek is read past, a window at a time, no further
  // than a search reads it.
  for (;;) {
    fill(w);
    FileOffset left = from - w->base;
    if (left == 0 || w->len == 0)
      break;
    if (w->base >= SEARCH_MAX_BYTES) {
      s.past_limit = true;
      return s;
    }
    FileOffset room = SEARCH_MAX_BYTES - w->base;
    if (left > room)
      left = room;
    shift(w, w->len < left ? w->len : (size_t)left);
  }
  s.error = w->error;
  if (w->base < from || w->len < keep) {
    s.past_end = s.error == 0;
    return s;
  }
  w->start = keep;
  if (keep == (size_t)LOOKBACK) {
    s.has_header = header_word(w->buf);
    s.header_offset = from;
  }
  size_t after = w->len - keep;
  s.bytes = w->buf + keep;
  s.avail = after < (size_t)IMAGE ? after : (size_t)IMAGE;
  s.longer = after > (size_t)IMAGE;
  return s;
}

SearchResult raw_window_search(RawWindow *w, FoundFn fn, void *ctx) {
  size_t pos = w->start;
  const FileOffset stop = w->base + pos + SEARCH_MAX_BYTES;
  for (;;) {
    if (w->base + pos >= stop)
      return {stop, w->error, true};
    // Keep a whole image after pos in the window, and the header's bytes
    // before it.
    if (!w->eof && w->len - pos <= (size_t)IMAGE) {
      size_t keep = pos > (size_t)LOOKBACK ? pos - LOOKBACK : 0;
      shift(w, keep);
      pos -= keep;
      fill(w);
    }
    if (pos + 1 >= w->len)
      break;
    size_t limit = w->eof ? w->len - 1 : w->len - IMAGE;
    while (pos < limit) {
      FileOffset at = w->base + pos;
      if (at % SEARCH_TEMPLATE_ALIGN == 0 &&
          template_header_bytes(
              w->buf[pos + offsetof(TemplateBaseHeader, Version)],
              w->buf[pos + offsetof(TemplateBaseHeader, Template)])) {
        if (!report(w, pos, {LAYOUT_TEMPLATE, FOUND_IMAGE, false}, fn, ctx))
          return {at, w->error, false};
        pos++;
        continue;
      }
      // Up to the next candidate byte, or the next template boundary.
      size_t to_boundary = SEARCH_TEMPLATE_ALIGN - (size_t)(at % SEARCH_TEMPLATE_ALIGN);
      size_t end = limit - pos < to_boundary ? limit : pos + to_boundary;
      // Erased flash and zeroed blocks, the bulk of a flash copy, eight
      // bytes at a time; other bytes one by one against the table.
      const uint8_t *b = w->buf;
      while (pos < end) {
        if (end - pos >= 8) {
          uint64_t v;
          memcpy(&v, b + pos, 8);
          if (v == ~0ull || v == 0) {
            pos += 8;
            continue;
          }
        }
        if (kFirst.has(b[pos]))
          break;
        pos++;
      }
      if (pos >= end)
        continue;
      Candidate c = candidate_at(w, pos);
      if (c.layout == LAYOUT_UNKNOWN) {
        pos++;
        continue;
      }
      if (!report(w, pos, c, fn, ctx))
        return {w->base + pos, w->error, false};
      if (c.kind == FOUND_CUT)
        return {w->base + w->len, w->error, false};
      pos += layout_stored_bytes(c.layout);
      break;  // the window may need to move on
    }
    if (w->eof && pos + 1 >= w->len)
      break;
  }
  return {w->base + w->len, w->error, false};
}
