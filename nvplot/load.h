// nvplot's input: an image read as nvcheck reads it (a text dump or a raw
// copy, its byte order, an offset, a search through a flash copy), and
// whether it is one nvplot can draw.
#ifndef WLANDIAG_NVPLOT_LOAD_H_
#define WLANDIAG_NVPLOT_LOAD_H_

#include <stdio.h>

#include "eeprom_image.h"
#include "image_check.h"
#include "image_input.h"

// Where the image drawn came from, for the picture's heading.
struct PlotSource {
  const char *file;   // the operand as given
  bool raw;           // read as a raw image
  bool located;       // at an offset: asked for with -o or found by the search
  bool searched;      // found by the search
  FileOffset offset;
  ImageCheck check;   // its layout (dual or v4k), order and checksum
};

// Loads the input read from the open stream f (operand: its name as given)
// into img as req asks: a text dump, or a raw image when -r says so or its
// first bytes are no text. A raw input without -o whose start holds no
// dual-band or v4k image is searched, and the first such image found is
// taken (named on standard error). Returns nullptr with *src filled in,
// or why there is nothing to draw; a read that failed has been reported
// already and gives "".
const char *plot_load(FILE *f, const char *operand, const ImageRequest &req,
                      EepromImage *img, PlotSource *src);

#endif  // WLANDIAG_NVPLOT_LOAD_H_
