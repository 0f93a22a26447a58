// The dual-band modal headers (DualModalHeader), one per band.
#include <stdio.h>

#include "dual_layout.h"
#include "eeprom_print.h"
#include "modal_print.h"
#include "nvdual.h"

namespace {

using M = DualModalHeader;

constexpr ChainByteFields kChainBytes = chain_byte_fields<M>();

}  // namespace

void eeprom_dual_modal_print(const EepromImage *img, int band) {
  const size_t m = dual_modal_off(band);

  print_modal_start<M>(img, m);
  printf("| antCtrlChain:        0:0x%.8x 1:0x%.8x 2:0x%.8x |\n",
         eep_u32le(img, m + offsetof(M, antCtrlChain[0])),
         eep_u32le(img, m + offsetof(M, antCtrlChain[1])),
         eep_u32le(img, m + offsetof(M, antCtrlChain[2])));
  print_chain_byte_lines(img, m, kChainBytes, DUAL_CHAINS);
  print_modal_timing<M>(img, m);
  printf("| xpaBiasLvlFreq: 0:0x%.4x 1:0x%.4x 2:0x%.4x |\n",
         eep_u16le(img, m + offsetof(M, xpaBiasLvlFreq[0])),
         eep_u16le(img, m + offsetof(M, xpaBiasLvlFreq[1])),
         eep_u16le(img, m + offsetof(M, xpaBiasLvlFreq[2])));
  printf("| pdGainOverlap: 0x%.2x | ob: 0x%.2x | db: 0x%.2x | xpaBiasLvl: "
         "0x%.2x |\n",
         eep_u8(img, m + offsetof(M, pdGainOverlap)),
         eep_u8(img, m + offsetof(M, ob)), eep_u8(img, m + offsetof(M, db)),
         eep_u8(img, m + offsetof(M, xpaBiasLvl)));
  printf("| pwrDecreaseFor2Chain: 0x%.2x | pwrDecreaseFor3Chain: 0x%.2x | "
         "txFrameToDataStart: 0x%.2x | txFrameToPaOn: 0x%.2x |\n",
         eep_u8(img, m + offsetof(M, pwrDecreaseFor2Chain)),
         eep_u8(img, m + offsetof(M, pwrDecreaseFor3Chain)),
         eep_u8(img, m + offsetof(M, txFrameToDataStart)),
         eep_u8(img, m + offsetof(M, txFrameToPaOn)));
  print_modal_ht40<M>(img, m);
  printf("| ob_ch1: 0x%.2x | db_ch1: 0x%.2x |\n"
         "| flagBits: 0x%.2x | miscBits: 0x%.2x |\n",
         eep_u8(img, m + offsetof(M, ob_ch1)), eep_u8(img, m + offsetof(M, db_ch1)),
         eep_u8(img, m + offsetof(M, flagBits)),
         eep_u8(img, m + offsetof(M, miscBits)));
  const size_t fm = m + offsetof(M, futureModal);
  static_assert(sizeof(M::futureModal) == 6, "six futureModal items");
  printf("| futureModal: 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x |\n",
         eep_u8(img, fm), eep_u8(img, fm + 1), eep_u8(img, fm + 2),
         eep_u8(img, fm + 3), eep_u8(img, fm + 4), eep_u8(img, fm + 5));
  print_spurs(img, m + offsetof(M, spur));
}
