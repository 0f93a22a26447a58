// The template header: six lines, one format each.
#include <stdio.h>

#include "layout.h"
#include "nvtmpl.h"

namespace {

using H = TemplateBaseHeader;

}  // namespace

void eeprom_template_base_print(const EepromImage *img) {
  printf("| Version: %d, Template: %d, MAC: %02x:%02x:%02x:%02x:%02x:%02x |\n",
         eep_u8(img, offsetof(H, Version)), eep_u8(img, offsetof(H, Template)),
         eep_u8(img, TMPL_ELEM(H, MAC, 0)), eep_u8(img, TMPL_ELEM(H, MAC, 1)),
         eep_u8(img, TMPL_ELEM(H, MAC, 2)), eep_u8(img, TMPL_ELEM(H, MAC, 3)),
         eep_u8(img, TMPL_ELEM(H, MAC, 4)), eep_u8(img, TMPL_ELEM(H, MAC, 5)));
  printf("| RegDomain: 0x%02x 0x%02x TxRxMask: 0x%02x OpFlags: 0x%02x "
         "OpMisc: 0x%02x |\n",
         eep_u16le(img, TMPL_ELEM(H, RegDomain, 0)),
         eep_u16le(img, TMPL_ELEM(H, RegDomain, 1)),
         eep_u8(img, offsetof(H, TxRxMask)), eep_u8(img, offsetof(H, OpFlags)),
         eep_u8(img, offsetof(H, OpMisc)));
  printf("| RfSilent: 0x%02x BtOptions: 0x%02x DeviceCap: 0x%02x "
         "DeviceType: 0x%02x |\n",
         eep_u8(img, offsetof(H, RfSilent)), eep_u8(img, offsetof(H, BtOptions)),
         eep_u8(img, offsetof(H, DeviceCap)), eep_u8(img, offsetof(H, DeviceType)));
  printf("| pwrTableOffset: %d dB, TuningCaps=0x%02x 0x%02x feature_enable: "
         "0x%02x MiscConfig: 0x%02x |\n",
         eep_s8(img, offsetof(H, pwrTableOffset)),
         eep_u8(img, TMPL_ELEM(H, TuningCaps, 0)),
         eep_u8(img, TMPL_ELEM(H, TuningCaps, 1)),
         eep_u8(img, offsetof(H, feature_enable)), eep_u8(img, offsetof(H, MiscConfig)));
  printf("| EepromWriteGpio: %d, WlanDisableGpio: %d, WlanLedGpio: %d "
         "RxBandSelectGpio: %d |\n",
         eep_u8(img, offsetof(H, EepromWriteGpio)),
         eep_u8(img, offsetof(H, WlanDisableGpio)), eep_u8(img, offsetof(H, WlanLedGpio)),
         eep_u8(img, offsetof(H, RxBandSelectGpio)));
  printf("| TxRxGain: %d, SwReg: %d |\n", eep_u8(img, offsetof(H, TxRxGain)),
         (int)eep_s32le(img, offsetof(H, SwReg)));
}
