// The dual-band modal header, 104 bytes, one per band: band index 0 (5 GHz)
// at byte 128, band index 1 (2 GHz) at byte 232. Offsets within the record:
//
//    0 u32 antCtrlChain[3]     12 u32 antCtrlCommon     16 s8 antennaGainCh[3]
//   19 u8  switchSettling      20 u8  txRxAttenCh[3]    23 u8 rxTxMarginCh[3]
//   26 u8  adcDesiredSize      27 s8  pgaDesiredSize (half-dB steps)
//   28 u8  xlnaGainCh[3]       31 u8  txEndToXpaOff     32 u8 txEndToRxOn
//   33 u8  txFrameToXpaOn      34 u8  thres62           35 u8 noiseFloorThresCh[3]
//   38 u8  xpdGain             39 u8  xpd               40 s8 iqCalICh[3]
//   43 s8  iqCalQCh[3]         46 u8  pdGainOverlap     47 u8 ob
//   48 u8  db                  49 u8  xpaBiasLvl        50 u8 pwrDecreaseFor2Chain
//   51 u8  pwrDecreaseFor3Chain 52 u8 txFrameToDataStart 53 u8 txFrameToPaOn
//   54 u8  ht40PowerIncForPdadc 55 u8 bswAtten[3]       58 u8 bswMargin[3]
//   61 u8  swSettleHt40        62 u8  xatten2Db[3]      65 u8 xatten2Margin[3]
//   68 u8  ob_ch1              69 u8  db_ch1            70 u8 flagBits
//   71 u8  miscBits            72 u16 xpaBiasLvlFreq[3] 78 u8 futureModal[6]
//   84 spur[5] of 4 bytes: u16 spurChan, u8 spurRangeLow, u8 spurRangeHigh
#include <stdio.h>

#include "eeprom_print.h"
#include "fixed2.h"
#include "nvdual.h"

namespace {

// The per-chain lines of three bytes each, in print order.
const ChainByteField kChainBytes[] = {
    {"antennaGainCh:", 16, true},  {"txRxAttenCh:", 20, false},
    {"rxTxMarginCh:", 23, false},  {"noiseFloorThresCh:", 35, false},
    {"xlnaGainCh:", 28, false},    {"iqCalICh:", 40, true},
    {"iqCalQCh:", 43, true},       {"bswAtten:", 55, false},
    {"bswMargin:", 58, false},     {"xatten2Db:", 62, false},
    {"xatten2Margin:", 65, false},
};

}  // namespace

void eeprom_dual_modal_print(const EepromImage *img, int band) {
  size_t m = DUAL_MODAL + DUAL_MODAL_SIZE * (size_t)band;

  printf("| antCtrlCommon: 0x%.8x |\n", eep_u32le(img, m + 12));
  printf("| switchSettling: 0x%.2x |\n", eep_u8(img, m + 19));
  char pga[FIXED2_BUF];
  printf("| adcDesiredSize: %d |\n| pgaDesiredSize: %s dBm |\n",
         eep_u8(img, m + 26), fixed2(pga, eep_s8(img, m + 27), 2));
  printf("| antCtrlChain:        0:0x%.8x 1:0x%.8x 2:0x%.8x |\n",
         eep_u32le(img, m + 0), eep_u32le(img, m + 4), eep_u32le(img, m + 8));
  for (const ChainByteField &f : kChainBytes)
    printf("| %-21s0:0x%.2x   1:0x%.2x   2:0x%.2x   |\n", f.label,
           eep_hex8(img, m + f.off, f.is_signed),
           eep_hex8(img, m + f.off + 1, f.is_signed),
           eep_hex8(img, m + f.off + 2, f.is_signed));
  printf("| txEndToXpaOff: 0x%.2x | txEndToRxOn: 0x%.2x | txFrameToXpaOn: "
         "0x%.2x |\n",
         eep_u8(img, m + 31), eep_u8(img, m + 32), eep_u8(img, m + 33));
  printf("| thres62: 0x%.2x\n", eep_u8(img, m + 34));
  printf("| xpdGain: 0x%.2x | xpd: 0x%.2x |\n", eep_u8(img, m + 38),
         eep_u8(img, m + 39));
  printf("| xpaBiasLvlFreq: 0:0x%.4x 1:0x%.4x 2:0x%.4x |\n",
         eep_u16le(img, m + 72), eep_u16le(img, m + 74), eep_u16le(img, m + 76));
  printf("| pdGainOverlap: 0x%.2x | ob: 0x%.2x | db: 0x%.2x | xpaBiasLvl: "
         "0x%.2x |\n",
         eep_u8(img, m + 46), eep_u8(img, m + 47), eep_u8(img, m + 48),
         eep_u8(img, m + 49));
  printf("| pwrDecreaseFor2Chain: 0x%.2x | pwrDecreaseFor3Chain: 0x%.2x | "
         "txFrameToDataStart: 0x%.2x | txFrameToPaOn: 0x%.2x |\n",
         eep_u8(img, m + 50), eep_u8(img, m + 51), eep_u8(img, m + 52),
         eep_u8(img, m + 53));
  printf("| ht40PowerIncForPdadc: 0x%.2x |\n", eep_u8(img, m + 54));
  printf("| swSettleHt40: 0x%.2x |\n", eep_u8(img, m + 61));
  printf("| ob_ch1: 0x%.2x | db_ch1: 0x%.2x |\n", eep_u8(img, m + 68),
         eep_u8(img, m + 69));
  printf("| flagBits: 0x%.2x | miscBits: 0x%.2x |\n", eep_u8(img, m + 70),
         eep_u8(img, m + 71));
  printf("| futureModal: 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x 0x%.2x |\n",
         eep_u8(img, m + 78), eep_u8(img, m + 79), eep_u8(img, m + 80),
         eep_u8(img, m + 81), eep_u8(img, m + 82), eep_u8(img, m + 83));
  print_spurs(img, m + 84);
}
