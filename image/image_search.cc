#include "image_search.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>

namespace {

enum {
  IMAGE = EEPROM_BYTES,
  LOOKBACK = SEARCH_HEADER_BEFORE,
  CHUNK = 8192,
  WINDOW = LOOKBACK + IMAGE + CHUNK,
};

// The window: buf[0, len) holds the input's bytes from base on. px[i] is the
// XOR of the little-endian words at bytes i-2, i-4, ... down to 0 or 1, so
// the XOR of n words from byte p is px[p + 2n] ^ px[p]; it is valid up to
// px_end and made when a candidate first needs it.
struct Window {
  RawSource src;
  uint8_t buf[WINDOW];
  uint16_t px[WINDOW + 1];
  size_t len;
  size_t px_end;
  FileOffset base;
  bool eof;
  int error;
};

Window window;

// Reads until the window is full or the input ends.
void fill(Window *w) {
  while (!w->eof && w->len < WINDOW) {
    size_t room = WINDOW - w->len, n;
    if (w->src.f != nullptr) {
      n = fread(w->buf + w->len, 1, room, w->src.f);
      if (n < room && ferror(w->src.f) && w->error == 0)
        w->error = errno != 0 ? errno : EIO;
    } else {
      n = w->src.size < room ? w->src.size : room;
      memcpy(w->buf + w->len, w->src.mem, n);
      w->src.mem += n;
      w->src.size -= n;
    }
    w->len += n;
    if (n == 0 || w->error != 0)
      w->eof = true;
  }
}

// Drops the bytes before keep; the running XORs are made anew.
void shift(Window *w, size_t keep) {
  memmove(w->buf, w->buf + keep, w->len - keep);
  w->len -= keep;
  w->base += keep;
  w->px_end = 1;
  w->px[0] = w->px[1] = 0;
}

// The XOR of the n little-endian words from byte p.
uint16_t xor_words(Window *w, size_t p, size_t n) {
  size_t end = p + 2 * n;
  for (size_t i = w->px_end + 1; i <= end; i++)
    w->px[i] = (uint16_t)(w->px[i - 2] ^ (w->buf[i - 2] | w->buf[i - 1] << 8));
  if (end > w->px_end)
    w->px_end = end;
  return (uint16_t)(w->px[end] ^ w->px[p]);
}

// The first byte of a Length that is a layout's size, in either order:
// 0x0cb8 and 0x0178 read little-endian (b8, 78) or big-endian (0c, 01).
struct FirstBytes {
  bool b[256];
  constexpr FirstBytes() : b() {
    b[DUAL_STORED_BYTES & 0xff] = b[DUAL_STORED_BYTES >> 8] = true;
    b[V4K_STORED_BYTES & 0xff] = b[V4K_STORED_BYTES >> 8] = true;
  }
};
constexpr FirstBytes kFirst;

// A template header is told by its first two bytes, which the window holds
// wherever it holds pos + 1.
static_assert(offsetof(TemplateBaseHeader, Version) == 0 &&
                  offsetof(TemplateBaseHeader, Template) == 1,
              "the template header's numbers");

// A checksummed image at p whose checksum holds: its layout, else
// LAYOUT_UNKNOWN. Only whole images count.
ImageLayout checked_image_at(Window *w, size_t p, bool *big) {
  for (int order = 0; order < 2; order++) {
    bool b = order == 1;
    ImageLayout l = layout_by_length(w->buf[p], w->buf[p + 1], b);
    if (l == LAYOUT_UNKNOWN)
      continue;
    size_t size = layout_stored_bytes(l);
    if (size > w->len - p)
      return LAYOUT_UNKNOWN;
    uint16_t x = xor_words(w, p, size / 2);  // 0xffff swapped is 0xffff
    if (x == 0xffff) {
      *big = b;
      return l;
    }
  }
  return LAYOUT_UNKNOWN;
}

// Hands the image at p to fn; false when fn stops the search.
bool report(Window *w, size_t p, ImageLayout layout, bool big, FoundFn fn,
            void *ctx) {
  FoundImage f = {};
  f.offset = w->base + p;
  f.layout = layout;
  f.big_endian = big;
  if (p >= LOOKBACK) {
    const uint8_t *h = w->buf + p - LOOKBACK;
    unsigned le = (unsigned)(h[0] | h[1] << 8), be = (unsigned)(h[0] << 8 | h[1]);
    f.has_header = le == SEARCH_HEADER_WORD || be == SEARCH_HEADER_WORD;
    f.header_offset = f.offset - LOOKBACK;
  }
  f.bytes = w->buf + p;
  f.avail = w->len - p < (size_t)IMAGE ? w->len - p : (size_t)IMAGE;
  return fn(&f, ctx);
}

}  // namespace

RawStart raw_window_open(RawSource src, FileOffset offset) {
  Window *w = &window;
  w->src = src;
  w->len = 0;
  w->base = 0;
  w->eof = false;
  w->error = 0;
  shift(w, 0);
  RawStart s = {};
  FileOffset skip = offset;
  if (skip > 0 && src.f != nullptr) {
    struct stat st;
    int fd = fileno(src.f);
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      if ((unsigned long long)st.st_size < offset) {
        s.past_end = true;
        return s;
      }
      if (fseeko(src.f, (off_t)offset, SEEK_SET) == 0)
        skip = 0;
    }
  } else if (skip > 0) {
    if (src.size < offset) {
      s.past_end = true;
      return s;
    }
    w->src.mem += offset;
    w->src.size -= (size_t)offset;
    skip = 0;
  }
  // An input that cannot seek is read past, a window at a time.
  while (skip > 0) {
    fill(w);
    size_t drop = w->len < skip ? w->len : (size_t)skip;
    shift(w, drop);
    skip -= drop;
    if (w->eof && w->len == 0)
      break;
  }
  if (skip > 0 && w->error == 0) {
    s.past_end = true;
    return s;
  }
  w->base = offset;
  fill(w);
  s.error = w->error;
  s.bytes = w->buf;
  s.avail = w->len < (size_t)IMAGE ? w->len : (size_t)IMAGE;
  s.longer = w->len > (size_t)IMAGE;
  return s;
}

SearchResult raw_window_search(FoundFn fn, void *ctx) {
  Window *w = &window;
  size_t pos = 0;
  const FileOffset stop = w->base + SEARCH_MAX_BYTES;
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
        if (!report(w, pos, LAYOUT_TEMPLATE, false, fn, ctx))
          return {at, w->error, false};
        pos++;
        continue;
      }
      // Up to the next candidate byte, or the next template boundary.
      size_t to_boundary = SEARCH_TEMPLATE_ALIGN - (size_t)(at % SEARCH_TEMPLATE_ALIGN);
      size_t end = limit - pos < to_boundary ? limit : pos + to_boundary;
      // Erased flash and zeroed blocks, the bulk of a flash copy, four bytes
      // at a time; other bytes one by one against the table.
      const uint8_t *b = w->buf;
      while (pos < end) {
        if (end - pos >= 4) {
          uint32_t v;
          memcpy(&v, b + pos, 4);
          if (v == 0xffffffffu || v == 0) {
            pos += 4;
            continue;
          }
        }
        if (kFirst.b[b[pos]])
          break;
        pos++;
      }
      if (pos >= end)
        continue;
      bool big = false;
      ImageLayout l = checked_image_at(w, pos, &big);
      if (l == LAYOUT_UNKNOWN) {
        pos++;
        continue;
      }
      if (!report(w, pos, l, big, fn, ctx))
        return {w->base + pos, w->error, false};
      pos += layout_stored_bytes(l);
      break;  // the window may need to move on
    }
    if (w->eof && pos + 1 >= w->len)
      break;
  }
  return {w->base + w->len, w->error, false};
}
