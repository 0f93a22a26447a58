// The template header: six lines, one format each.
#include "eeprom_field.h"
#include "field_writer.h"
#include "tmpl_layout.h"
#include "nvtmpl.h"

void eeprom_template_base_print(const EepromImage *img, size_t rec) {
  using R = TemplateBaseHeader;
  field_line("| Version: %d, Template: %d, MAC: %02x:%02x:%02x:%02x:%02x:%02x |\n",
          "Version Template @MAC", U8(Version), U8(Template), U8_AT(MAC, 0),
          U8_AT(MAC, 1), U8_AT(MAC, 2), U8_AT(MAC, 3), U8_AT(MAC, 4),
          U8_AT(MAC, 5));
  field_line("| RegDomain: 0x%02x 0x%02x TxRxMask: 0x%02x OpFlags: 0x%02x "
          "OpMisc: 0x%02x |\n",
          "RegDomain*2 TxRxMask OpFlags OpMisc", U16_AT(RegDomain, 0),
          U16_AT(RegDomain, 1), U8(TxRxMask), U8(OpFlags), U8(OpMisc));
  field_line("| RfSilent: 0x%02x BtOptions: 0x%02x DeviceCap: 0x%02x "
          "DeviceType: 0x%02x |\n",
          "RfSilent BtOptions DeviceCap DeviceType", U8(RfSilent),
          U8(BtOptions), U8(DeviceCap), U8(DeviceType));
  field_line("| pwrTableOffset: %d dB, TuningCaps=0x%02x 0x%02x feature_enable: "
          "0x%02x MiscConfig: 0x%02x |\n",
          "-pwrTableOffset TuningCaps*2 feature_enable MiscConfig",
          S8(pwrTableOffset), U8_AT(TuningCaps, 0), U8_AT(TuningCaps, 1),
          U8(feature_enable), U8(MiscConfig));
  field_line("| EepromWriteGpio: %d, WlanDisableGpio: %d, WlanLedGpio: %d "
          "RxBandSelectGpio: %d |\n",
          "EepromWriteGpio WlanDisableGpio WlanLedGpio RxBandSelectGpio",
          U8(EepromWriteGpio), U8(WlanDisableGpio), U8(WlanLedGpio),
          U8(RxBandSelectGpio));
  field_line("| TxRxGain: %d, SwReg: %d |\n", "TxRxGain -SwReg", U8(TxRxGain),
          (int)S32(SwReg));
}
