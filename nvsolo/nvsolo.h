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
