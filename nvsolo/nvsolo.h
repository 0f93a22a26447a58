// The v4k decoder's printers (one chain, 2 GHz only). The layout itself is
// declared in v4k_layout.h (layouts/).
#ifndef WLANDIAG_NVSOLO_NVSOLO_H_
#define WLANDIAG_NVSOLO_NVSOLO_H_

#include <stddef.h>

#include "eeprom_image.h"
#include "eeprom_print.h"

// Every section of the image, in the program's order, with the headings and
// empty lines between them, up to the empty line that ends the output. JSON:
// the members base, Custdata, 2.4ghz, calPiers, targetPowers, ctl, edges and
// ee_antennaGainMax.
void eeprom_v4k_print_all(const EepromImage *img);

void eeprom_v4k_base_print(const EepromImage *img);
void eeprom_v4k_custdata_print(const EepromImage *img);
void eeprom_v4k_modal_print(const EepromImage *img);
void eeprom_v4k_calfreqpiers_print(const EepromImage *img);
void eeprom_v4k_print_targets(const EepromImage *img);
void eeprom_v4k_ctl_print(const EepromImage *img);
void eeprom_v4k_print_edges(const EepromImage *img);
void eeprom_v4k_print_other(const EepromImage *img);

// One target power entry of four or eight rates: this layout's names for
// the shared entry printers.
constexpr auto eeprom_v4k_print_target4 = print_target4;
constexpr auto eeprom_v4k_print_target8 = print_target8;

#endif  // WLANDIAG_NVSOLO_NVSOLO_H_
