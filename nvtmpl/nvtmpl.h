// The template EEPROM layout: the map of the image and the section printers.
// The layout is packed without any alignment: 16- and 32-bit fields may start
// at odd byte offsets and are read byte by byte, lowest byte first.
//
//   byte   bytes  content
//      0     53   header (bytes 8 to 27 not read)
//     53     66   modal record, 2 GHz
//    418     66   modal record, 5 GHz
//
// Nothing else of the image is read.
#ifndef WLANDIAG_NVTMPL_NVTMPL_H_
#define WLANDIAG_NVTMPL_NVTMPL_H_

#include <stddef.h>

#include "eeprom_image.h"

enum {
  TMPL_MODAL_2G = 53,
  TMPL_MODAL_5G = 418,
};

void eeprom_template_base_print(const EepromImage *img);

// Prints the modal record whose first byte is image byte rec.
void eeprom_template_modal_print(const EepromImage *img, size_t rec);

#endif  // WLANDIAG_NVTMPL_NVTMPL_H_
