// Building EEPROM images byte by byte and writing them as dump files: for the
// sample generator and the tests' fixtures.
#ifndef WLANDIAG_SAMPLES_IMAGE_BYTES_H_
#define WLANDIAG_SAMPLES_IMAGE_BYTES_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <string>

// An image of 8192 bytes set byte by byte. Its 16- and 32-bit fields are
// written little-endian, lowest byte first, or, once set_big_endian() is
// called, highest byte first at the same offsets; single bytes are the same
// either way.
class ImageBytes {
 public:
  ImageBytes() : bytes_(), big_(false) {}
  void set_big_endian(bool big) { big_ = big; }
  bool big_endian() const { return big_; }
  void u8(size_t off, unsigned v) { bytes_[off] = (uint8_t)v; }
  void u16(size_t off, unsigned v) {
    u8(off + (big_ ? 1 : 0), v & 0xff);
    u8(off + (big_ ? 0 : 1), (v >> 8) & 0xff);
  }
  void u32(size_t off, uint32_t v) {
    u16(off + (big_ ? 2 : 0), v & 0xffff);
    u16(off + (big_ ? 0 : 2), v >> 16);
  }
  // A field of width 1, 2 or 4 bytes.
  void put(size_t off, int width, uint32_t v) {
    if (width == 1)
      u8(off, v);
    else if (width == 2)
      u16(off, v);
    else
      u32(off, v);
  }
  void fill(size_t off, size_t n, unsigned v) {
    for (size_t i = 0; i < n; i++)
      u8(off + i, v);
  }
  // Word w in the image's order, and as the dump format holds it (byte 2w
  // its low half) whatever the order.
  unsigned word(size_t w) const {
    return big_ ? (unsigned)(bytes_[2 * w] << 8 | bytes_[2 * w + 1]) : word_le(w);
  }
  unsigned word_le(size_t w) const { return bytes_[2 * w] | bytes_[2 * w + 1] << 8; }

  // The dump as the fetch writes it: 2048 lines (words beyond the image are
  // zero) and the closing empty line.
  std::string dump() const {
    std::string s;
    char line[64];
    for (size_t i = 0; i < 16384; i += 8) {
      snprintf(line, sizeof line, "%.4x:", (unsigned)i);
      s += line;
      for (size_t j = 0; j < 8; j++) {
        snprintf(line, sizeof line, " %.4x", i + j < 4096 ? word_le(i + j) : 0u);
        s += line;
      }
      s += "\n";
    }
    return s + "\n";
  }

  // The image's 8192 bytes as they lie: a raw image.
  std::string raw() const {
    return std::string(reinterpret_cast<const char *>(bytes_), sizeof bytes_);
  }

 private:
  uint8_t bytes_[8192];
  bool big_;
};

#endif  // WLANDIAG_SAMPLES_IMAGE_BYTES_H_
