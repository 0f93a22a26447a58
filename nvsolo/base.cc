// The v4k base header, 32 bytes at byte 0:
//
//    0 u16 Version      2 u16 Checksum     4 u16 Length
//    6 u8  CapFlags     7 u8  eepMisc      8 u16 RegDomain[2]
//   12 u8  MAC[6]      18 u8  RxMask      19 u8  TxMask
//   20 u16 RfSilent    22 u16 btOptions   24 u16 DeviceCap
//   26 u32 binBuildNumber (not 4-aligned)
//   30 u8  deviceType  31 u8  txGainType
//
// then the customer data, 20 bytes at byte 32; ee_antennaGainMax, one signed
// byte at 1148, is printed last of all.
#include <stdio.h>

#include "eeprom_print.h"
#include "nvsolo.h"

void eeprom_v4k_base_print(const EepromImage *img) {
  print_base_version(img);
  printf("| CapFlags: 0x%.2x  | eepMisc: 0x%.2x | RegDomain: 0x%.4x 0x%.4x | \n",
         eep_u8(img, 6), eep_u8(img, 7), eep_u16le(img, 8), eep_u16le(img, 10));
  print_base_mac_line(img);
  printf("| DeviceCap: 0x%.4x | binBuildNumber: %.8x | deviceType: 0x%.2x | "
         "txGainType 0x%.2x |\n",
         eep_u16le(img, 24), eep_u32le(img, 26), eep_u8(img, 30),
         eep_u8(img, 31));
}

void eeprom_v4k_custdata_print(const EepromImage *img) {
  // The second row has four items and no closing bar: end it here.
  print_custdata(img, V4K_CUSTDATA, V4K_CUSTDATA_SIZE);
  printf("\n");
}

void eeprom_v4k_print_other(const EepromImage *img) {
  // Signed, widened to 32 bits: 0x80 and above print eight digits.
  printf("| ee_antennaGainMax: %.2x\n",
         eep_hex8(img, V4K_ANTENNA_GAIN_MAX, true));
}
