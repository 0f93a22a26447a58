// The whole decode of a template-layout image, in print order.
#include "field_writer.h"
#include "tmpl_layout.h"
#include "nvtmpl.h"

namespace {

// Each band's record under its heading (JSON: the heading without its colon
// names the record's object).
struct Modal {
  const char *text;
  const char *key;
  size_t off;
};

const Modal kModals[] = {
    {"\n2GHz modal:\n", "2GHz modal", offsetof(TemplateImage, modal2g)},
    {"\n5GHz modal:\n", "5GHz modal", offsetof(TemplateImage, modal5g)},
};

}  // namespace

void eeprom_template_print(const EepromImage *img) {
  field_open(nullptr, "base", '{');
  eeprom_template_base_print(img);
  field_close(nullptr);
  // An empty line before each heading; none after the last record.
  for (const Modal &m : kModals) {
    field_open(m.text, m.key, '{');
    eeprom_template_modal_print(img, m.off);
    field_close(nullptr);
  }
}
