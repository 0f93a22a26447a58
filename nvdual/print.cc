// The dual-band image, every section in the program's order.
#include "dual_layout.h"
#include "nvdual.h"

const DecoderSection eeprom_dual_sections[] = {
    {nullptr, "base", eeprom_dual_base_print, 0, nullptr},
    {nullptr, nullptr, eeprom_dual_custdata_print, offsetof(DualImage, Custdata),
     nullptr},
    // Band index 1 is 2 GHz, stored after the 5 GHz header.
    {"\n2.4ghz:\n", "2.4ghz", eeprom_dual_modal_print, dual_modal_off(1),
     nullptr},
    {"\n5ghz:\n", "5ghz", eeprom_dual_modal_print, dual_modal_off(0), nullptr},
    {"\n", "calPiers", eeprom_dual_calpiers_print, 0, nullptr},
    {"\n", "targetPowers", eeprom_dual_targets_print, 0, nullptr},
    {"\n", "ctl", eeprom_dual_ctl_print, 0, nullptr},
    {"\n", "edges", eeprom_dual_edges_print, 0, "\n"},
    {nullptr, nullptr, nullptr, 0, nullptr},
};
