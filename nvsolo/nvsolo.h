// The v4k decoder's printers (one chain, 2 GHz only). The layout itself is
// declared in v4k_layout.h; the map of the image, in bytes:
//
//   byte   bytes  content
//      0     32   base header
//     32     20   customer data
//     52     68   modal header, 2 GHz
//    120      3   calFreqPier2G
//    123     60   calibration records, 1 chain x 3 piers x 20 bytes
//    183     84   four target power tables
//    267     12   ctlIndex
//    279      1   (not read)
//    280     96   CTL edge data, 12 blocks x 4 entries x 2 bytes
//    376      2   eeNumCtls
//    378      2   (not read)
//    380    768   edge table, 96 records of 8 bytes
//   1148      1   ee_antennaGainMax, signed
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
