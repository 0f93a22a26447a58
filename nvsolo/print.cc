// The v4k image, every section in the program's order.
#include "v4k_layout.h"
#include "nvsolo.h"

const DecoderSection eeprom_v4k_sections[] = {
    {nullptr, "base", eeprom_v4k_base_print, 0, nullptr},
    {nullptr, nullptr, eeprom_v4k_custdata_print, offsetof(V4kImage, Custdata),
     nullptr},
    {"\n2.4ghz:\n", "2.4ghz", eeprom_v4k_modal_print, offsetof(V4kImage, modal),
     nullptr},
    {"\n", "calPiers", eeprom_v4k_calpiers_print, 0, nullptr},
    {"\n", "targetPowers", eeprom_v4k_targets_print, 0, nullptr},
    {"\n", "ctl", eeprom_v4k_ctl_print, 0, nullptr},
    {"\n", "edges", eeprom_v4k_edges_print, 0, nullptr},
    // A member of its own after an empty line, and the empty line that ends
    // the output.
    {"\n", nullptr, eeprom_v4k_gainmax_print, 0, "\n"},
    {nullptr, nullptr, nullptr, 0, nullptr},
};
