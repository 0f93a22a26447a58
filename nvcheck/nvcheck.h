// nvcheck's verdict on each image and its three ways of telling it.
#ifndef WLANDIAG_NVCHECK_NVCHECK_H_
#define WLANDIAG_NVCHECK_NVCHECK_H_

#include "eeprom_image.h"
#include "image_check.h"

enum CheckOutput {
  OUTPUT_TEXT,   // a verdict line and a short summary per file
  OUTPUT_QUIET,  // nothing: the exit status only
  OUTPUT_JSON,   // one JSON object per file, one per line
};

// The exit statuses, as cmp and diff have them; trouble wins over a damaged
// image.
enum {
  CHECK_INTACT = 0,      // every image intact
  CHECK_NOT_INTACT = 1,  // some image blank, unknown or damaged
  CHECK_TROUBLE = 2,     // usage, or an input that could not be read
};

// Checks the loaded image img of the input named file (the operand as
// given): against the layout as, or by identification when as is
// LAYOUT_UNKNOWN. Prints the verdict in the form out asks for and returns
// CHECK_INTACT or CHECK_NOT_INTACT.
int nvcheck_report(const char *file, const EepromImage *img, ImageLayout as,
                   CheckOutput out);

// The text form: the verdict line "FILE: ..." and the summary under it.
void nvcheck_print_text(const char *file, const EepromImage *img,
                        const ImageCheck *c);

// The JSON form: one object and a newline.
void nvcheck_print_json(const char *file, const ImageCheck *c);

#endif  // WLANDIAG_NVCHECK_NVCHECK_H_
