// Fuzz target: nvcheck's loading, checking and (in a raw input) search of one
// input, then its report in the text and JSON forms. The first byte chooses:
// bit 0 a raw image, bits 1-2 the layout asked for (none, dual, v4k,
// template), bits 3-4 the byte order (found, little, big); the rest is the
// input file's contents.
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
  static const OrderChoice kOrder[] = {ORDER_DETECT, ORDER_LITTLE, ORDER_BIG,
                                       ORDER_DETECT};
  if (size < 2)
    return 0;
  unsigned choice = data[0];
  data++, size--;
  CheckOptions o = {OUTPUT_TEXT,
                    {choice & 1 ? IMAGE_RAW : IMAGE_DUMP, kOrder[(choice >> 3) & 3],
                     false, 0},
                    kAs[(choice >> 1) & 3]};
  static const CheckOutput kOut[] = {OUTPUT_TEXT, OUTPUT_JSON};
  for (CheckOutput out : kOut) {
    FILE *f = fmemopen(const_cast<uint8_t *>(data), size, "r");
    if (f == nullptr)
      err(1, "fmemopen");
    o.out = out;
    nvcheck_stream(f, "in", o);
    fclose(f);
  }
  fflush(stdout);
  return 0;
}
