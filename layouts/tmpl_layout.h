// The template EEPROM layout, declared once: the decoder reads and the sample
// generator writes every field by these names.
//
// Each record is a struct of byte arrays, used only through offsetof (never
// laid over an image): the compiler computes the offsets, and the
// static_asserts below pin the ones a reader checks first. The layout is
// packed without any alignment, so 16- and 32-bit fields may start at odd
// bytes; every multi-byte field is little-endian, lowest byte first, and is
// read byte by byte through the image accessors. The comment beside a field
// gives its width and whether it is signed.
#ifndef WLANDIAG_LAYOUTS_TMPL_LAYOUT_H_
#define WLANDIAG_LAYOUTS_TMPL_LAYOUT_H_

#include <stddef.h>
#include <stdint.h>


// The header at image byte 0.
struct TemplateBaseHeader {
  uint8_t Version[1];           // u8
  uint8_t Template[1];          // u8
  uint8_t MAC[6];               // 6 x u8, first byte first
  uint8_t unread_8[20];         // not read
  uint8_t RegDomain[2][2];      // 2 x u16
  uint8_t TxRxMask[1];          // u8
  uint8_t OpFlags[1];           // u8
  uint8_t OpMisc[1];            // u8
  uint8_t RfSilent[1];          // u8
  uint8_t BtOptions[1];         // u8
  uint8_t DeviceCap[1];         // u8
  uint8_t DeviceType[1];        // u8
  uint8_t pwrTableOffset[1];    // s8, dB
  uint8_t TuningCaps[2];        // 2 x u8
  uint8_t feature_enable[1];    // u8
  uint8_t MiscConfig[1];        // u8
  uint8_t EepromWriteGpio[1];   // u8
  uint8_t WlanDisableGpio[1];   // u8
  uint8_t WlanLedGpio[1];       // u8
  uint8_t RxBandSelectGpio[1];  // u8
  uint8_t TxRxGain[1];          // u8
  uint8_t SwReg[4];             // s32, at an odd byte
};

static_assert(sizeof(TemplateBaseHeader) == 53, "header size");
static_assert(offsetof(TemplateBaseHeader, RegDomain) == 28, "RegDomain");
static_assert(offsetof(TemplateBaseHeader, pwrTableOffset) == 39,
              "pwrTableOffset");
static_assert(offsetof(TemplateBaseHeader, SwReg) == 49, "SwReg");

// The modal record, one per band, both alike. Bytes 0 to 65 are read.
struct TemplateModalHeader {
  uint8_t AntCtrl[4];             // u32, common to the chains
  uint8_t AntCtrl2[4];            // u32
  uint8_t AntCtrlChain[3][2];     // 3 x u16, chain AntCtrl
  uint8_t Atten1[3];              // 3 x u8, one a chain
  uint8_t atten1_margin[3];       // 3 x u8, one a chain
  uint8_t TempSlope[1];           // s8
  uint8_t VoltSlope[1];           // s8
  uint8_t SpurChans[5];           // 5 x u8
  uint8_t NfThresh[3];            // 3 x s8, one a chain
  uint8_t unread_30[11];          // not read
  uint8_t QuickDrop[1];           // s8
  uint8_t XpaBiasLvl[1];          // u8
  uint8_t txFrameToDataStart[1];  // u8
  uint8_t TxFrameToPaOn[1];       // u8
  uint8_t txClip[1];              // u8
  uint8_t AntGain[1];             // s8
  uint8_t SwitchSettling[1];      // u8
  uint8_t adcDesiredSize[1];      // s8
  uint8_t TxEndToXpaOff[1];       // u8
  uint8_t TxEndToRxOn[1];         // u8
  uint8_t TxFrameToXpaOn[1];      // u8
  uint8_t Thresh62[1];            // u8
  uint8_t PaprdMaskHt20[4];       // u32
  uint8_t PaPrdMaskHt40[4];       // u32
  uint8_t SwitchComSpdt[2];       // u16
  uint8_t XlnaBiasStrength[1];    // u8
  uint8_t RfGainCap[1];           // u8
  uint8_t TxGainCap[1];           // u8
};

static_assert(sizeof(TemplateModalHeader) == 66, "modal record size");
static_assert(offsetof(TemplateModalHeader, AntCtrlChain) == 8,
              "chain AntCtrl");
static_assert(offsetof(TemplateModalHeader, NfThresh) == 27, "NfThresh");
static_assert(offsetof(TemplateModalHeader, QuickDrop) == 41, "QuickDrop");
static_assert(offsetof(TemplateModalHeader, PaprdMaskHt20) == 53,
              "PaprdMaskHt20");
static_assert(offsetof(TemplateModalHeader, SwitchComSpdt) == 61,
              "SwitchComSpdt");

// The map of the image, as far as it is read: the header, then the 2 GHz
// record at the odd byte 53, then the 5 GHz record at 418. Nothing else of
// the image is read.
struct TemplateImage {
  TemplateBaseHeader base;
  TemplateModalHeader modal2g;
  uint8_t unread_119[299];  // not read
  TemplateModalHeader modal5g;
};

static_assert(offsetof(TemplateImage, modal2g) == 53, "2 GHz record");
static_assert(offsetof(TemplateImage, modal5g) == 418, "5 GHz record");
static_assert(sizeof(TemplateImage) == 484, "bytes read");

#endif  // WLANDIAG_LAYOUTS_TMPL_LAYOUT_H_
