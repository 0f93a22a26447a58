// The v4k base header (V4kBaseHeader at byte 0), the customer data after it,
// and ee_antennaGainMax, printed last of all.
#include <stdio.h>

#include "eeprom_print.h"
#include "nvsolo.h"
#include "v4k_layout.h"

void eeprom_v4k_base_print(const EepromImage *img) {
  using C = BaseHeaderCommon;
  static_assert(offsetof(V4kImage, base) == 0 &&
                    offsetof(V4kBaseHeader, common) == 0,
                "the header and its shared start at byte 0");
  print_base_version(img);
  printf("| CapFlags: 0x%.2x  | eepMisc: 0x%.2x | RegDomain: 0x%.4x 0x%.4x | \n",
         eep_u8(img, offsetof(C, CapFlags)), eep_u8(img, offsetof(C, eepMisc)),
         eep_u16le(img, offsetof(C, RegDomain[0])),
         eep_u16le(img, offsetof(C, RegDomain[1])));
  print_base_mac_line(img);
  printf("| DeviceCap: 0x%.4x | binBuildNumber: %.8x | deviceType: 0x%.2x | "
         "txGainType 0x%.2x |\n",
         eep_u16le(img, offsetof(C, DeviceCap)),
         eep_u32le(img, offsetof(C, binBuildNumber)),
         eep_u8(img, offsetof(C, deviceType)),
         eep_u8(img, offsetof(V4kBaseHeader, txGainType)));
}

void eeprom_v4k_custdata_print(const EepromImage *img) {
  // The second row has four items and no closing bar: end it here.
  print_custdata(img, offsetof(V4kImage, Custdata),
                 (int)sizeof(V4kImage::Custdata));
  printf("\n");
}

void eeprom_v4k_print_other(const EepromImage *img) {
  // Signed, widened to 32 bits: 0x80 and above print eight digits.
  printf("| ee_antennaGainMax: %.2x\n",
         eep_hex8(img, offsetof(V4kImage, ee_antennaGainMax), true));
}
