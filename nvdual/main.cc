// nvdual: decodes a text dump of a dual-band EEPROM image.
#include "nvdual.h"
#include "usage.h"

// The image lives for the whole run; one fixed array, no heap.
static EepromImage image;

int main(int argc, char **argv) {
  decoder_start(argc, argv, &image);
  eeprom_dual_print_all(&image);
  return 0;
}
