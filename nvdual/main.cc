// nvdual: decodes a text dump of a dual-band EEPROM image.
#include <stdio.h>

#include "eeprom_print.h"
#include "nvdual.h"
#include "usage.h"

// The image lives for the whole run; one fixed array, no heap.
static EepromImage image;

int main(int argc, char **argv) {
  int status = decoder_start(argc, argv, "nvdual", &image);
  if (status != DECODER_LOADED)
    return status;

  eeprom_dual_base_print(&image);
  print_custdata(&image, DUAL_CUSTDATA, 64);

  printf("\n2.4ghz:\n");
  eeprom_dual_modal_print(&image, 1);
  printf("\n5ghz:\n");
  eeprom_dual_modal_print(&image, 0);

  printf("\n");
  eeprom_dual_calpiers_print(&image);
  printf("\n");
  eeprom_dual_targets_print(&image);
  printf("\n");
  eeprom_dual_ctl_print(&image);
  printf("\n");
  eeprom_dual_edges_print(&image);
  printf("\n");
  return 0;
}
