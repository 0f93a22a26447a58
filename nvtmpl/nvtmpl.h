// The printers of the template EEPROM layout (tmpl_layout.h has the records).
#ifndef WLANDIAG_NVTMPL_NVTMPL_H_
#define WLANDIAG_NVTMPL_NVTMPL_H_

#include <stddef.h>

#include "decoder_cli.h"
#include "eeprom_image.h"

// The whole decode: the header, then each band's heading and modal record,
// 2 GHz first.
extern const DecoderSection eeprom_template_sections[];

// Prints the header whose first byte is image byte rec (0).
void eeprom_template_base_print(const EepromImage *img, size_t rec);

// Prints the modal record whose first byte is image byte rec.
void eeprom_template_modal_print(const EepromImage *img, size_t rec);

#endif  // WLANDIAG_NVTMPL_NVTMPL_H_
