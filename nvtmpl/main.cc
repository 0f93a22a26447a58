// nvtmpl: decodes a text dump of a template-layout EEPROM image.
#include "nvtmpl.h"
#include "usage.h"

namespace {

// The image lives for the whole run; one fixed array, no heap.
EepromImage image;

}  // namespace

int main(int argc, char **argv) {
  int status = decoder_start(argc, argv, "nvtmpl", &image);
  if (status != DECODER_LOADED)
    return status;
  eeprom_template_print(&image);
  return 0;
}
