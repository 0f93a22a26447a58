// What an EEPROM image holds: which layout it is in, its byte order, and
// whether it is intact.
//
// The facts the checks rest on (from the images real devices hold):
//
//   - The dual-band and v4k layouts begin with Length (byte 0), Checksum
//     (byte 2) and Version (byte 4). Length is the image's stored size, the
//     bytes before eeNumCtls: 3256 for the dual-band layout, 376 for the v4k
//     one. No other layout's first word is either.
//   - Their 16- and 32-bit fields are little-endian on most cards and
//     big-endian on many routers; only one order makes Length a layout's
//     size (0x0cb8 reads 0xb80c the other way, 0x0178 reads 0x7801).
//     eepMisc bit 0 is set in a big-endian image.
//   - A layout's checksummed region is words 0 .. N-1, N = min(Length,
//     stored size) / 2 rounded down, each word read in the image's order.
//     The checksum holds when the region's words XOR to 0xffff. The Checksum
//     word that would make it hold is stored ^ XOR(region) ^ 0xffff; it is
//     defined when the region holds word 1 (N >= 2). A region without word 1
//     does not cover the checksum at all, so its checksum never holds.
//     Swapping the bytes of every word swaps the bytes of the XOR, and 0xffff
//     is its own swap: the sum alone cannot tell the order, Length can.
//   - The template layout has no Length and no checksum; its header starts
//     with Version (byte 0) and Template (byte 1), both in 1..15, and its
//     fields are little-endian in every real copy.
//   - Blank: every byte 0x00, or every byte 0xff (erased), or 0xff bytes up
//     to some point and 0x00 after it (an erased block shorter than the
//     image, the rest never read).
//
// Identification, in this order: blank; dual-band or v4k when Length, in
// whichever byte order gives it, is that layout's size (then intact when its
// checksum holds, damaged otherwise); template when the header fits;
// otherwise unknown.
#ifndef WLANDIAG_IMAGE_IMAGE_CHECK_H_
#define WLANDIAG_IMAGE_IMAGE_CHECK_H_

#include <stddef.h>
#include <stdint.h>

#include "dual_layout.h"  // DUAL_STORED_BYTES
#include "eeprom_image.h"
#include "tmpl_layout.h"
#include "v4k_layout.h"  // V4K_STORED_BYTES

enum ImageLayout {
  LAYOUT_UNKNOWN,
  LAYOUT_BLANK,
  LAYOUT_DUAL,
  LAYOUT_V4K,
  LAYOUT_TEMPLATE,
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

// Whether layout is one a decoder prints (dual, v4k, template).
inline bool layout_known(ImageLayout layout) {
  return layout == LAYOUT_DUAL || layout == LAYOUT_V4K ||
         layout == LAYOUT_TEMPLATE;
}

// The stored size of a checksummed layout (dual, v4k), or 0.
size_t layout_stored_bytes(ImageLayout layout);

// How the byte order of the 16- and 32-bit fields is chosen.
enum OrderChoice {
  ORDER_DETECT,  // from Length: the order that makes it a layout's size
  ORDER_LITTLE,  // forced
  ORDER_BIG,     // forced
};

// The OrderChoice a -e argument names (big, little), or false.
bool order_by_name(const char *name, OrderChoice *order);

// "big" or "little".
const char *order_name(bool big_endian);

// The checksummed layout (dual, v4k) whose size the 16-bit word at byte 0
// gives when read in the order big_endian says, or LAYOUT_UNKNOWN.
ImageLayout layout_by_length(const uint8_t b0, const uint8_t b1,
                             bool big_endian);

// One layout's checksum over an image, its words read in the image's order.
struct ChecksumCheck {
  uint16_t stored;        // the Checksum word, byte 2
  uint16_t length;        // the Length word, byte 0
  unsigned words;         // N, the words of the checksummed region
  bool expected_defined;  // N >= 2
  uint16_t expected;      // the Checksum that would hold; 0 when undefined
  bool holds;
};

ChecksumCheck image_checksum(const EepromImage *img, size_t stored_bytes);

// Whether the image is blank; *fill is then its byte value (0x00, 0xff).
bool image_blank(const EepromImage *img, uint8_t *fill);

// Whether a template header's bytes Version and Template are both in 1..15.
inline bool template_header_bytes(uint8_t version, uint8_t number) {
  return version >= TEMPLATE_NUMBER_MIN && version <= TEMPLATE_NUMBER_MAX &&
         number >= TEMPLATE_NUMBER_MIN && number <= TEMPLATE_NUMBER_MAX;
}

// Whether the image's bytes 0 and 1 (Version, Template) are a template
// header's.
bool image_template_header(const EepromImage *img);

// The verdict on one image.
struct ImageCheck {
  ImageLayout layout;  // as identified
  bool intact;         // dual, v4k: the checksum holds; template: the header
  bool blank;
  uint8_t fill;        // the blank image's byte
  bool big_endian;     // the order its fields are read in
  // A checksummed layout that the order not allowed would give (a text dump
  // read little-endian whose fields are big-endian), or LAYOUT_UNKNOWN.
  ImageLayout other_order;
  bool misc_disagrees;  // eepMisc bit 0 says the other order
  ChecksumCheck sum;    // dual and v4k: the layout's checksum
};

// Identifies the image, trying the orders order allows (little-endian first),
// and sets img->big_endian to the order found: the one Length gives for the
// dual-band and v4k layouts, otherwise the forced order or little-endian.
ImageCheck image_identify(EepromImage *img, OrderChoice order);

// For the decoder of layout mine: why the image plainly holds another layout
// (its Length is a v4k or dual-band image's, or its header a template's), that
// layout in *other; nullptr when it does not.
const char *image_other_layout(const ImageCheck *c, ImageLayout mine,
                               ImageLayout *other);

// Whether the bytes from..to-1 of the image are all 0xff (erased flash), and
// there is at least one.
bool image_erased(const EepromImage *img, size_t from, size_t to);

// Sets the bytes from..to-1 of the image to zero.
void image_clear(EepromImage *img, size_t from, size_t to);

#endif  // WLANDIAG_IMAGE_IMAGE_CHECK_H_
