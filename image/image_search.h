// Finding EEPROM images in a raw input: a calibration partition or a whole
// flash copied off a router, where the image sits at an offset and erased
// flash (0xff) or other blocks lie around it.
//
// The input is read once, front to back, through one window of fixed size
// (a 16 MiB flash copy needs no 16 MiB), so a pipe works as well as a file.
// An image is accepted:
//
//   - dual-band or v4k: at any byte where Length, in either byte order, is
//     the layout's size and the checksum over the image holds in that order;
//   - template: at a multiple of 4096 bytes whose header fits (Version and
//     Template in 1..15).
//
// The search ends at the end of the input, or after SEARCH_MAX_BYTES from
// where it started (a device that never ends, such as /dev/zero, or a copy
// larger than any flash chip).
//
// A dual-band or v4k image found (damaged too) is passed over whole: no
// image is found inside another. A word 0xa55a (in either order) 0x200 bytes before an
// image is the header some boards keep in front of it, reported with it.
// The checksum of every candidate comes from running XORs over the window,
// so the search stays linear in the input's size whatever the bytes.
#ifndef WLANDIAG_IMAGE_IMAGE_SEARCH_H_
#define WLANDIAG_IMAGE_IMAGE_SEARCH_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "image_check.h"

// A byte offset in an input; flash copies may pass 4 GiB.
typedef unsigned long long FileOffset;

// Where the raw bytes come from: an open stream, and head_len bytes at head
// already read from its start (to tell a dump from a raw image), which come
// before what the stream still holds.
struct RawSource {
  FILE *f;
  const uint8_t *head;
  size_t head_len;
};

enum {
  SEARCH_HEADER_BEFORE = 0x200,  // the 0xa55a header before an image
  SEARCH_HEADER_WORD = 0xa55a,
  SEARCH_TEMPLATE_ALIGN = 4096,
  // The window: the header's bytes before an image, the image, and a
  // chunk read ahead.
  RAW_WINDOW_BYTES = SEARCH_HEADER_BEFORE + EEPROM_BYTES + 8192,
};

// The most bytes searched: 32 MiB, the largest serial flash of these boards.
// An input that cannot seek is read no further than this to reach an offset.
#define SEARCH_MAX_BYTES (32ull << 20)

// The one window through which a raw input is read: the caller owns it (it
// is large: keep it out of a small stack) and passes it to raw_window_open
// and raw_window_search. The bytes RawStart and FoundImage point to lie in
// it, valid until the window is opened again or the search moves on. Its
// members are the search's own.
struct RawWindow {
  RawSource src;
  // buf[0, len) holds the input's bytes from base on; the search goes on
  // from buf[start].
  uint8_t buf[RAW_WINDOW_BYTES];
  // px[i] is the XOR of the little-endian words at bytes i-2, i-4, ... down
  // to 0 or 1, so the XOR of n words from byte p is px[p + 2n] ^ px[p];
  // valid up to px_end, made when a candidate first needs it.
  uint16_t px[RAW_WINDOW_BYTES + 1];
  size_t len;
  size_t px_end;
  size_t start;
  FileOffset base;
  bool eof;
  int error;
};

// The bytes at the start of the window (the offset asked for).
struct RawStart {
  const uint8_t *bytes;  // avail bytes, at most one image's 8192, in the window
  size_t avail;
  bool longer;     // the input goes on past those 8192 bytes
  bool past_end;   // the offset lies beyond the end of the input
  bool past_limit; // an input that cannot seek, read as far as
                   // SEARCH_MAX_BYTES, goes on with the offset (less the
                   // header's 0x200 bytes before it) still further on
  int error;       // the errno of a failed read, or 0
  bool has_header; // the 0xa55a header 0x200 bytes before the offset
  FileOffset header_offset;
};

// Opens the window w on src at byte offset (reached with a seek where the
// input allows, else read past, up to SEARCH_MAX_BYTES) and reads the bytes
// from there, and the 0x200 before it for the header.
RawStart raw_window_open(RawWindow *w, RawSource src, FileOffset offset);

// What the search found at an offset.
enum FoundKind {
  FOUND_IMAGE,    // a dual-band or v4k image whose checksum holds, or a
                  // template image
  FOUND_DAMAGED,  // a dual-band or v4k image whose checksum fails
  FOUND_CUT,      // a dual-band or v4k image that the input's end cuts short
};

// An image the search found.
struct FoundImage {
  FoundKind kind;
  FileOffset offset;
  ImageLayout layout;  // dual, v4k or template
  bool big_endian;     // its fields' order (template: little)
  bool has_header;     // the 0xa55a header 0x200 bytes before it
  FileOffset header_offset;
  const uint8_t *bytes;  // from offset on, avail of them (at most 8192), in
                         // the window until the search moves on
  size_t avail;
};

// Called for each image found, in input order; false stops the search.
typedef bool (*FoundFn)(const FoundImage *found, void *ctx);

// What the search saw.
struct SearchResult {
  FileOffset end;  // the offset where the input ended (or the search stopped)
  int error;       // the errno of a failed read, or 0
  bool limited;    // stopped at SEARCH_MAX_BYTES, the input going on
};

// Searches the window opened by raw_window_open, from the offset it was
// opened at to the end of the input.
//
// A dual-band or v4k image whose checksum fails, or which the end of the
// input cuts short, is reported (FOUND_DAMAGED, FOUND_CUT) only where an
// image is kept: 0x200 bytes after a 0xa55a header, or at a multiple of
// 4096 bytes. Elsewhere such a Length is a stray pair of bytes.
SearchResult raw_window_search(RawWindow *w, FoundFn fn, void *ctx);

#endif  // WLANDIAG_IMAGE_IMAGE_SEARCH_H_
