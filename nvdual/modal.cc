// The dual-band modal headers (DualModalHeader), one per band.
#include "eeprom_print.h"
#include "dual_layout.h"
#include "modal_print.h"
#include "nvdual.h"

namespace {

// Worked out at compile time from DualModalHeader's layout, and shared by every call of
// eeprom_dual_modal_print.
constexpr ChainByteFields kChainBytes = chain_byte_fields<DualModalHeader>();

}  // namespace

// Called once per band: print.cc passes the byte where each header starts, 2 GHz first.
void eeprom_dual_modal_print(const EepromImage *img, size_t rec) {
  using R = DualModalHeader;
  // A copy of the header's bytes from rec, which the template printers below read from.
  uint8_t bytes[sizeof(R)];
  eep_read_bytes(img, rec, bytes, sizeof bytes);

  print_modal_start<R>(img, rec, bytes);
  field_line("| antCtrlChain:        0:0x%.8x 1:0x%.8x 2:0x%.8x |\n",
          "antCtrlChain*3", F_U32_AT(antCtrlChain, 0), F_U32_AT(antCtrlChain, 1),
          F_U32_AT(antCtrlChain, 2));
  // Prints one line per per-chain byte field found in kChainBytes, for DUAL_CHAINS chains each.
  print_chain_byte_lines(img, rec, kChainBytes, DUAL_CHAINS);
  print_modal_timing<R>(bytes);
  field_line("| xpaBiasLvlFreq: 0:0x%.4x 1:0x%.4x 2:0x%.4x |\n"
          "| pdGainOverlap: 0x%.2x | ob: 0x%.2x | db: 0x%.2x | xpaBiasLvl: "
          "0x%.2x |\n"
          "| pwrDecreaseFor2Chain: 0x%.2x | pwrDecreaseFor3Chain: 0x%.2x | "
          "txFrameToDataStart: 0x%.2x | txFrameToPaOn: 0x%.2x |\n",
          "xpaBiasLvlFreq*3 pdGainOverlap ob db xpaBiasLvl "
          "pwrDecreaseFor2Chain pwrDecreaseFor3Chain txFrameToDataStart "
          "txFrameToPaOn",
          F_U16_AT(xpaBiasLvlFreq, 0), F_U16_AT(xpaBiasLvlFreq, 1),
          F_U16_AT(xpaBiasLvlFreq, 2), B_U8(pdGainOverlap), B_U8(ob), B_U8(db),
          B_U8(xpaBiasLvl), B_U8(pwrDecreaseFor2Chain),
          B_U8(pwrDecreaseFor3Chain), B_U8(txFrameToDataStart),
          B_U8(txFrameToPaOn));
  print_modal_ht40<R>(bytes);
  // Keeps the six %.2x items of the format in step with the array: changing its size stops the
  // build.
  static_assert(sizeof(R::futureModal) == 6, "six futureModal items");
  field_line("| ob_ch1: 0x%.2x | db_ch1: 0x%.2x |\n"
          "| flagBits: 0x%.2x | miscBits: 0x%.2x |\n"
          "| futureModal: 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x |\n",
          "ob_ch1 db_ch1 flagBits miscBits futureModal*6", B_U8(ob_ch1),
          B_U8(db_ch1), B_U8(flagBits), B_U8(miscBits), B_U8_AT(futureModal, 0),
          B_U8_AT(futureModal, 1), B_U8_AT(futureModal, 2),
          B_U8_AT(futureModal, 3), B_U8_AT(futureModal, 4),
          B_U8_AT(futureModal, 5));
  // The band for the spur table is found from rec, the same offset that chose this header.
  print_spurs(img, FIELD_OFF(spur), modal_band(&cal_dual_layout, rec));
}
