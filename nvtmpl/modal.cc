// The template modal record, one per band: the 2 GHz record at image byte 53
// (an odd offset), the 5 GHz record at 418. Packed without alignment; offsets
// within the record:
//
//    0 u32 AntCtrl (common)   4 u32 AntCtrl2           8 u16 chain AntCtrl[3]
//   14 u8  Atten1[3]         17 u8  atten1_margin[3]  20 s8  TempSlope
//   21 s8  VoltSlope         22 u8  spur channels[5]  27 s8  NfThresh[3]
//   30 11 bytes not read
//   41 s8  QuickDrop         42 u8  XpaBiasLvl        43 u8  txFrameToDataStart
//   44 u8  TxFrameToPaOn     45 u8  txClip            46 s8  AntGain
//   47 u8  SwitchSettling    48 s8  adcDesiredSize    49 u8  TxEndToXpaOff
//   50 u8  TxEndToRxOn       51 u8  TxFrameToXpaOn    52 u8  Thresh62
//   53 u32 PaprdMaskHt20     57 u32 PaPrdMaskHt40     61 u16 SwitchComSpdt
//   63 u8  XlnaBiasStrength  64 u8  RfGainCap         65 u8  TxGainCap
#include <stdio.h>

#include "nvtmpl.h"

namespace {

enum { CHAINS = 3, SPURS = 5 };

}  // namespace

void eeprom_template_modal_print(const EepromImage *img, size_t m) {
  printf("| AntCtrl: 0x%08x AntCtrl2: 0x%08x |\n", eep_u32le(img, m + 0),
         eep_u32le(img, m + 4));
  for (int i = 0; i < CHAINS; i++)
    printf("| Ch %d: AntCtrl: 0x%08x Atten1: %d, atten1_margin: %d, "
           "NfThresh: %d |\n",
           i, eep_u16le(img, m + 8 + 2 * (size_t)i), eep_u8(img, m + 14 + i),
           eep_u8(img, m + 17 + i), eep_s8(img, m + 27 + i));
  printf("| Spur: ");
  for (int i = 0; i < SPURS; i++)
    printf("(%d: %d) ", i, eep_u8(img, m + 22 + i));
  printf("|\n");
  printf("| TempSlope: %d, VoltSlope: %d, QuickDrop: %d, XpaBiasLvl %d |\n",
         eep_s8(img, m + 20), eep_s8(img, m + 21), eep_s8(img, m + 41),
         eep_u8(img, m + 42));
  printf("| txFrameToDataStart: %d, TxFrameToPaOn: %d, TxEndToXpaOff: %d, "
         "TxEndToRxOn: %d, TxFrameToXpaOn: %d |\n",
         eep_u8(img, m + 43), eep_u8(img, m + 44), eep_u8(img, m + 49),
         eep_u8(img, m + 50), eep_u8(img, m + 51));
  printf("| txClip: %d, AntGain: %d, SwitchSettling: %d, adcDesiredSize: %d |\n",
         eep_u8(img, m + 45), eep_s8(img, m + 46), eep_u8(img, m + 47),
         eep_s8(img, m + 48));
  printf("| Thresh62: %d, PaprdMaskHt20: 0x%08x, PaPrdMaskHt40: 0x%08x |\n",
         eep_u8(img, m + 52), eep_u32le(img, m + 53), eep_u32le(img, m + 57));
  // This line has no closing bar.
  printf("| SwitchComSpdt: %02x, XlnaBiasStrength: %d, RfGainCap: %d, "
         "TxGainCap: %x\n",
         eep_u16le(img, m + 61), eep_u8(img, m + 63), eep_u8(img, m + 64),
         eep_u8(img, m + 65));
}
