// The v4k base header (V4kBaseHeader at byte 0), the customer data after it,
// and ee_antennaGainMax, printed last of all.
#include "eeprom_print.h"
#include "v4k_layout.h"
#include "nvsolo.h"

void eeprom_v4k_base_print(const EepromImage *img, size_t rec) {
  using R = V4kBaseHeader;
  static_assert(offsetof(V4kImage, base) == 0 && offsetof(R, common) == 0,
                "the header and its shared start at byte 0");
  uint8_t bytes[sizeof(R)];
  eep_read_bytes(img, rec, bytes, sizeof bytes);
  print_base_version(img);
  field_line("| CapFlags: 0x%.2x  | eepMisc: 0x%.2x | RegDomain: 0x%.4x 0x%.4x | \n",
          "CapFlags eepMisc RegDomain*2", B_U8(common.CapFlags),
          B_U8(common.eepMisc), F_U16_AT(common.RegDomain, 0),
          F_U16_AT(common.RegDomain, 1));
  print_base_mac_line(img, bytes);
  field_line("| DeviceCap: 0x%.4x | binBuildNumber: %.8x | deviceType: 0x%.2x | "
          "txGainType 0x%.2x |\n",
          "DeviceCap binBuildNumber deviceType txGainType",
          F_U16(common.DeviceCap), F_U32(common.binBuildNumber),
          B_U8(common.deviceType), B_U8(txGainType));
}

void eeprom_v4k_custdata_print(const EepromImage *img, size_t rec) {
  // The second row has four items and no closing bar: end it here.
  print_custdata(img, rec, (int)sizeof(V4kImage::Custdata));
  field_text("\n");
}

void eeprom_v4k_gainmax_print(const EepromImage *img, size_t rec) {
  using R = V4kImage;
  // Signed, widened to 32 bits: 0x80 and above print eight digits.
  field_line("| ee_antennaGainMax: %.2x\n", "~ee_antennaGainMax",
          F_HEX8(ee_antennaGainMax));
}
