// What an EEPROM image holds: which layout it is in, and whether it is intact.
//
// The facts the checks rest on:
//
//   - The dual-band and v4k layouts are checksummed; the template layout is
//     not. Their stored size is the bytes before eeNumCtls: 3256 bytes for
//     the dual-band layout, 376 for the v4k one.
//   - Length is the 16-bit word at byte 4. A layout's checksummed region is
//     words 0 .. N-1, N = min(Length, stored size) / 2 rounded down.
//   - The checksum holds when the XOR of the region's little-endian words is
//     0xffff. The Checksum word at byte 2 that would make it hold is
//     stored ^ XOR(region) ^ 0xffff; it is defined when the region holds
//     word 1 (N >= 2). A region without word 1 does not cover the checksum at
//     all, so its checksum never holds (a lone Version of 0xffff would
//     otherwise pass for an intact image).
//   - Blank: all 8192 bytes are 0x00, or all are 0xff (erased or unread).
//   - Template header: byte 0 (Version) and byte 1 (Template) both in 1..15.
//
// Identification, in this order: blank; v4k if its checksum holds; dual-band
// if its checksum holds; template if the header fits; otherwise unknown. A
// v4k image followed by erased bytes often passes the dual-band sum too, hence
// v4k first.
#ifndef WLANDIAG_COMMON_IMAGE_CHECK_H_
#define WLANDIAG_COMMON_IMAGE_CHECK_H_

#include <stddef.h>
#include <stdint.h>

#include "eeprom_image.h"

enum ImageLayout {
  LAYOUT_UNKNOWN,
  LAYOUT_BLANK,
  LAYOUT_DUAL,
  LAYOUT_V4K,
  LAYOUT_TEMPLATE,
};

// The stored sizes of the checksummed layouts (the layouts' own headers pin
// them against the offset of their eeNumCtls).
enum {
  DUAL_STORED_BYTES = 3256,
  V4K_STORED_BYTES = 376,
};

// The start of the template layout's header, as far as the checks read it.
struct TemplateHeaderStart {
  uint8_t Version[1];   // u8
  uint8_t Template[1];  // u8
  uint8_t MAC[6];       // first byte first
};

enum { TEMPLATE_NUMBER_MIN = 1, TEMPLATE_NUMBER_MAX = 15 };

// A layout's names: as -t and the JSON output give it, as a person reads it,
// and the decoder that prints it (nullptr for blank and unknown).
struct LayoutInfo {
  ImageLayout layout;
  const char *key;
  const char *title;
  const char *decoder;
};

// The names of layout; every ImageLayout has an entry.
const LayoutInfo *layout_info(ImageLayout layout);

// The layout a -t argument names (dual, v4k, template), or nullptr.
const LayoutInfo *layout_by_key(const char *key);

// One layout's checksum over an image.
struct ChecksumCheck {
  uint16_t stored;        // the Checksum word, byte 2
  uint16_t length;        // the Length word, byte 4
  unsigned words;         // N, the words of the checksummed region
  bool expected_defined;  // N >= 2
  uint16_t expected;      // the Checksum that would hold; 0 when undefined
  bool holds;
};

ChecksumCheck image_checksum(const EepromImage *img, size_t stored_bytes);

// Whether the image is blank; *fill is then its one byte value (0x00, 0xff).
bool image_blank(const EepromImage *img, uint8_t *fill);

// Whether bytes 0 and 1 (Version, Template) are both in 1..15.
bool image_template_header(const EepromImage *img);

// The verdict on one image.
struct ImageCheck {
  ImageLayout layout;  // as identified, or as asked for
  bool intact;
  bool blank;
  uint8_t fill;        // the blank image's byte
  ChecksumCheck dual;  // both sums, whatever the layout
  ChecksumCheck v4k;
  ImageLayout fits;    // what identification finds, whatever was asked for
};

// Identifies the image. Intact: a checksummed layout whose checksum holds, or
// a template header; blank and unknown are not intact.
ImageCheck image_identify(const EepromImage *img);

// Checks the image against layout only (dual, v4k or template): dual or v4k
// is intact when its checksum holds, template unless the image is blank.
ImageCheck image_check_as(const EepromImage *img, ImageLayout layout);

// The checksum of c's layout (dual or v4k), or nullptr for another layout.
const ChecksumCheck *image_check_sum(const ImageCheck *c);

// For a decoder of layout mine: why the image plainly holds another layout,
// that layout in *other; nullptr when it does not. The v4k decoder's image is
// plainly dual-band when the v4k checksum does not hold and the dual-band one
// does. The dual-band decoder's image is plainly v4k when the v4k checksum
// holds and the dual-band one either does not or covers no more words (a
// Length of at most 377: a v4k image's own Length passes both sums). The
// template decoder's image is plainly v4k or dual-band when either checksum
// holds (v4k first).
const char *image_other_layout(const EepromImage *img, ImageLayout mine,
                               ImageLayout *other);

#endif  // WLANDIAG_COMMON_IMAGE_CHECK_H_
