// The dual-band base header (DualBaseHeader at byte 0), with antennaGainMax,
// which lies after the edge table.
#include <stdio.h>

#include "dual_layout.h"
#include "eeprom_print.h"
#include "nvdual.h"

void eeprom_dual_base_print(const EepromImage *img) {
  using B = DualBaseHeader;
  using C = BaseHeaderCommon;
  static_assert(offsetof(DualImage, base) == 0 && offsetof(B, common) == 0,
                "the header and its shared start at byte 0");
  print_base_version(img);
  printf("| CapFlags: 0x%.2x\n", eep_u8(img, offsetof(C, CapFlags)));
  printf("| eepMisc: 0x%.2x | RegDomain: 0x%.4x 0x%.4x | \n",
         eep_u8(img, offsetof(C, eepMisc)),
         eep_u16le(img, offsetof(C, RegDomain[0])),
         eep_u16le(img, offsetof(C, RegDomain[1])));
  print_base_mac_line(img);
  printf("| DeviceCap: 0x%.4x | binBuildNumber: %.8x | deviceType: 0x%.2x |\n",
         eep_u16le(img, offsetof(C, DeviceCap)),
         eep_u32le(img, offsetof(C, binBuildNumber)),
         eep_u8(img, offsetof(C, deviceType)));
  printf("| pwdclkind: 0x%.2x | fastClk5g: 0x%.2x | divChain: 0x%.2x | "
         "rxGainType: 0x%.2x |\n",
         eep_u8(img, offsetof(B, pwdclkind)), eep_u8(img, offsetof(B, fastClk5g)),
         eep_u8(img, offsetof(B, divChain)), eep_u8(img, offsetof(B, rxGainType)));
  printf("| dacHiPwrMode_5G: 0x%.2x | openLoopPwrCntl: 0x%.2x | dacLpMode: "
         "0x%.2x\n",
         eep_u8(img, offsetof(B, dacHiPwrMode_5G)),
         eep_u8(img, offsetof(B, openLoopPwrCntl)),
         eep_u8(img, offsetof(B, dacLpMode)));
  printf("| txGainType: 0x%.2x | rcChainMask: 0x%.2x |\n",
         eep_u8(img, offsetof(B, txGainType)),
         eep_u8(img, offsetof(B, rcChainMask)));
  printf("| desiredScaleCCK: 0x%.2x | pwr_table_offset: 0x%.2x | frac_n_5g: "
         "%.2x\n",
         eep_u8(img, offsetof(B, desiredScaleCCK)),
         eep_u8(img, offsetof(B, pwr_table_offset)),
         eep_u8(img, offsetof(B, frac_n_5g)));
  // Signed bytes widened to 32 bits: 0x80 and above print eight digits.
  const size_t gain = offsetof(DualImage, antennaGainMax);
  printf("| antennaGainMax[0]: 0x%.2x antennaGainMax[1]: 0x%.2x |\n",
         eep_hex8(img, gain, true), eep_hex8(img, gain + 1, true));
  printf(" | futureBase:");
  for (size_t i = 0; i < sizeof(B::futureBase); i++)
    printf(" %.2x", eep_u8(img, offsetof(B, futureBase) + i));
  printf("\n");
}
