// The template header: six lines, one format each.
#include "eeprom_field.h"
#include "field_writer.h"
#include "tmpl_layout.h"
#include "nvtmpl.h"

void eeprom_template_base_print(const EepromImage *img, size_t rec) {
  using R = TemplateBaseHeader;
  // "@MAC" takes the six MAC arguments as one JSON string "xx:xx:xx:xx:xx:xx", while the text
  // shows them as six bytes.
  field_line("| Version: %d, Template: %d, MAC: %02x:%02x:%02x:%02x:%02x:%02x |\n",
          "Version Template @MAC", F_U8(Version), F_U8(Template), F_U8_AT(MAC, 0),
          F_U8_AT(MAC, 1), F_U8_AT(MAC, 2), F_U8_AT(MAC, 3), F_U8_AT(MAC, 4),
          F_U8_AT(MAC, 5));
  // "RegDomain*2" turns the two 16-bit words into a two-item JSON array.
  field_line("| RegDomain: 0x%02x 0x%02x TxRxMask: 0x%02x OpFlags: 0x%02x "
          "OpMisc: 0x%02x |\n",
          "RegDomain*2 TxRxMask OpFlags OpMisc", F_U16_AT(RegDomain, 0),
          F_U16_AT(RegDomain, 1), F_U8(TxRxMask), F_U8(OpFlags), F_U8(OpMisc));
  field_line("| RfSilent: 0x%02x BtOptions: 0x%02x DeviceCap: 0x%02x "
          "DeviceType: 0x%02x |\n",
          "RfSilent BtOptions DeviceCap DeviceType", F_U8(RfSilent),
          F_U8(BtOptions), F_U8(DeviceCap), F_U8(DeviceType));
  // A key's leading '-' writes its value as signed JSON, so a negative pwrTableOffset stays
  // negative; "TuningCaps*2" makes an array of the two bytes.
  field_line("| pwrTableOffset: %d dB, TuningCaps=0x%02x 0x%02x feature_enable: "
          "0x%02x MiscConfig: 0x%02x |\n",
          "-pwrTableOffset TuningCaps*2 feature_enable MiscConfig",
          F_S8(pwrTableOffset), F_U8_AT(TuningCaps, 0), F_U8_AT(TuningCaps, 1),
          F_U8(feature_enable), F_U8(MiscConfig));
  field_line("| EepromWriteGpio: %d, WlanDisableGpio: %d, WlanLedGpio: %d "
          "RxBandSelectGpio: %d |\n",
          "EepromWriteGpio WlanDisableGpio WlanLedGpio RxBandSelectGpio",
          F_U8(EepromWriteGpio), F_U8(WlanDisableGpio), F_U8(WlanLedGpio),
          F_U8(RxBandSelectGpio));
  // SwReg is read as a signed 32-bit value and cast to int for %d; its '-' key keeps it signed in
  // JSON.
  field_line("| TxRxGain: %d, SwReg: %d |\n", "TxRxGain -SwReg", F_U8(TxRxGain),
          (int)F_S32(SwReg));
}
