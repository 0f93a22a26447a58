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
// A dual-band or v4k image found is passed over whole: no image is found
// inside another. A word 0xa55a (in either order) 0x200 bytes before an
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

// Where the raw bytes come from: an open stream, or (f null) size bytes in
// memory.
struct RawSource {
  FILE *f;
  const uint8_t *mem;
  size_t size;
};

// The bytes at the start of the window (the offset asked for).
struct RawStart {
  const uint8_t *bytes;  // avail bytes, at most one image's 8192
  size_t avail;
  bool longer;     // the input goes on past those 8192 bytes
  bool past_end;   // the offset lies beyond the end of the input
  int error;       // the errno of a failed read, or 0
};

// Opens the one window on src at byte offset (skipped with a seek where the
// input allows, else read past) and reads the bytes from there.
RawStart raw_window_open(RawSource src, FileOffset offset);

// An image the search found.
struct FoundImage {
  FileOffset offset;
  ImageLayout layout;  // dual, v4k (checksum holds) or template
  bool big_endian;     // its fields' order (template: little)
  bool has_header;     // the 0xa55a header 0x200 bytes before it
  FileOffset header_offset;
  const uint8_t *bytes;  // from offset on, avail of them (at most 8192)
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

enum {
  SEARCH_HEADER_BEFORE = 0x200,  // the 0xa55a header before an image
  SEARCH_HEADER_WORD = 0xa55a,
  SEARCH_TEMPLATE_ALIGN = 4096,
};

// The most bytes searched: 32 MiB, the largest serial flash of these boards.
#define SEARCH_MAX_BYTES (32ull << 20)

// Searches the window opened by raw_window_open, from its start to the end
// of the input.
SearchResult raw_window_search(FoundFn fn, void *ctx);

#endif  // WLANDIAG_IMAGE_IMAGE_SEARCH_H_
