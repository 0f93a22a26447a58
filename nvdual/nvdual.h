// The dual-band decoder's printers. The layout itself is declared in
// dual_layout.h (layouts/).
#ifndef WLANDIAG_NVDUAL_NVDUAL_H_
#define WLANDIAG_NVDUAL_NVDUAL_H_

#include <stddef.h>

#include "eeprom_image.h"
#include "eeprom_print.h"

// Every section of the image, in the program's order, from the base header
// to the edge table and the empty line that ends the output. JSON: the
// members base, Custdata, 2.4ghz, 5ghz, calPiers, targetPowers, ctl, edges.
void eeprom_dual_print_all(const EepromImage *img);

void eeprom_dual_base_print(const EepromImage *img);
void eeprom_dual_modal_print(const EepromImage *img, int band);

// The calibration piers of both bands, 2 GHz first.
void eeprom_dual_calpiers_print(const EepromImage *img);
// One calibration record at byte rec, in either form.
void eeprom_dual_cal_closed_print(const EepromImage *img, size_t rec);
void eeprom_dual_cal_open_print(const EepromImage *img, size_t rec);

// "      %d: pwrPdg: %d, vpdPdg: %d, pcdac: %d, empty: %d\n" with j and
// v[0..3]: one point of an open-loop gain, built at p in the writer's line
// buffer (field_line_start) for speed; returns the end (no NUL written).
char *put_cal_open_point(char *p, unsigned j, const unsigned v[4]);

// The seven target power tables, 2 GHz first.
void eeprom_dual_targets_print(const EepromImage *img);

// The CTL slots in use; eeNumCtls and the edge table.
void eeprom_dual_ctl_print(const EepromImage *img);
void eeprom_dual_edges_print(const EepromImage *img);
// One target power entry of four or eight rates: this layout's names for
// the shared entry printers.
constexpr auto eeprom_dual_print_target4 = print_target4;
constexpr auto eeprom_dual_print_target8 = print_target8;

#endif  // WLANDIAG_NVDUAL_NVDUAL_H_
