// The v4k modal header, 68 bytes at byte 52 (2 GHz, one chain). Offsets
// within the record; "lo"/"hi" are the 4-bit halves of a byte (bits 0-3 and
// bits 4-7):
//
//    0 u32 antCtrlChain[1]     4 u32 antCtrlCommon      8 s8 antennaGainCh[1]
//    9 u8  switchSettling     10 u8  txRxAttenCh[1]    11 u8 rxTxMarginCh[1]
//   12 u8  adcDesiredSize     13 s8  pgaDesiredSize (half-dB steps)
//   14 u8  xlnaGainCh[1]      15 u8  txEndToXpaOff     16 u8 txEndToRxOn
//   17 u8  txFrameToXpaOn     18 u8  thres62           19 u8 noiseFloorThresCh[1]
//   20 u8  xpdGain            21 u8  xpd               22 s8 iqCalICh[1]
//   23 s8  iqCalQCh[1]        24 u8  pdGainOverlap
//   25 lo ob_0, hi ob_1       26 lo db_1_0, hi db_1_1  27 u8 xpaBiasLvl
//   28 u8  txFrameToDataStart 29 u8  txFrameToPaOn     30 u8 ht40PowerIncForPdadc
//   31 u8  bswAtten[1]        32 u8  bswMargin[1]      33 u8 swSettleHt40
//   34 u8  xatten2Db[1]       35 u8  xatten2Margin[1]
//   36 lo db_2_0, hi db_2_1   37 u8  version
//   38 lo ob_2, hi ob_3       39 lo (not read), hi antdiv_ctl1
//   40 lo db_1_2, hi db_1_3   41 lo db_1_4, hi antdiv_ctl2
//   42 lo db_2_2, hi db_2_3   43 lo db_2_4, hi (not read)
//   44 u8  tx_diversity       45 u8  flc_pwr_thresh    46 u8 bb_scale_smrt_antenna
//   47 u8  futureModal
//   48 spur[5] of 4 bytes: u16 spurChan, u8 spurRangeLow, u8 spurRangeHigh
//
// db_2_* is the second output-bias/drive-bias group, laid out like db_1_*.
#include <stdio.h>

#include "eeprom_print.h"
#include "nvsolo.h"

namespace {

// The chain-0 lines of one byte each, in print order.
const ChainByteField kChainBytes[] = {
    {"antennaGainCh:", 8, true},       {"txRxAttenCh:", 10, false},
    {"rxTxMarginCh:", 11, false},      {"noiseFloorThresCh:", 19, false},
    {"xlnaGainCh:", 14, false},        {"iqCalICh:", 22, true},
    {"iqCalQCh:", 23, true},           {"bswAtten:", 31, false},
    {"bswMargin:", 32, false},         {"xatten2Db:", 34, false},
    {"xatten2Margin:", 35, false},
};

// A 4-bit field: the low or the high half of the byte at off.
struct Nibble {
  unsigned char off;
  bool high;
};

const Nibble kOb[4] = {{25, false}, {25, true}, {38, false}, {38, true}};
const Nibble kDb1[5] = {{26, false}, {26, true}, {40, false}, {40, true},
                        {41, false}};
const Nibble kDb2[5] = {{36, false}, {36, true}, {42, false}, {42, true},
                        {43, false}};
const Nibble kAntdivCtl1 = {39, true};
const Nibble kAntdivCtl2 = {41, true};

unsigned nibble(const EepromImage *img, const Nibble &n) {
  size_t off = V4K_MODAL + (size_t)n.off;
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
  const size_t m = V4K_MODAL;

  printf("| antCtrlCommon: 0x%.8x |\n", eep_u32le(img, m + 4));
  printf("| switchSettling: 0x%.2x |\n", eep_u8(img, m + 9));
  printf("| adcDesiredSize: %d |\n| pgaDesiredSize: %.2f dBm |\n",
         eep_u8(img, m + 12), eep_s8(img, m + 13) * 0.5);
  printf("| antCtrlChain:        0:0x%.4x |\n", eep_u32le(img, m + 0));
  for (const ChainByteField &f : kChainBytes)
    printf("| %-21s0:0x%.2x |\n", f.label,
           eep_hex8(img, m + f.off, f.is_signed));
  printf("| txEndToXpaOff: 0x%.2x | txEndToRxOn: 0x%.2x | txFrameToXpaOn: "
         "0x%.2x |\n",
         eep_u8(img, m + 15), eep_u8(img, m + 16), eep_u8(img, m + 17));
  printf("| thres62: 0x%.2x\n", eep_u8(img, m + 18));
  printf("| xpdGain: 0x%.2x | xpd: 0x%.2x |\n", eep_u8(img, m + 20),
         eep_u8(img, m + 21));
  printf("| pdGainOverlap: 0x%.2x xpaBiasLvl: 0x%.2x |\n", eep_u8(img, m + 24),
         eep_u8(img, m + 27));
  printf("| txFrameToDataStart: 0x%.2x | txFrameToPaOn: 0x%.2x |\n",
         eep_u8(img, m + 28), eep_u8(img, m + 29));
  printf("| ht40PowerIncForPdadc: 0x%.2x |\n", eep_u8(img, m + 30));
  printf("| swSettleHt40: 0x%.2x |\n", eep_u8(img, m + 33));
  printf("| ob_0: 0x%.2x | ob_1: 0x%.2x | ob_2: 0x%.2x | ob_3: 0x%.2x |\n",
         nibble(img, kOb[0]), nibble(img, kOb[1]), nibble(img, kOb[2]),
         nibble(img, kOb[3]));
  print_bias_group(img, "db_1", kDb1);
  print_bias_group(img, "db_2", kDb2);
  printf("| antdiv_ctl1: 0x%.2x antdiv_ctl2: 0x%.2x |\n",
         nibble(img, kAntdivCtl1), nibble(img, kAntdivCtl2));
  printf("| Modal Version: %.2x |\n", eep_u8(img, m + 37));
  printf("| tx_diversity: 0x%.2x |\n", eep_u8(img, m + 44));
  printf("| flc_pwr_thresh: 0x%.2x |\n", eep_u8(img, m + 45));
  printf("| bb_scale_smrt_antenna: 0x%.2x |\n", eep_u8(img, m + 46));
  printf("| futureModal: 0x%.2x |\n", eep_u8(img, m + 47));
  print_spurs(img, m + 48);
}
