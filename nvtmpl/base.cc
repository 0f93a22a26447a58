// The template header: six lines, one format each.
#include <stdio.h>

#include "layout.h"
#include "nvtmpl.h"

namespace {

using H = TemplateBaseHeader;

}  // namespace

// A field of the header at image byte 0, by name, read by width and sign;
// element i of an array field.
#define U8(f) eep_u8(img, offsetof(H, f))
#define S8(f) eep_s8(img, offsetof(H, f))
#define S32(f) eep_s32le(img, offsetof(H, f))
#define U8_AT(f, i) eep_u8(img, TMPL_ELEM(H, f, i))
#define U16_AT(f, i) eep_u16le(img, TMPL_ELEM(H, f, i))

void eeprom_template_base_print(const EepromImage *img) {
  printf("| Version: %d, Template: %d, MAC: %02x:%02x:%02x:%02x:%02x:%02x |\n",
         U8(Version), U8(Template), U8_AT(MAC, 0), U8_AT(MAC, 1),
         U8_AT(MAC, 2), U8_AT(MAC, 3), U8_AT(MAC, 4), U8_AT(MAC, 5));
  printf("| RegDomain: 0x%02x 0x%02x TxRxMask: 0x%02x OpFlags: 0x%02x "
         "OpMisc: 0x%02x |\n",
         U16_AT(RegDomain, 0), U16_AT(RegDomain, 1), U8(TxRxMask),
         U8(OpFlags), U8(OpMisc));
  printf("| RfSilent: 0x%02x BtOptions: 0x%02x DeviceCap: 0x%02x "
         "DeviceType: 0x%02x |\n",
         U8(RfSilent), U8(BtOptions), U8(DeviceCap), U8(DeviceType));
  printf("| pwrTableOffset: %d dB, TuningCaps=0x%02x 0x%02x feature_enable: "
         "0x%02x MiscConfig: 0x%02x |\n",
         S8(pwrTableOffset), U8_AT(TuningCaps, 0), U8_AT(TuningCaps, 1),
         U8(feature_enable), U8(MiscConfig));
  printf("| EepromWriteGpio: %d, WlanDisableGpio: %d, WlanLedGpio: %d "
         "RxBandSelectGpio: %d |\n",
         U8(EepromWriteGpio), U8(WlanDisableGpio), U8(WlanLedGpio),
         U8(RxBandSelectGpio));
  printf("| TxRxGain: %d, SwReg: %d |\n", U8(TxRxGain), (int)S32(SwReg));
}
