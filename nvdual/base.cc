// The dual-band base header (DualBaseHeader at byte 0), with antennaGainMax,
// which lies after the edge table, and the customer data after it.
#include "eeprom_print.h"
#include "dual_layout.h"
#include "nvdual.h"

void eeprom_dual_base_print(const EepromImage *img, size_t rec) {
  using R = DualBaseHeader;
  static_assert(offsetof(DualImage, base) == 0 && offsetof(R, common) == 0,
                "the header and its shared start at byte 0");
  print_base_version(img);
  field_line("| CapFlags: 0x%.2x\n", "CapFlags", F_U8(common.CapFlags));
  field_line("| eepMisc: 0x%.2x | RegDomain: 0x%.4x 0x%.4x | \n",
          "eepMisc RegDomain*2", F_U8(common.eepMisc),
          F_U16_AT(common.RegDomain, 0), F_U16_AT(common.RegDomain, 1));
  print_base_mac_line(img);
  field_line("| DeviceCap: 0x%.4x | binBuildNumber: %.8x | deviceType: 0x%.2x |\n",
          "DeviceCap binBuildNumber deviceType", F_U16(common.DeviceCap),
          F_U32(common.binBuildNumber), F_U8(common.deviceType));
  field_line("| pwdclkind: 0x%.2x | fastClk5g: 0x%.2x | divChain: 0x%.2x | "
          "rxGainType: 0x%.2x |\n",
          "pwdclkind fastClk5g divChain rxGainType", F_U8(pwdclkind),
          F_U8(fastClk5g), F_U8(divChain), F_U8(rxGainType));
  field_line("| dacHiPwrMode_5G: 0x%.2x | openLoopPwrCntl: 0x%.2x | dacLpMode: "
          "0x%.2x\n",
          "dacHiPwrMode_5G openLoopPwrCntl dacLpMode", F_U8(dacHiPwrMode_5G),
          F_U8(openLoopPwrCntl), F_U8(dacLpMode));
  field_line("| txGainType: 0x%.2x | rcChainMask: 0x%.2x |\n",
          "txGainType rcChainMask", F_U8(txGainType), F_U8(rcChainMask));
  field_line("| desiredScaleCCK: 0x%.2x | pwr_table_offset: 0x%.2x | frac_n_5g: "
          "%.2x\n",
          "desiredScaleCCK pwr_table_offset frac_n_5g", F_U8(desiredScaleCCK),
          F_U8(pwr_table_offset), F_U8(frac_n_5g));
  // Signed bytes widened to 32 bits: 0x80 and above print eight digits.
  const size_t gain = offsetof(DualImage, antennaGainMax);
  field_line("| antennaGainMax[0]: 0x%.2x antennaGainMax[1]: 0x%.2x |\n",
          "~antennaGainMax*2", eep_hex8(img, gain, true),
          eep_hex8(img, gain + 1, true));
  field_open(" | futureBase:", "futureBase", '[');
  for (size_t i = 0; i < sizeof(R::futureBase); i++)
    field_line(" %.2x", "*1", F_U8_AT(futureBase, i));
  field_close("\n");
}

void eeprom_dual_custdata_print(const EepromImage *img, size_t rec) {
  print_custdata(img, rec, (int)sizeof(DualImage::Custdata));
}
