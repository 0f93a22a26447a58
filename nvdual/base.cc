// The dual-band base header, 64 bytes at byte 0:
//
//    0 u16 Version      2 u16 Checksum     4 u16 Length
//    6 u8  CapFlags     7 u8  eepMisc      8 u16 RegDomain[2]
//   12 u8  MAC[6]      18 u8  RxMask      19 u8  TxMask
//   20 u16 RfSilent    22 u16 btOptions   24 u16 DeviceCap
//   26 u32 binBuildNumber (not 4-aligned)
//   30 u8  deviceType  31 pwdclkind  32 fastClk5g  33 divChain  34 rxGainType
//   35 u8  dacHiPwrMode_5G  36 openLoopPwrCntl  37 dacLpMode  38 txGainType
//   39 u8  rcChainMask  40 desiredScaleCCK  41 pwr_table_offset  42 frac_n_5g
//   43 u8  futureBase[21]
//
// antennaGainMax (two signed bytes at 4796) is printed with it.
#include <stdio.h>

#include "eeprom_print.h"
#include "nvdual.h"

void eeprom_dual_base_print(const EepromImage *img) {
  print_base_version(img);
  printf("| CapFlags: 0x%.2x\n", eep_u8(img, 6));
  printf("| eepMisc: 0x%.2x | RegDomain: 0x%.4x 0x%.4x | \n", eep_u8(img, 7),
         eep_u16le(img, 8), eep_u16le(img, 10));
  print_base_mac_line(img);
  printf("| DeviceCap: 0x%.4x | binBuildNumber: %.8x | deviceType: 0x%.2x |\n",
         eep_u16le(img, 24), eep_u32le(img, 26), eep_u8(img, 30));
  printf("| pwdclkind: 0x%.2x | fastClk5g: 0x%.2x | divChain: 0x%.2x | "
         "rxGainType: 0x%.2x |\n",
         eep_u8(img, 31), eep_u8(img, 32), eep_u8(img, 33), eep_u8(img, 34));
  printf("| dacHiPwrMode_5G: 0x%.2x | openLoopPwrCntl: 0x%.2x | dacLpMode: "
         "0x%.2x\n",
         eep_u8(img, 35), eep_u8(img, DUAL_OPEN_LOOP), eep_u8(img, 37));
  printf("| txGainType: 0x%.2x | rcChainMask: 0x%.2x |\n", eep_u8(img, 38),
         eep_u8(img, 39));
  printf("| desiredScaleCCK: 0x%.2x | pwr_table_offset: 0x%.2x | frac_n_5g: "
         "%.2x\n",
         eep_u8(img, 40), eep_u8(img, 41), eep_u8(img, 42));
  // Signed bytes widened to 32 bits: 0x80 and above print eight digits.
  printf("| antennaGainMax[0]: 0x%.2x antennaGainMax[1]: 0x%.2x |\n",
         eep_hex8(img, DUAL_ANTENNA_GAIN_MAX, true),
         eep_hex8(img, DUAL_ANTENNA_GAIN_MAX + 1, true));
  printf(" | futureBase:");
  for (size_t i = 43; i < 64; i++)
    printf(" %.2x", eep_u8(img, i));
  printf("\n");
}
