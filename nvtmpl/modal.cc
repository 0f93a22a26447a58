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

// A field of the record at image byte m, by name, read by width and sign;
// element i of an array field.
#define U8(f) eep_u8(img, m + offsetof(M, f))
#define S8(f) eep_s8(img, m + offsetof(M, f))
#define U16(f) eep_u16le(img, m + offsetof(M, f))
#define U32(f) eep_u32le(img, m + offsetof(M, f))
#define U8_AT(f, i) eep_u8(img, m + TMPL_ELEM(M, f, i))
#define S8_AT(f, i) eep_s8(img, m + TMPL_ELEM(M, f, i))
#define U16_AT(f, i) eep_u16le(img, m + TMPL_ELEM(M, f, i))

void eeprom_template_modal_print(const EepromImage *img, size_t m) {
  printf("| AntCtrl: 0x%08x AntCtrl2: 0x%08x |\n", U32(AntCtrl), U32(AntCtrl2));
  for (int i = 0; i < CHAINS; i++)
    printf("| Ch %d: AntCtrl: 0x%08x Atten1: %d, atten1_margin: %d, "
           "NfThresh: %d |\n",
           i, U16_AT(AntCtrlChain, i), U8_AT(Atten1, i),
           U8_AT(atten1_margin, i), S8_AT(NfThresh, i));
  printf("| Spur: ");
  for (int i = 0; i < SPURS; i++)
    printf("(%d: %d) ", i, U8_AT(SpurChans, i));
  printf("|\n");
  // "XpaBiasLvl" has no colon: the line is frozen as it is.
  printf("| TempSlope: %d, VoltSlope: %d, QuickDrop: %d, XpaBiasLvl %d |\n",
         S8(TempSlope), S8(VoltSlope), S8(QuickDrop), U8(XpaBiasLvl));
  printf("| txFrameToDataStart: %d, TxFrameToPaOn: %d, TxEndToXpaOff: %d, "
         "TxEndToRxOn: %d, TxFrameToXpaOn: %d |\n",
         U8(txFrameToDataStart), U8(TxFrameToPaOn), U8(TxEndToXpaOff),
         U8(TxEndToRxOn), U8(TxFrameToXpaOn));
  printf("| txClip: %d, AntGain: %d, SwitchSettling: %d, adcDesiredSize: %d |\n",
         U8(txClip), S8(AntGain), U8(SwitchSettling), S8(adcDesiredSize));
  printf("| Thresh62: %d, PaprdMaskHt20: 0x%08x, PaPrdMaskHt40: 0x%08x |\n",
         U8(Thresh62), U32(PaprdMaskHt20), U32(PaPrdMaskHt40));
  // This line has no closing bar, and SwitchComSpdt and TxGainCap have no
  // "0x": frozen as they are.
  printf("| SwitchComSpdt: %02x, XlnaBiasStrength: %d, RfGainCap: %d, "
         "TxGainCap: %x\n",
         U16(SwitchComSpdt), U8(XlnaBiasStrength), U8(RfGainCap),
         U8(TxGainCap));
}
