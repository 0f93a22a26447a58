// The dual-band base header (DualBaseHeader at byte 0), with antennaGainMax,
// which lies after the edge table, and the customer data after it.
#include "eeprom_print.h"
#include "dual_layout.h"
#include "nvdual.h"

void eeprom_dual_base_print(const EepromImage *img, size_t rec) {
  using R = DualBaseHeader;
  static_assert(offsetof(DualImage, base) == 0 && offsetof(R, common) == 0,
                "the header and its shared start at byte 0");
  uint8_t bytes[sizeof(R)];
  eep_read_bytes(img, rec, bytes, sizeof bytes);
  print_base_version(img);
  field_line("| CapFlags: 0x%.2x\n"
          "| eepMisc: 0x%.2x | RegDomain: 0x%.4x 0x%.4x | \n",
          "CapFlags eepMisc RegDomain*2", B_U8(common.CapFlags),
          B_U8(common.eepMisc), F_U16_AT(common.RegDomain, 0),
          F_U16_AT(common.RegDomain, 1));
  print_base_mac_line(img, bytes);
  // The lines from DeviceCap to antennaGainMax, one format. pwr_table_offset
  // is signed, printed as its byte ("%.2hhx" of the signed value): 0xfb in
  // the text, -5 in the JSON. antennaGainMax's signed bytes are widened to
  // 32 bits: 0x80 and above print eight digits.
  const size_t gain = offsetof(DualImage, antennaGainMax);
  field_line("| DeviceCap: 0x%.4x | binBuildNumber: %.8x | deviceType: 0x%.2x |\n"
          "| pwdclkind: 0x%.2x | fastClk5g: 0x%.2x | divChain: 0x%.2x | "
          "rxGainType: 0x%.2x |\n"
          "| dacHiPwrMode_5G: 0x%.2x | openLoopPwrCntl: 0x%.2x | dacLpMode: "
          "0x%.2x\n"
          "| txGainType: 0x%.2x | rcChainMask: 0x%.2x |\n"
          "| desiredScaleCCK: 0x%.2x | pwr_table_offset: 0x%.2hhx | frac_n_5g: "
          "%.2x\n"
          "| antennaGainMax[0]: 0x%.2x antennaGainMax[1]: 0x%.2x |\n",
          "DeviceCap binBuildNumber deviceType "
          "pwdclkind fastClk5g divChain rxGainType "
          "dacHiPwrMode_5G openLoopPwrCntl dacLpMode "
          "txGainType rcChainMask "
          "desiredScaleCCK -pwr_table_offset frac_n_5g "
          "~antennaGainMax*2",
          F_U16(common.DeviceCap), F_U32(common.binBuildNumber),
          B_U8(common.deviceType), B_U8(pwdclkind), B_U8(fastClk5g),
          B_U8(divChain), B_U8(rxGainType), B_U8(dacHiPwrMode_5G),
          B_U8(openLoopPwrCntl), B_U8(dacLpMode), B_U8(txGainType),
          B_U8(rcChainMask), B_U8(desiredScaleCCK), (int8_t)B_S8(pwr_table_offset),
          B_U8(frac_n_5g), eep_hex8(img, gain, true),
          eep_hex8(img, gain + 1, true));
  field_open(" | futureBase:", "futureBase", '[');
  for (size_t i = 0; i < sizeof(R::futureBase); i++)
    field_line(" %.2x", "*1", B_U8_AT(futureBase, i));
  field_close("\n");
}

void eeprom_dual_custdata_print(const EepromImage *img, size_t rec) {
  print_custdata(img, rec, (int)sizeof(DualImage::Custdata));
}
