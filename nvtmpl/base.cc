// The template header, 53 bytes at byte 0:
//
//    0 u8  Version           1 u8  Template          2 u8  MAC[6]
//    8 20 bytes not read
//   28 u16 RegDomain[2]     32 u8  TxRxMask         33 u8  OpFlags
//   34 u8  OpMisc           35 u8  RfSilent         36 u8  BtOptions
//   37 u8  DeviceCap        38 u8  DeviceType       39 s8  pwrTableOffset (dB)
//   40 u8  TuningCaps[2]    42 u8  feature_enable   43 u8  MiscConfig
//   44 u8  EepromWriteGpio  45 u8  WlanDisableGpio  46 u8  WlanLedGpio
//   47 u8  RxBandSelectGpio 48 u8  TxRxGain         49 s32 SwReg (odd offset)
#include <stdio.h>

#include "nvtmpl.h"

void eeprom_template_base_print(const EepromImage *img) {
  printf("| Version: %d, Template: %d, MAC: %02x:%02x:%02x:%02x:%02x:%02x |\n",
         eep_u8(img, 0), eep_u8(img, 1), eep_u8(img, 2), eep_u8(img, 3),
         eep_u8(img, 4), eep_u8(img, 5), eep_u8(img, 6), eep_u8(img, 7));
  printf("| RegDomain: 0x%02x 0x%02x TxRxMask: 0x%02x OpFlags: 0x%02x "
         "OpMisc: 0x%02x |\n",
         eep_u16le(img, 28), eep_u16le(img, 30), eep_u8(img, 32),
         eep_u8(img, 33), eep_u8(img, 34));
  printf("| RfSilent: 0x%02x BtOptions: 0x%02x DeviceCap: 0x%02x "
         "DeviceType: 0x%02x |\n",
         eep_u8(img, 35), eep_u8(img, 36), eep_u8(img, 37), eep_u8(img, 38));
  printf("| pwrTableOffset: %d dB, TuningCaps=0x%02x 0x%02x feature_enable: "
         "0x%02x MiscConfig: 0x%02x |\n",
         eep_s8(img, 39), eep_u8(img, 40), eep_u8(img, 41), eep_u8(img, 42),
         eep_u8(img, 43));
  printf("| EepromWriteGpio: %d, WlanDisableGpio: %d, WlanLedGpio: %d "
         "RxBandSelectGpio: %d |\n",
         eep_u8(img, 44), eep_u8(img, 45), eep_u8(img, 46), eep_u8(img, 47));
  printf("| TxRxGain: %d, SwReg: %d |\n", eep_u8(img, 48),
         (int)eep_s32le(img, 49));
}
