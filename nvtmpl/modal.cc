// The template modal record: ten lines, printed in an order that is not the
// storage order.
#include <stdio.h>

#include "layout.h"
#include "nvtmpl.h"

namespace {

using M = TemplateModalHeader;

enum {
  CHAINS = sizeof(M::Atten1),
  SPURS = sizeof(M::SpurChans),
};

}  // namespace

void eeprom_template_modal_print(const EepromImage *img, size_t m) {
  printf("| AntCtrl: 0x%08x AntCtrl2: 0x%08x |\n",
         eep_u32le(img, m + offsetof(M, AntCtrl)),
         eep_u32le(img, m + offsetof(M, AntCtrl2)));
  for (int i = 0; i < CHAINS; i++)
    printf("| Ch %d: AntCtrl: 0x%08x Atten1: %d, atten1_margin: %d, "
           "NfThresh: %d |\n",
           i, eep_u16le(img, m + TMPL_ELEM(M, AntCtrlChain, i)),
           eep_u8(img, m + TMPL_ELEM(M, Atten1, i)),
           eep_u8(img, m + TMPL_ELEM(M, atten1_margin, i)),
           eep_s8(img, m + TMPL_ELEM(M, NfThresh, i)));
  printf("| Spur: ");
  for (int i = 0; i < SPURS; i++)
    printf("(%d: %d) ", i, eep_u8(img, m + TMPL_ELEM(M, SpurChans, i)));
  printf("|\n");
  // "XpaBiasLvl" has no colon: the line is frozen as it is.
  printf("| TempSlope: %d, VoltSlope: %d, QuickDrop: %d, XpaBiasLvl %d |\n",
         eep_s8(img, m + offsetof(M, TempSlope)),
         eep_s8(img, m + offsetof(M, VoltSlope)),
         eep_s8(img, m + offsetof(M, QuickDrop)),
         eep_u8(img, m + offsetof(M, XpaBiasLvl)));
  printf("| txFrameToDataStart: %d, TxFrameToPaOn: %d, TxEndToXpaOff: %d, "
         "TxEndToRxOn: %d, TxFrameToXpaOn: %d |\n",
         eep_u8(img, m + offsetof(M, txFrameToDataStart)),
         eep_u8(img, m + offsetof(M, TxFrameToPaOn)),
         eep_u8(img, m + offsetof(M, TxEndToXpaOff)),
         eep_u8(img, m + offsetof(M, TxEndToRxOn)),
         eep_u8(img, m + offsetof(M, TxFrameToXpaOn)));
  printf("| txClip: %d, AntGain: %d, SwitchSettling: %d, adcDesiredSize: %d |\n",
         eep_u8(img, m + offsetof(M, txClip)),
         eep_s8(img, m + offsetof(M, AntGain)),
         eep_u8(img, m + offsetof(M, SwitchSettling)),
         eep_s8(img, m + offsetof(M, adcDesiredSize)));
  printf("| Thresh62: %d, PaprdMaskHt20: 0x%08x, PaPrdMaskHt40: 0x%08x |\n",
         eep_u8(img, m + offsetof(M, Thresh62)),
         eep_u32le(img, m + offsetof(M, PaprdMaskHt20)),
         eep_u32le(img, m + offsetof(M, PaPrdMaskHt40)));
  // This line has no closing bar, and SwitchComSpdt and TxGainCap have no
  // "0x": frozen as they are.
  printf("| SwitchComSpdt: %02x, XlnaBiasStrength: %d, RfGainCap: %d, "
         "TxGainCap: %x\n",
         eep_u16le(img, m + offsetof(M, SwitchComSpdt)),
         eep_u8(img, m + offsetof(M, XlnaBiasStrength)),
         eep_u8(img, m + offsetof(M, RfGainCap)),
         eep_u8(img, m + offsetof(M, TxGainCap)));
}
