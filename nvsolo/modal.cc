// The v4k modal header (V4kModalHeader), 2 GHz, one chain.
#include <stdio.h>

#include "eeprom_print.h"
#include "modal_print.h"
#include "nvsolo.h"
#include "v4k_layout.h"

namespace {

using M = V4kModalHeader;

constexpr ChainByteFields kChainBytes = chain_byte_fields<M>();

// A 4-bit field: the low or the high half of a byte of the header.
struct Nibble {
  size_t off;
  bool high;
};

const Nibble kOb[4] = {{offsetof(M, ob_0_1), false},
                       {offsetof(M, ob_0_1), true},
                       {offsetof(M, ob_2_3), false},
                       {offsetof(M, ob_2_3), true}};
const Nibble kDb1[5] = {{offsetof(M, db_1_0_1), false},
                        {offsetof(M, db_1_0_1), true},
                        {offsetof(M, db_1_2_3), false},
                        {offsetof(M, db_1_2_3), true},
                        {offsetof(M, db_1_4_antdiv_ctl2), false}};
const Nibble kDb2[5] = {{offsetof(M, db_2_0_1), false},
                        {offsetof(M, db_2_0_1), true},
                        {offsetof(M, db_2_2_3), false},
                        {offsetof(M, db_2_2_3), true},
                        {offsetof(M, db_2_4), false}};
const Nibble kAntdivCtl1 = {offsetof(M, antdiv_ctl1), true};
const Nibble kAntdivCtl2 = {offsetof(M, db_1_4_antdiv_ctl2), true};

unsigned nibble(const EepromImage *img, const Nibble &n) {
  size_t off = offsetof(V4kImage, modal) + n.off;
  return n.high ? eep_hi4(img, off) : eep_lo4(img, off);
}

// One drive-bias line of five 4-bit items, named <name>_0 to <name>_4.
void print_bias_group(const EepromImage *img, const char *name,
                      const Nibble (&g)[5]) {
  printf("| %s_0: 0x%.2x | %s_1: 0x%.2x | %s_2: 0x%.2x | %s_3: 0x%.2x "
         "%s_4: 0x%.2x|\n",
         name, nibble(img, g[0]), name, nibble(img, g[1]), name,
         nibble(img, g[2]), name, nibble(img, g[3]), name, nibble(img, g[4]));
}

}  // namespace

void eeprom_v4k_modal_print(const EepromImage *img) {
  const size_t m = offsetof(V4kImage, modal);

  print_modal_start<M>(img, m);
  // The whole 32-bit word, with at least four digits.
  printf("| antCtrlChain:        0:0x%.4x |\n",
         eep_u32le(img, m + offsetof(M, antCtrlChain[0])));
  print_chain_byte_lines(img, m, kChainBytes, 1);
  print_modal_timing<M>(img, m);
  printf("| pdGainOverlap: 0x%.2x xpaBiasLvl: 0x%.2x |\n",
         eep_u8(img, m + offsetof(M, pdGainOverlap)),
         eep_u8(img, m + offsetof(M, xpaBiasLvl)));
  printf("| txFrameToDataStart: 0x%.2x | txFrameToPaOn: 0x%.2x |\n",
         eep_u8(img, m + offsetof(M, txFrameToDataStart)),
         eep_u8(img, m + offsetof(M, txFrameToPaOn)));
  print_modal_ht40<M>(img, m);
  printf("| ob_0: 0x%.2x | ob_1: 0x%.2x | ob_2: 0x%.2x | ob_3: 0x%.2x |\n",
         nibble(img, kOb[0]), nibble(img, kOb[1]), nibble(img, kOb[2]),
         nibble(img, kOb[3]));
  print_bias_group(img, "db_1", kDb1);
  print_bias_group(img, "db_2", kDb2);
  printf("| antdiv_ctl1: 0x%.2x antdiv_ctl2: 0x%.2x |\n",
         nibble(img, kAntdivCtl1), nibble(img, kAntdivCtl2));
  printf("| Modal Version: %.2x |\n", eep_u8(img, m + offsetof(M, version)));
  printf("| tx_diversity: 0x%.2x |\n",
         eep_u8(img, m + offsetof(M, tx_diversity)));
  printf("| flc_pwr_thresh: 0x%.2x |\n",
         eep_u8(img, m + offsetof(M, flc_pwr_thresh)));
  printf("| bb_scale_smrt_antenna: 0x%.2x |\n",
         eep_u8(img, m + offsetof(M, bb_scale_smrt_antenna)));
  printf("| futureModal: 0x%.2x |\n", eep_u8(img, m + offsetof(M, futureModal)));
  print_spurs(img, m + offsetof(M, spur));
}
