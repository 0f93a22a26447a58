// The template modal record: ten lines, printed in an order that is not the
// storage order.
#include "eeprom_field.h"
#include "eeprom_print.h"
#include "field_writer.h"
#include "tmpl_layout.h"
#include "nvtmpl.h"

namespace {

// The counts are taken from the record's array sizes, so the loops below follow the layout.
enum {
  CHAINS = sizeof(TemplateModalHeader::Atten1),
  SPURS = sizeof(TemplateModalHeader::SpurChans),
};

}  // namespace

void eeprom_template_modal_print(const EepromImage *img, size_t rec) {
  using R = TemplateModalHeader;
  field_line("| AntCtrl: 0x%08x AntCtrl2: 0x%08x |\n", "AntCtrl AntCtrl2",
          F_U32(AntCtrl), F_U32(AntCtrl2));
  // In JSON, "Ch" becomes an array holding one object per chain. In text, a null text makes these
  // opens and closes print nothing.
  field_open(nullptr, "Ch", '[');
  for (int i = 0; i < CHAINS; i++) {
    field_open(nullptr, nullptr, '{');
    // The '_' key consumes the index argument i without giving it a member, so each object holds
    // only the four named fields.
    field_line("| Ch %d: AntCtrl: 0x%08x Atten1: %d, atten1_margin: %d, "
            "NfThresh: %d |\n",
            "_ AntCtrl Atten1 atten1_margin -NfThresh", i,
            F_U16_AT(AntCtrlChain, i), F_U8_AT(Atten1, i), F_U8_AT(atten1_margin, i),
            F_S8_AT(NfThresh, i));
    field_close(nullptr);
  }
  field_close(nullptr);
  // Each "(%d: %d) " adds one item to the Spur array: '_' skips the index, and the unnamed "*1"
  // writes an item of the open array.
  field_open("| Spur: ", "Spur", '[');
  for (int i = 0; i < SPURS; i++)
    field_line("(%d: %d) ", "_ *1", i, F_U8_AT(SpurChans, i));
  field_close("|\n");
  // JSON only: SpurMHz lists each spur's channel byte as a frequency in the band that modal_band
  // finds for this record.
  if (field_json) {  // the spurs' frequencies: channel bytes, 0 for none
    const CalBand band = modal_band(&cal_template_layout, rec);
    char *p = field_put_open(field_line_start(), "SpurMHz", '[');
    for (int i = 0; i < SPURS; i++)
      p = put_channel_mhz(p, nullptr, F_U8_AT(SpurChans, i), band);
    field_line_end(field_put_close(p));
  }
  // "XpaBiasLvl" has no colon: the line is frozen as it is.
  field_line("| TempSlope: %d, VoltSlope: %d, QuickDrop: %d, XpaBiasLvl %d |\n",
          "-TempSlope -VoltSlope -QuickDrop XpaBiasLvl", F_S8(TempSlope),
          F_S8(VoltSlope), F_S8(QuickDrop), F_U8(XpaBiasLvl));
  field_line("| txFrameToDataStart: %d, TxFrameToPaOn: %d, TxEndToXpaOff: %d, "
          "TxEndToRxOn: %d, TxFrameToXpaOn: %d |\n",
          "txFrameToDataStart TxFrameToPaOn TxEndToXpaOff TxEndToRxOn "
          "TxFrameToXpaOn",
          F_U8(txFrameToDataStart), F_U8(TxFrameToPaOn), F_U8(TxEndToXpaOff),
          F_U8(TxEndToRxOn), F_U8(TxFrameToXpaOn));
  // AntGain and adcDesiredSize are read signed, and their '-' keys keep them signed in JSON.
  field_line("| txClip: %d, AntGain: %d, SwitchSettling: %d, adcDesiredSize: %d |\n",
          "txClip -AntGain SwitchSettling -adcDesiredSize", F_U8(txClip),
          F_S8(AntGain), F_U8(SwitchSettling), F_S8(adcDesiredSize));
  // The two masks are whole 32-bit words, always printed as eight hex digits.
  field_line("| Thresh62: %d, PaprdMaskHt20: 0x%08x, PaPrdMaskHt40: 0x%08x |\n",
          "Thresh62 PaprdMaskHt20 PaPrdMaskHt40", F_U8(Thresh62),
          F_U32(PaprdMaskHt20), F_U32(PaPrdMaskHt40));
  // This line has no closing bar, and SwitchComSpdt and TxGainCap have no
  // "0x": frozen as they are.
  field_line("| SwitchComSpdt: %02x, XlnaBiasStrength: %d, RfGainCap: %d, "
          "TxGainCap: %x\n",
          "SwitchComSpdt XlnaBiasStrength RfGainCap TxGainCap",
          F_U16(SwitchComSpdt), F_U8(XlnaBiasStrength), F_U8(RfGainCap),
          F_U8(TxGainCap));
}
