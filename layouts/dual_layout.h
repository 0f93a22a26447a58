// The dual-band EEPROM layout: its records and the map of the image, declared
// as the structs of byte arrays of eeprom_layout.h (read through offsetof and
// the bounded accessors, never laid over an image).
//
// The map of the image, in bytes:
//
//   byte   bytes  content
//      0     64   base header
//     64     64   customer data
//    128    104   modal header, 5 GHz (band index 0)
//    232    104   modal header, 2 GHz (band index 1)
//    336      8   calFreqPier5G
//    344      4   calFreqPier2G
//    348    960   5 GHz calibration records, 3 chains x 8 piers x 40 bytes
//   1308    480   2 GHz calibration records, 3 chains x 4 piers x 40 bytes
//   1788    291   seven target power tables
//   2079     24   ctlIndex
//   2104   1152   CTL edge data, 24 slots x 3 chains x 8 entries x 2 bytes
//   3256      2   eeNumCtls
//   3260   1536   edge table, 192 records of 8 bytes
//   4796      2   antennaGainMax, two signed bytes
#ifndef WLANDIAG_LAYOUTS_DUAL_LAYOUT_H_
#define WLANDIAG_LAYOUTS_DUAL_LAYOUT_H_

#include <stddef.h>
#include <stdint.h>

#include "eeprom_layout.h"

enum { DUAL_CHAINS = 3 };

// The base header, 64 bytes at byte 0.
struct DualBaseHeader {
  BaseHeaderCommon common;  // Version .. deviceType
  uint8_t pwdclkind[1];
  uint8_t fastClk5g[1];
  uint8_t divChain[1];
  uint8_t rxGainType[1];
  uint8_t dacHiPwrMode_5G[1];
  uint8_t openLoopPwrCntl[1];  // also selects the calibration records' form
  uint8_t dacLpMode[1];
  uint8_t txGainType[1];
  uint8_t rcChainMask[1];
  uint8_t desiredScaleCCK[1];
  uint8_t pwr_table_offset[1];
  uint8_t frac_n_5g[1];
  uint8_t futureBase[21];
};
static_assert(sizeof(DualBaseHeader) == 64, "dual-band base header");
static_assert(offsetof(DualBaseHeader, pwdclkind) == 31, "pwdclkind");
static_assert(offsetof(DualBaseHeader, openLoopPwrCntl) == 36,
              "openLoopPwrCntl");
static_assert(offsetof(DualBaseHeader, futureBase) == 43, "futureBase");

// A modal header, one per band. Unmarked one-byte fields are unsigned; a
// field of three has one byte (or word) per chain, chain 0 first.
struct DualModalHeader {
  uint8_t antCtrlChain[DUAL_CHAINS][4];  // u32 each
  uint8_t antCtrlCommon[4];              // u32
  uint8_t antennaGainCh[DUAL_CHAINS];    // s8
  uint8_t switchSettling[1];
  uint8_t txRxAttenCh[DUAL_CHAINS];
  uint8_t rxTxMarginCh[DUAL_CHAINS];
  uint8_t adcDesiredSize[1];
  uint8_t pgaDesiredSize[1];  // s8, half-dB steps
  uint8_t xlnaGainCh[DUAL_CHAINS];
  uint8_t txEndToXpaOff[1];
  uint8_t txEndToRxOn[1];
  uint8_t txFrameToXpaOn[1];
  uint8_t thres62[1];
  uint8_t noiseFloorThresCh[DUAL_CHAINS];
  uint8_t xpdGain[1];
  uint8_t xpd[1];
  uint8_t iqCalICh[DUAL_CHAINS];  // s8
  uint8_t iqCalQCh[DUAL_CHAINS];  // s8
  uint8_t pdGainOverlap[1];
  uint8_t ob[1];
  uint8_t db[1];
  uint8_t xpaBiasLvl[1];
  uint8_t pwrDecreaseFor2Chain[1];
  uint8_t pwrDecreaseFor3Chain[1];
  uint8_t txFrameToDataStart[1];
  uint8_t txFrameToPaOn[1];
  uint8_t ht40PowerIncForPdadc[1];
  uint8_t bswAtten[DUAL_CHAINS];
  uint8_t bswMargin[DUAL_CHAINS];
  uint8_t swSettleHt40[1];
  uint8_t xatten2Db[DUAL_CHAINS];
  uint8_t xatten2Margin[DUAL_CHAINS];
  uint8_t ob_ch1[1];
  uint8_t db_ch1[1];
  uint8_t flagBits[1];
  uint8_t miscBits[1];
  uint8_t xpaBiasLvlFreq[DUAL_CHAINS][2];  // u16 each
  uint8_t futureModal[6];
  SpurEntry spur[SPUR_ENTRIES];
};
static_assert(sizeof(DualModalHeader) == 104, "dual-band modal header");
static_assert(offsetof(DualModalHeader, antCtrlCommon) == 12, "antCtrlCommon");
static_assert(offsetof(DualModalHeader, pgaDesiredSize) == 27,
              "pgaDesiredSize");
static_assert(offsetof(DualModalHeader, noiseFloorThresCh) == 35,
              "noiseFloorThresCh");
static_assert(offsetof(DualModalHeader, swSettleHt40) == 61, "swSettleHt40");
static_assert(offsetof(DualModalHeader, xpaBiasLvlFreq) == 72,
              "xpaBiasLvlFreq");
static_assert(offsetof(DualModalHeader, spur) == 84, "spur");

// A calibration record, one per band, chain and pier, in one of two forms
// chosen for the whole image by openLoopPwrCntl. Closed loop (0): four gains
// of five points, powers in quarter-dB steps.
struct CalPierClosed {
  uint8_t pwr[4][CAL_POINTS];  // gain g, point j
  uint8_t vpd[4][CAL_POINTS];
};
// Open loop (not 0): two gains of five points in four blocks.
struct CalPierOpen {
  uint8_t pwrPdg[2][CAL_POINTS];
  uint8_t vpdPdg[2][CAL_POINTS];
  uint8_t pcdac[2][CAL_POINTS];
  uint8_t empty[2][CAL_POINTS];
};
union CalPierRecord {
  CalPierClosed closed;
  CalPierOpen open;
};
static_assert(sizeof(CalPierClosed) == 40 && sizeof(CalPierOpen) == 40 &&
                  sizeof(CalPierRecord) == 40,
              "calibration record");
static_assert(offsetof(CalPierClosed, vpd) == 20, "vpd");
static_assert(offsetof(CalPierOpen, pcdac) == 20, "pcdac");

// The image, from byte 0. Bytes after antennaGainMax are not read.
struct DualImage {
  DualBaseHeader base;
  uint8_t Custdata[64];
  DualModalHeader modal[2];  // band index 0: 5 GHz, 1: 2 GHz
  uint8_t calFreqPier5G[8];  // channel bytes, 0xff: pier not in use
  uint8_t calFreqPier2G[4];
  CalPierRecord calPier5G[DUAL_CHAINS][8];  // chain, pier
  CalPierRecord calPier2G[DUAL_CHAINS][4];
  TargetPower4 target5G11a[8];  // the seven target power tables
  TargetPower8 target5GHT20[8];
  TargetPower8 target5GHT40[8];
  TargetPower4 target2GCck[3];
  TargetPower4 target2G11g[4];
  TargetPower8 target2GHT20[4];
  TargetPower8 target2GHT40[4];
  uint8_t ctlIndex[24];  // 0: slot empty
  uint8_t reserved1[1];
  CtlEdgeEntry ctlEdges[24][DUAL_CHAINS][8];  // slot, chain, edge
  uint8_t eeNumCtls[2];                       // u16
  uint8_t reserved2[2];
  EdgeRecord edgeTable[24 * EDGES_PER_GROUP];
  uint8_t antennaGainMax[2];  // s8 each
};
static_assert(offsetof(DualImage, Custdata) == 64, "Custdata");
static_assert(offsetof(DualImage, modal) == 128, "modal headers");
static_assert(offsetof(DualImage, calFreqPier5G) == 336, "calFreqPier5G");
static_assert(offsetof(DualImage, calPier5G) == 348, "5 GHz records");
static_assert(offsetof(DualImage, calPier2G) == 1308, "2 GHz records");
static_assert(offsetof(DualImage, target5G11a) == 1788, "target tables");
static_assert(offsetof(DualImage, target2GCck) == 1972, "2 GHz targets");
static_assert(offsetof(DualImage, ctlIndex) == 2079, "ctlIndex");
static_assert(offsetof(DualImage, ctlEdges) == 2104, "CTL edge data");
static_assert(offsetof(DualImage, eeNumCtls) == 3256, "eeNumCtls");
static_assert(offsetof(DualImage, edgeTable) == 3260, "edge table");
static_assert(offsetof(DualImage, antennaGainMax) == 4796, "antennaGainMax");
static_assert(sizeof(DualImage) == 4798, "dual-band image");

// The stored size, the checksummed part of the image before eeNumCtls; a
// real image's Length.
enum { DUAL_STORED_BYTES = offsetof(DualImage, eeNumCtls) };

// The image byte of the modal header of band index band (0 or 1).
constexpr size_t dual_modal_off(int band) {
  return offsetof(DualImage, modal) + sizeof(DualModalHeader) * (size_t)band;
}

#endif  // WLANDIAG_LAYOUTS_DUAL_LAYOUT_H_
