// nvsolo: decodes a text dump of a v4k (single-chain, 2 GHz) EEPROM image.
#include <stdio.h>

#include "nvsolo.h"
#include "usage.h"

// The image lives for the whole run; one fixed array, no heap.
static EepromImage image;

int main(int argc, char **argv) {
  int status = decoder_start(argc, argv, "nvsolo", &image);
  if (status != DECODER_LOADED)
    return status;

  eeprom_v4k_base_print(&image);
  eeprom_v4k_custdata_print(&image);

  printf("\n2.4ghz:\n");
  eeprom_v4k_modal_print(&image);
  printf("\n");
  eeprom_v4k_calfreqpiers_print(&image);
  printf("\n");
  eeprom_v4k_print_targets(&image);
  printf("\n");
  eeprom_v4k_ctl_print(&image);
  printf("\n");
  eeprom_v4k_print_edges(&image);
  printf("\n");
  eeprom_v4k_print_other(&image);
  printf("\n");
  return 0;
}
