// nvtmpl: decodes a text dump of a template-layout EEPROM image.
#include <stdio.h>

#include "nvtmpl.h"
#include "usage.h"

namespace {

struct Modal {
  const char *heading;
  size_t off;
};

// In print order.
const Modal kModals[] = {
    {"2GHz modal:", TMPL_MODAL_2G},
    {"5GHz modal:", TMPL_MODAL_5G},
};

// The image lives for the whole run; one fixed array, no heap.
EepromImage image;

}  // namespace

int main(int argc, char **argv) {
  int status = decoder_start(argc, argv, "nvtmpl", &image);
  if (status != DECODER_LOADED)
    return status;

  eeprom_template_base_print(&image);
  for (const Modal &m : kModals) {
    printf("\n%s\n", m.heading);
    eeprom_template_modal_print(&image, m.off);
  }
  return 0;
}
