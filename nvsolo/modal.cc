// The v4k modal header (V4kModalHeader), 2 GHz, one chain.
#include <stdio.h>

#include "eeprom_print.h"
#include "v4k_layout.h"
#include "modal_print.h"
#include "nvsolo.h"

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

// The nibble n of the header whose first byte is image byte rec.
unsigned nibble(const EepromImage *img, size_t rec, const Nibble &n) {
  size_t off = rec + n.off;
  return n.high ? eep_hi4(img, off) : eep_lo4(img, off);
}

// One drive-bias line of five 4-bit items, named <name>_0 to <name>_4: the
// text's keys, built from the group's name ("db_1_0 db_1_1 ...").
void print_bias_group(const EepromImage *img, size_t rec, const char *name,
                      const Nibble (&g)[5]) {
  char keys[5 * 16];
  snprintf(keys, sizeof keys, "$ %s_0 $ %s_1 $ %s_2 $ %s_3 $ %s_4", name, name,
           name, name, name);
  field_line("| %s_0: 0x%.2x | %s_1: 0x%.2x | %s_2: 0x%.2x | %s_3: 0x%.2x "
          "%s_4: 0x%.2x|\n",
          keys, name, nibble(img, rec, g[0]), name, nibble(img, rec, g[1]),
          name, nibble(img, rec, g[2]), name, nibble(img, rec, g[3]), name,
          nibble(img, rec, g[4]));
}

}  // namespace

void eeprom_v4k_modal_print(const EepromImage *img, size_t rec) {
  using R = M;
  uint8_t bytes[sizeof(R)];
  eep_read_bytes(img, rec, bytes, sizeof bytes);

  print_modal_start<R>(img, rec, bytes);
  // The whole 32-bit word, with at least four digits.
  field_line("| antCtrlChain:        0:0x%.4x |\n", "antCtrlChain*1",
          F_U32_AT(antCtrlChain, 0));
  print_chain_byte_lines(img, rec, kChainBytes, 1);
  print_modal_timing<R>(bytes);
  field_line("| pdGainOverlap: 0x%.2x xpaBiasLvl: 0x%.2x |\n",
          "pdGainOverlap xpaBiasLvl", B_U8(pdGainOverlap), B_U8(xpaBiasLvl));
  field_line("| txFrameToDataStart: 0x%.2x | txFrameToPaOn: 0x%.2x |\n",
          "txFrameToDataStart txFrameToPaOn", B_U8(txFrameToDataStart),
          B_U8(txFrameToPaOn));
  print_modal_ht40<R>(bytes);
  field_line("| ob_0: 0x%.2x | ob_1: 0x%.2x | ob_2: 0x%.2x | ob_3: 0x%.2x |\n",
          "ob_0 ob_1 ob_2 ob_3", nibble(img, rec, kOb[0]),
          nibble(img, rec, kOb[1]), nibble(img, rec, kOb[2]),
          nibble(img, rec, kOb[3]));
  print_bias_group(img, rec, "db_1", kDb1);
  print_bias_group(img, rec, "db_2", kDb2);
  field_line("| antdiv_ctl1: 0x%.2x antdiv_ctl2: 0x%.2x |\n",
          "antdiv_ctl1 antdiv_ctl2", nibble(img, rec, kAntdivCtl1),
          nibble(img, rec, kAntdivCtl2));
  // The member is named by the label, "Modal Version".
  field_num("| Modal Version: ", "Modal Version", B_U8(version), FIELD_HEX2,
            " |\n");
  field_line("| tx_diversity: 0x%.2x |\n", "tx_diversity", B_U8(tx_diversity));
  field_line("| flc_pwr_thresh: 0x%.2x |\n", "flc_pwr_thresh", B_U8(flc_pwr_thresh));
  field_line("| bb_scale_smrt_antenna: 0x%.2x |\n", "bb_scale_smrt_antenna",
          B_U8(bb_scale_smrt_antenna));
  field_line("| futureModal: 0x%.2x |\n", "futureModal*1", B_U8(futureModal));
  print_spurs(img, FIELD_OFF(spur), modal_band(&cal_v4k_layout, rec));
}
