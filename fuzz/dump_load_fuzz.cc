// Fuzz target: the dump loader, then the dual-band decoder printing the loaded
// image, as nvdual does after loading. The input is the dump file's contents.
#include <err.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "dump_load.h"
#include "nvdual.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // The printed text goes nowhere; its formatting still runs.
  if (freopen("/dev/null", "w", stdout) == nullptr)
    err(1, "/dev/null");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static EepromImage image;
  memset(&image, 0, sizeof image);
  load_eeprom_dump_buffer(data, size, "dump", &image);
  eeprom_dual_print_all(&image);
  fflush(stdout);
  return 0;
}
