// The v4k EEPROM layout (one chain, 2 GHz only): its records and the map of
// the image, declared as the structs of byte arrays of eeprom_layout.h (read
// through offsetof and the bounded accessors, never laid over an image).
//
// The map of the image, in bytes:
//
//   byte   bytes  content
//      0     32   base header
//     32     20   customer data
//     52     68   modal header, 2 GHz
//    120      3   calFreqPier2G
//    123     60   calibration records, 1 chain x 3 piers x 20 bytes
//    183     84   four target power tables
//    267     12   ctlIndex
//    279      1   (not read)
//    280     96   CTL edge data, 12 blocks x 4 entries x 2 bytes
//    376      2   eeNumCtls
//    378      2   (not read)
//    380    768   edge table, 96 records of 8 bytes
//   1148      1   ee_antennaGainMax, signed
#ifndef WLANDIAG_LAYOUTS_V4K_LAYOUT_H_
#define WLANDIAG_LAYOUTS_V4K_LAYOUT_H_

#include <stddef.h>
#include <stdint.h>

#include "eeprom_layout.h"

// The base header, 32 bytes at byte 0.
struct V4kBaseHeader {
  BaseHeaderCommon common;  // Version .. deviceType
  uint8_t txGainType[1];
};
static_assert(sizeof(V4kBaseHeader) == 32, "v4k base header");

// The modal header. Unmarked one-byte fields are unsigned; a "Ch" field has
// the one byte of chain 0. A byte of two 4-bit fields holds the first named
// in its low half (bits 0-3), the second in its high half (bits 4-7).
struct V4kModalHeader {
  uint8_t antCtrlChain[1][4];  // u32
  uint8_t antCtrlCommon[4];    // u32
  uint8_t antennaGainCh[1];    // s8
  uint8_t switchSettling[1];
  uint8_t txRxAttenCh[1];
  uint8_t rxTxMarginCh[1];
  uint8_t adcDesiredSize[1];
  uint8_t pgaDesiredSize[1];  // s8, half-dB steps
  uint8_t xlnaGainCh[1];
  uint8_t txEndToXpaOff[1];
  uint8_t txEndToRxOn[1];
  uint8_t txFrameToXpaOn[1];
  uint8_t thres62[1];
  uint8_t noiseFloorThresCh[1];
  uint8_t xpdGain[1];
  uint8_t xpd[1];
  uint8_t iqCalICh[1];  // s8
  uint8_t iqCalQCh[1];  // s8
  uint8_t pdGainOverlap[1];
  uint8_t ob_0_1[1];    // ob_0, ob_1
  uint8_t db_1_0_1[1];  // db_1_0, db_1_1
  uint8_t xpaBiasLvl[1];
  uint8_t txFrameToDataStart[1];
  uint8_t txFrameToPaOn[1];
  uint8_t ht40PowerIncForPdadc[1];
  uint8_t bswAtten[1];
  uint8_t bswMargin[1];
  uint8_t swSettleHt40[1];
  uint8_t xatten2Db[1];
  uint8_t xatten2Margin[1];
  uint8_t db_2_0_1[1];  // db_2_0, db_2_1
  uint8_t version[1];   // printed as "Modal Version"
  uint8_t ob_2_3[1];    // ob_2, ob_3
  uint8_t antdiv_ctl1[1];       // (not read), antdiv_ctl1
  uint8_t db_1_2_3[1];          // db_1_2, db_1_3
  uint8_t db_1_4_antdiv_ctl2[1];  // db_1_4, antdiv_ctl2
  uint8_t db_2_2_3[1];          // db_2_2, db_2_3
  uint8_t db_2_4[1];            // db_2_4, (not read)
  uint8_t tx_diversity[1];
  uint8_t flc_pwr_thresh[1];
  uint8_t bb_scale_smrt_antenna[1];
  uint8_t futureModal[1];
  SpurEntry spur[SPUR_ENTRIES];
};
static_assert(sizeof(V4kModalHeader) == 68, "v4k modal header");
static_assert(offsetof(V4kModalHeader, antCtrlCommon) == 4 &&
                  offsetof(V4kModalHeader, pgaDesiredSize) == 13 &&
                  offsetof(V4kModalHeader, ob_0_1) == 25 &&
                  offsetof(V4kModalHeader, version) == 37 &&
                  offsetof(V4kModalHeader, db_2_4) == 43 &&
                  offsetof(V4kModalHeader, spur) == 48,
              "v4k modal header fields");

// A calibration record, one per pier: two gains of five points.
struct V4kCalRecord {
  uint8_t pwr[2][CAL_POINTS];  // gain g, point j; quarter-dB steps
  uint8_t vpd[2][CAL_POINTS];
};
static_assert(sizeof(V4kCalRecord) == 20, "v4k calibration record");

// The image, from byte 0. The edge listing may read past ee_antennaGainMax
// (eeNumCtls above 12); nothing else does.
struct V4kImage {
  V4kBaseHeader base;
  uint8_t Custdata[20];
  V4kModalHeader modal;
  uint8_t calFreqPier2G[3];        // channel bytes, 0xff: pier not in use
  V4kCalRecord calPier2G[1][3];    // chain, pier
  TargetPower4 target2GCck[3];     // the four target power tables
  TargetPower4 target2G11g[3];
  TargetPower8 target2GHT20[3];
  TargetPower8 target2GHT40[3];
  uint8_t ctlIndex[12];  // 0: block empty
  uint8_t notRead1[1];
  CtlEdgeEntry ctlEdges[12][1][4];  // block, chain, edge
  uint8_t eeNumCtls[2];             // u16
  uint8_t notRead2[2];
  EdgeRecord edgeTable[12 * EDGES_PER_GROUP];
  uint8_t ee_antennaGainMax[1];  // s8
};
static_assert(offsetof(V4kImage, Custdata) == 32, "Custdata");
static_assert(offsetof(V4kImage, modal) == 52, "modal header");
static_assert(offsetof(V4kImage, calFreqPier2G) == 120, "calFreqPier2G");
static_assert(offsetof(V4kImage, calPier2G) == 123, "calibration records");
static_assert(offsetof(V4kImage, target2GCck) == 183, "target tables");
static_assert(offsetof(V4kImage, target2GHT40) == 240, "HT40 targets");
static_assert(offsetof(V4kImage, ctlIndex) == 267, "ctlIndex");
static_assert(offsetof(V4kImage, ctlEdges) == 280, "CTL edge data");
static_assert(offsetof(V4kImage, eeNumCtls) == 376, "eeNumCtls");
static_assert(offsetof(V4kImage, edgeTable) == 380, "edge table");
static_assert(offsetof(V4kImage, ee_antennaGainMax) == 1148,
              "ee_antennaGainMax");
static_assert(sizeof(V4kImage) == 1149, "v4k image");

// The stored size, the checksummed part of the image before eeNumCtls; a
// real image's Length.
enum { V4K_STORED_BYTES = offsetof(V4kImage, eeNumCtls) };

#endif  // WLANDIAG_LAYOUTS_V4K_LAYOUT_H_
