// nvsolo: decodes a text dump of a v4k (single-chain, 2 GHz) EEPROM image.
#include "nvsolo.h"
#include "usage.h"

// The image lives for the whole run; one fixed array, no heap.
static EepromImage image;

int main(int argc, char **argv) {
  int status = decoder_start(argc, argv, "nvsolo", &image);
  if (status != DECODER_LOADED)
    return status;
  eeprom_v4k_print_all(&image);
  return 0;
}
