// Where a reader's image comes from: a text dump or a raw image, in a file or
// on standard input.
//
// A raw image is the EEPROM's bytes as they lie (a calibration partition
// copied off flash): byte i of the input is image byte i. A shorter input
// leaves the rest of the image zero, so an empty one is an all-zero image; a
// longer one is read up to the image's 8192 bytes, with one warning on
// standard error, and no further.
#ifndef WLANDIAG_COMMON_IMAGE_INPUT_H_
#define WLANDIAG_COMMON_IMAGE_INPUT_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "dump_load.h"
#include "eeprom_image.h"

enum ImageForm {
  IMAGE_DUMP,  // the text dump format
  IMAGE_RAW,   // the image's bytes
};

// The operand that names standard input.
#define IMAGE_STDIN_OPERAND "-"

// The name of the input operand in messages: "stdin" for "-", otherwise the
// operand itself ("./-" is a file called "-").
const char *image_input_name(const char *operand);

// Loads the image named by operand, in the given form, into img. A file that
// cannot be opened is DUMP_OPEN_FAILED; standard input is left open.
DumpLoadResult load_image(const char *operand, ImageForm form,
                          EepromImage *img);

// Loads the raw image read from the open stream f into img; name is the
// input's name in the warning. The stream is left open.
DumpLoadResult load_eeprom_raw_stream(FILE *f, const char *name,
                                      EepromImage *img);

// Loads the raw image held in size bytes at data into img.
void load_eeprom_raw_buffer(const uint8_t *data, size_t size,
                            const char *name, EepromImage *img);

#endif  // WLANDIAG_COMMON_IMAGE_INPUT_H_
