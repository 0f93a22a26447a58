// The decoders' copy of the EEPROM and its byte view.
//
// The image is 4096 unsigned 16-bit words (8192 bytes), all zero when made.
// The layouts address it by byte offset, little-endian over the words
// whatever the host's byte order:
//
//   byte 2w   = low 8 bits of word w
//   byte 2w+1 = high 8 bits of word w
//
// A raw image read from flash lands byte for byte in this view (byte i of the
// input is image byte i), a text dump's words as the dump format defines them.
//
// Single bytes and byte arrays sit at their offsets whatever the device. The
// 16- and 32-bit fields are stored in the image's byte order: little-endian
// (lowest byte first) in a dump and on most cards, big-endian (highest byte
// first, at the same offsets) on many routers. The image carries its order;
// eep_u16() and eep_u32() assemble a field at byte b from the bytes b, b+1
// (, b+2, b+3) in that order; b may be odd. Every accessor is bounded by the
// image: a byte outside it reads as zero, so no layout can read past the end.
#ifndef WLANDIAG_IMAGE_EEPROM_IMAGE_H_
#define WLANDIAG_IMAGE_EEPROM_IMAGE_H_

#include <stddef.h>
#include <stdint.h>

enum {
  EEPROM_WORDS = 4096,
  EEPROM_BYTES = 2 * EEPROM_WORDS,
};

struct EepromImage {
  uint16_t words[EEPROM_WORDS];
  bool big_endian;  // the 16- and 32-bit fields are stored highest byte first
};

inline uint8_t eep_u8(const EepromImage *img, size_t off) {
  if (off >= EEPROM_BYTES)
    return 0;
  uint16_t w = img->words[off >> 1];
  return (off & 1) ? (uint8_t)(w >> 8) : (uint8_t)(w & 0xff);
}

// The explicit orders, for the checks that try both.
inline uint16_t eep_u16le(const EepromImage *img, size_t off) {
  if (off >= EEPROM_BYTES)
    return 0;  // and off + 1 cannot wrap around
  return (uint16_t)(eep_u8(img, off) | (eep_u8(img, off + 1) << 8));
}

inline uint16_t eep_u16be(const EepromImage *img, size_t off) {
  if (off >= EEPROM_BYTES)
    return 0;
  return (uint16_t)((eep_u8(img, off) << 8) | eep_u8(img, off + 1));
}

// A field in the image's own byte order.
inline uint16_t eep_u16(const EepromImage *img, size_t off) {
  return img->big_endian ? eep_u16be(img, off) : eep_u16le(img, off);
}

inline uint32_t eep_u32(const EepromImage *img, size_t off) {
  if (off >= EEPROM_BYTES)
    return 0;
  uint32_t lo = eep_u16(img, off), hi = eep_u16(img, off + 2);
  return img->big_endian ? (lo << 16 | hi) : (hi << 16 | lo);
}

// Signed reads: the same bits as two's complement.
inline int8_t eep_s8(const EepromImage *img, size_t off) {
  return (int8_t)eep_u8(img, off);
}

inline int16_t eep_s16(const EepromImage *img, size_t off) {
  return (int16_t)eep_u16(img, off);
}

inline int32_t eep_s32(const EepromImage *img, size_t off) {
  return (int32_t)eep_u32(img, off);
}

// Low and high 4-bit halves of one byte.
inline unsigned eep_lo4(const EepromImage *img, size_t off) {
  return eep_u8(img, off) & 0x0f;
}

inline unsigned eep_hi4(const EepromImage *img, size_t off) {
  return eep_u8(img, off) >> 4;
}

// Whether a record of len bytes at off lies wholly inside the image.
inline bool eep_fits(size_t off, size_t len) {
  return off <= EEPROM_BYTES && len <= EEPROM_BYTES - off;
}

#endif  // WLANDIAG_IMAGE_EEPROM_IMAGE_H_
