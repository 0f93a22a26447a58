// The whole decode of a template-layout image, in print order.
#include <stdio.h>

#include "layout.h"
#include "nvtmpl.h"

namespace {

struct Modal {
  const char *heading;
  size_t off;
};

const Modal kModals[] = {
    {"2GHz modal:", offsetof(TemplateImage, modal2g)},
    {"5GHz modal:", offsetof(TemplateImage, modal5g)},
};

}  // namespace

void eeprom_template_print(const EepromImage *img) {
  eeprom_template_base_print(img);
  // An empty line before each heading; none after the last record.
  for (const Modal &m : kModals) {
    printf("\n%s\n", m.heading);
    eeprom_template_modal_print(img, m.off);
  }
}
