// The dual-band decoder's printers. The layout itself is declared in
// dual_layout.h (layouts/).
#ifndef WLANDIAG_NVDUAL_NVDUAL_H_
#define WLANDIAG_NVDUAL_NVDUAL_H_

#include <stddef.h>

#include "decoder_cli.h"
#include "eeprom_image.h"

// Every section of the image, in the program's order, from the base header
// to the edge table and the empty line that ends the output. JSON: the
// members base, Custdata, 2.4ghz, 5ghz, calPiers, targetPowers, ctl, edges.
extern const DecoderSection eeprom_dual_sections[];

// The sections' printers, each given the image byte where its record starts
// (0 for those that span the image).
void eeprom_dual_base_print(const EepromImage *img, size_t rec);
void eeprom_dual_custdata_print(const EepromImage *img, size_t rec);
void eeprom_dual_modal_print(const EepromImage *img, size_t rec);

// The calibration piers of both bands, 2 GHz first.
void eeprom_dual_calpiers_print(const EepromImage *img, size_t rec);
// One open-loop calibration record at byte rec.
void eeprom_dual_cal_open_print(const EepromImage *img, size_t rec);

// "      %d: pwrPdg: %d, vpdPdg: %d, pcdac: %d, empty: %d\n" with j and
// v[0..3]: one point of an open-loop gain, built at p in the writer's line
// buffer (field_line_start) for speed; returns the end (no NUL written).
char *put_cal_open_point(char *p, unsigned j, const unsigned v[4]);

// The seven target power tables, 2 GHz first.
void eeprom_dual_targets_print(const EepromImage *img, size_t rec);

// The CTL slots in use; eeNumCtls and the edge table.
void eeprom_dual_ctl_print(const EepromImage *img, size_t rec);
void eeprom_dual_edges_print(const EepromImage *img, size_t rec);

#endif  // WLANDIAG_NVDUAL_NVDUAL_H_
