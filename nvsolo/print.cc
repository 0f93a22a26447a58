// The v4k image, every section in the program's order.
#include <stdio.h>

#include "nvsolo.h"

void eeprom_v4k_print_all(const EepromImage *img) {
  eeprom_v4k_base_print(img);
  eeprom_v4k_custdata_print(img);

  printf("\n2.4ghz:\n");
  eeprom_v4k_modal_print(img);
  printf("\n");
  eeprom_v4k_calfreqpiers_print(img);
  printf("\n");
  eeprom_v4k_print_targets(img);
  printf("\n");
  eeprom_v4k_ctl_print(img);
  printf("\n");
  eeprom_v4k_print_edges(img);
  printf("\n");
  eeprom_v4k_print_other(img);
  printf("\n");
}
