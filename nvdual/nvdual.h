// The dual-band EEPROM layout: the map of the image and the section printers.
//
//   byte   bytes  content
//      0     64   base header
//     64     64   customer data
//    128    104   modal header, 5 GHz (band index 0)
//    232    104   modal header, 2 GHz (band index 1)
//    336      8   calFreqPier5G
//    344      4   calFreqPier2G
//    348    960   5 GHz calibration records, 3 chains x 8 piers x 40 bytes
//   1308    480   2 GHz calibration records, 3 chains x 4 piers x 40 bytes
//   1788    291   seven target power tables
//   2079     24   ctlIndex
//   2104   1152   CTL edge data, 24 slots x 3 chains x 8 entries x 2 bytes
//   3256      2   eeNumCtls
//   3260   1536   edge table, 192 records of 8 bytes
//   4796      2   antennaGainMax, two signed bytes
#ifndef WLANDIAG_NVDUAL_NVDUAL_H_
#define WLANDIAG_NVDUAL_NVDUAL_H_

#include <stddef.h>

#include "eeprom_image.h"

enum {
  DUAL_CUSTDATA = 64,
  DUAL_MODAL = 128,
  DUAL_MODAL_SIZE = 104,
  DUAL_OPEN_LOOP = 36,  // base header byte selecting the calibration form
  DUAL_ANTENNA_GAIN_MAX = 4796,
};

void eeprom_dual_base_print(const EepromImage *img);
void eeprom_dual_modal_print(const EepromImage *img, int band);
void eeprom_dual_cal_closed_print(const EepromImage *img, size_t rec);
void eeprom_dual_cal_open_print(const EepromImage *img, size_t rec);
void eeprom_dual_calpiers_print(const EepromImage *img);
void eeprom_dual_print_target4(const EepromImage *img, size_t entry);
void eeprom_dual_print_target8(const EepromImage *img, size_t entry);
void eeprom_dual_targets_print(const EepromImage *img);
void eeprom_dual_ctl_print(const EepromImage *img);
void eeprom_dual_edges_print(const EepromImage *img);

#endif  // WLANDIAG_NVDUAL_NVDUAL_H_
