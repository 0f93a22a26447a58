// The decoders' copy of an image built by ImageBytes: its words as the
// dump format gives them, in the order it was built in.
#ifndef WLANDIAG_TESTS_SUPPORT_EEPROM_OF_H_
#define WLANDIAG_TESTS_SUPPORT_EEPROM_OF_H_

#include <stddef.h>
#include <stdint.h>

#include "eeprom_image.h"
#include "image_bytes.h"

inline EepromImage eeprom_of(const ImageBytes &b) {
  EepromImage img = {};
  for (size_t w = 0; w < EEPROM_WORDS; w++)
    img.words[w] = (uint16_t)b.word_le(w);
  img.big_endian = b.big_endian();
  return img;
}

#endif  // WLANDIAG_TESTS_SUPPORT_EEPROM_OF_H_
