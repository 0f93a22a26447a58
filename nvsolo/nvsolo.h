// The v4k decoder's printers (one chain, 2 GHz only). The layout itself is
// declared in v4k_layout.h (layouts/).
#ifndef WLANDIAG_NVSOLO_NVSOLO_H_
#define WLANDIAG_NVSOLO_NVSOLO_H_

#include <stddef.h>

#include "decoder_cli.h"
#include "eeprom_image.h"

// Every section of the image, in the program's order, with the headings and
// empty lines between them, up to the empty line that ends the output. JSON:
// the members base, Custdata, 2.4ghz, calPiers, targetPowers, ctl, edges and
// ee_antennaGainMax.
extern const DecoderSection eeprom_v4k_sections[];

// The sections' printers, each given the image byte where its record starts
// (0 for those that span the image).
void eeprom_v4k_base_print(const EepromImage *img, size_t rec);
void eeprom_v4k_custdata_print(const EepromImage *img, size_t rec);
void eeprom_v4k_modal_print(const EepromImage *img, size_t rec);
void eeprom_v4k_calpiers_print(const EepromImage *img, size_t rec);
void eeprom_v4k_targets_print(const EepromImage *img, size_t rec);
void eeprom_v4k_ctl_print(const EepromImage *img, size_t rec);
void eeprom_v4k_edges_print(const EepromImage *img, size_t rec);
// ee_antennaGainMax, after the edge table.
void eeprom_v4k_gainmax_print(const EepromImage *img, size_t rec);

#endif  // WLANDIAG_NVSOLO_NVSOLO_H_
