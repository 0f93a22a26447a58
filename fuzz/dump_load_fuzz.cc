// Fuzz target: the dump loader, then the dual-band decoder printing the loaded
// image, as nvdual does after loading. The input is the dump file's contents.
#include <err.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "dump_load.h"
#include "eeprom_print.h"
#include "nvdual.h"

namespace {

void print_dual(const EepromImage *img) {
  eeprom_dual_base_print(img);
  print_custdata(img, DUAL_CUSTDATA, 64);
  eeprom_dual_modal_print(img, 1);
  eeprom_dual_modal_print(img, 0);
  eeprom_dual_calpiers_print(img);
  eeprom_dual_targets_print(img);
  eeprom_dual_ctl_print(img);
  eeprom_dual_edges_print(img);
}

}  // namespace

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
  print_dual(&image);
  fflush(stdout);
  return 0;
}
