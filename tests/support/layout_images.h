// Small images of each layout for the tests of the image checks, their
// checksums reckoned by hand. The checksummed ones share a base header:
// Length (byte 0), Checksum (byte 2), Version 0xe00e (byte 4), RegDomain
// 0x0037 0x001f, MAC 02:1b:2c:40:51:6a, RxMask and TxMask 0x01. Every other
// word of their region is zero, so the XOR of the region is the XOR of these
// words (the MAC and the masks as the words 1b02 402c 6a51 0101), of Length,
// of the Checksum and of any word set below. Their big-endian twins (the
// fields highest byte first, eepMisc bit 0 set) have their checksum made by
// put_checksum: there the MAC's bytes read as other words.
#ifndef WLANDIAG_TESTS_SUPPORT_LAYOUT_IMAGES_H_
#define WLANDIAG_TESTS_SUPPORT_LAYOUT_IMAGES_H_

#include <stddef.h>

#include "gen_shared.h"  // put_checksum
#include "image_bytes.h"

inline void put_check_header(ImageBytes &img) {
  img.u16(4, 0xe00e);
  img.u16(8, 0x0037);
  img.u16(10, 0x001f);
  const unsigned mac[] = {0x02, 0x1b, 0x2c, 0x40, 0x51, 0x6a};
  for (size_t i = 0; i < 6; i++)
    img.u8(12 + i, mac[i]);
  img.u8(18, 0x01);
  img.u8(19, 0x01);
}

// v4k, Length 376 (0x0178):
//   e00e ^ 0178 ^ 0037 ^ 001f ^ 1b02 ^ 402c ^ 6a51 ^ 0101 = d120,
// so the Checksum is d120 ^ ffff = 2edf (11999).
inline ImageBytes v4k_image(bool big = false) {
  ImageBytes img;
  img.set_big_endian(big);
  put_check_header(img);
  img.u16(0, 0x0178);
  img.u16(2, 0x2edf);
  if (big) {
    img.u8(7, 0x01);
    put_checksum(img);
  }
  return img;
}

// Dual-band, Length 3256 (0x0cb8), and one word beyond the v4k region (byte
// 2000: 0x1234), so that only the dual-band sum holds:
//   d120 ^ 0178 ^ 0cb8 ^ 1234 = ced4, Checksum ced4 ^ ffff = 312b (12587).
// The v4k region leaves out 0x1234: it expects 312b ^ 1234 = 231f (8991).
inline ImageBytes dual_image(bool big = false) {
  ImageBytes img;
  img.set_big_endian(big);
  put_check_header(img);
  img.u16(0, 0x0cb8);
  img.u16(2000, 0x1234);
  img.u16(2, 0x312b);
  if (big) {
    img.u8(7, 0x01);
    put_checksum(img);
  }
  return img;
}

// Template: Version 2, Template 1, MAC 02:1b:2c:4d:5e:6f; neither sum holds.
inline ImageBytes template_image() {
  ImageBytes img;
  img.u8(0, 2);
  img.u8(1, 1);
  const unsigned mac[] = {0x02, 0x1b, 0x2c, 0x4d, 0x5e, 0x6f};
  for (size_t i = 0; i < 6; i++)
    img.u8(2 + i, mac[i]);
  return img;
}

#endif  // WLANDIAG_TESTS_SUPPORT_LAYOUT_IMAGES_H_
