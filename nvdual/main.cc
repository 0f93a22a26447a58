// nvdual: decodes a text dump of a dual-band EEPROM image.
#include "nvdual.h"
#include "usage.h"

namespace {

// The image lives for the whole run; one fixed array, no heap.
EepromImage image;

}  // namespace

int main(int argc, char **argv) {
  int status = decoder_start(argc, argv, "nvdual", &image);
  if (status != DECODER_LOADED)
    return status;
  eeprom_dual_print_all(&image);
  return 0;
}
