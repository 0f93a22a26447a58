// Fuzz target: nvcheck's loading and checking of one input, dump or raw, then
// its report in the text and JSON forms. The first byte chooses: bit 0 a raw
// image, bits 1-2 the layout asked for (none, dual, v4k, template); the rest
// is the input file's contents.
#include <err.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "image_input.h"
#include "nvcheck.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // The printed text goes nowhere; its formatting still runs.
  if (freopen("/dev/null", "w", stdout) == nullptr)
    err(1, "/dev/null");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const ImageLayout kAs[] = {LAYOUT_UNKNOWN, LAYOUT_DUAL, LAYOUT_V4K,
                                    LAYOUT_TEMPLATE};
  if (size == 0)
    return 0;
  unsigned choice = data[0];
  data++, size--;
  static EepromImage image;
  memset(&image, 0, sizeof image);
  if (choice & 1)
    load_eeprom_raw_buffer(data, size, "raw", &image);
  else
    load_eeprom_dump_buffer(data, size, "dump", &image);
  ImageLayout as = kAs[(choice >> 1) & 3];
  nvcheck_report("in", &image, as, OUTPUT_TEXT);
  nvcheck_report("in", &image, as, OUTPUT_JSON);
  fflush(stdout);
  return 0;
}
