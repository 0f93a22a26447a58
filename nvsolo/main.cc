// nvsolo: decodes a text dump of a v4k (single-chain, 2 GHz) EEPROM image.
#include "nvsolo.h"
#include "usage.h"

namespace {

// The image lives for the whole run; one fixed array, no heap.
EepromImage image;

}  // namespace

int main(int argc, char **argv) {
  int status = decoder_start(argc, argv, "nvsolo", &image);
  if (status != DECODER_LOADED)
    return status;
  eeprom_v4k_print_all(&image);
  return 0;
}
