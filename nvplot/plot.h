// The picture: for each band the image uses, its target powers against the
// CTL limits of the same mode, and its power detector curves pier by pier;
// the findings of nvcheck's rules marked where they are and listed below.
//
// Every value comes through the decoded view (cal_view.h), as the rules and
// the decoders' JSON read it:
//
//   - Targets and limits, one panel per mode (CCK, 11g, HT20, HT40 at 2 GHz;
//     11a, HT20, HT40 at 5 GHz), x in MHz, y in dBm, one scale for the band:
//     each rate group of the mode's target table as a line through its
//     entries (in stored order, so that a channel out of order shows), the
//     lowest rate group solid with dots, the highest dashed with dots, the
//     others faint; each CTL slot of the mode (the low nibble of its
//     ctlIndex) as a step line per chain in use, each edge's limit held from
//     its channel to the next edge's, labelled with the ctlIndex.
//   - Power detector curves, one small panel per pier in use (labelled with
//     its MHz), one scale for the band: closed loop, power (dBm) against vpd
//     for each gain in use (as many as xpdGain has bits set, and any further
//     gain that holds data), a colour per chain and a dash per gain; open
//     loop, pwrPdg against vpdPdg for both gains, as stored.
//   - Entries, piers and edges without a frequency (channel byte 0x00 or
//     0xff) have no place on a frequency axis and are not drawn.
#ifndef WLANDIAG_NVPLOT_PLOT_H_
#define WLANDIAG_NVPLOT_PLOT_H_

#include "eeprom_image.h"
#include "load.h"

// Writes the picture of the image (a dual-band or v4k one) on standard
// output, with the findings of nvcheck (found from self, nvplot's argument
// 0: findings.h).
void plot_image(const EepromImage *img, const PlotSource *src, const char *self);

#endif  // WLANDIAG_NVPLOT_PLOT_H_
