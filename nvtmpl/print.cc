// The whole decode of a template-layout image, in print order.
#include "tmpl_layout.h"
#include "nvtmpl.h"

// Each band's record under its heading, after an empty line (JSON: the
// heading without its colon names the record's object); none after the last
// record.
const DecoderSection eeprom_template_sections[] = {
    {nullptr, "base", eeprom_template_base_print, 0, nullptr},
    {"\n2GHz modal:\n", "2GHz modal", eeprom_template_modal_print,
     offsetof(TemplateImage, modal2g), nullptr},
    {"\n5GHz modal:\n", "5GHz modal", eeprom_template_modal_print,
     offsetof(TemplateImage, modal5g), nullptr},
    {nullptr, nullptr, nullptr, 0, nullptr},
};
