// Reading a field of a layout record by its name, the short way every
// decoder's printers use. In a print routine that has the image `img`, the
// record's type as `R` (a using-declaration) and the image byte `rec` where
// the record starts, F_U8(ob) is the byte ob, F_U16(f) and F_U32(f) the
// words in the image's byte order, F_S8(f) and F_S32(f) the same bits as
// signed, F_HEX8(f) a signed byte as its "%x" shows it (eep_hex8); the _AT
// forms take element i of an array field. Every read goes through the
// bounded accessors of eeprom_image.h.
#ifndef WLANDIAG_IMAGE_EEPROM_FIELD_H_
#define WLANDIAG_IMAGE_EEPROM_FIELD_H_

#include <stddef.h>

#include "eeprom_image.h"

// The image byte of field f, and of element i of the array field f.
#define FIELD_OFF(f) (rec + offsetof(R, f))
#define FIELD_ELEM(f, i) (rec + offsetof(R, f) + (size_t)(i) * sizeof(R::f[0]))

#define F_U8(f) eep_u8(img, FIELD_OFF(f))
#define F_S8(f) eep_s8(img, FIELD_OFF(f))
#define F_U16(f) eep_u16(img, FIELD_OFF(f))
#define F_U32(f) eep_u32(img, FIELD_OFF(f))
#define F_S32(f) eep_s32(img, FIELD_OFF(f))
#define F_HEX8(f) eep_hex8(img, FIELD_OFF(f), true)

#define F_U8_AT(f, i) eep_u8(img, FIELD_ELEM(f, i))
#define F_S8_AT(f, i) eep_s8(img, FIELD_ELEM(f, i))
#define F_U16_AT(f, i) eep_u16(img, FIELD_ELEM(f, i))
#define F_U32_AT(f, i) eep_u32(img, FIELD_ELEM(f, i))
#define F_HEX8_AT(f, i) eep_hex8(img, FIELD_ELEM(f, i), true)

// A signed byte as its "%x" formats print it: widened to a signed 32-bit
// value first, so 0x80 and above show eight digits (0xffffff80).
inline unsigned eep_hex8(const EepromImage *img, size_t off, bool is_signed) {
  return is_signed ? (unsigned)(int32_t)eep_s8(img, off) : eep_u8(img, off);
}

#endif  // WLANDIAG_IMAGE_EEPROM_FIELD_H_
