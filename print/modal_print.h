// The modal header lines that the dual-band and v4k layouts print with the
// same formats. The two headers keep these fields under the same names at
// different offsets, so each printer takes the layout's record type
// (DualModalHeader, V4kModalHeader) and the image byte m where it starts.
#ifndef WLANDIAG_PRINT_MODAL_PRINT_H_
#define WLANDIAG_PRINT_MODAL_PRINT_H_

#include <stddef.h>
#include <stdint.h>

#include "eeprom_field.h"
#include "eeprom_image.h"
#include "eeprom_print.h"
#include "field_writer.h"

// antCtrlCommon, switchSettling, adcDesiredSize and pgaDesiredSize: the lines
// that open a modal header; bytes holds the header's bytes.
template <typename Modal>
void print_modal_start(const EepromImage *img, size_t m, const uint8_t *bytes) {
  using R = Modal;
  const size_t rec = m;
  // adcDesiredSize is a signed byte printed unsigned ("%hhu" of the signed
  // value): 226 in the text, -30 in the JSON.
  field_line("| antCtrlCommon: 0x%.8x |\n| switchSettling: 0x%.2x |\n"
             "| adcDesiredSize: %hhu |\n",
             "antCtrlCommon switchSettling -adcDesiredSize", F_U32(antCtrlCommon),
             B_U8(switchSettling), (int8_t)B_S8(adcDesiredSize));
  // The signed byte in half-dB steps.
  field_num("| pgaDesiredSize: ", "pgaDesiredSize", B_S8(pgaDesiredSize),
            FIELD_STEPS2, " dBm |\n");
}

// How a one-byte-per-chain field is signed: not at all; signed, printed
// widened to 32 bits ("0xfffffffe"); or signed in the JSON only, the text
// printing the byte as stored ("0xc4", -60 in the JSON).
enum ChainByteSign : uint8_t { CHAIN_UNSIGNED, CHAIN_SIGNED, CHAIN_SIGNED_JSON };

// A one-byte-per-chain field of a modal header: its name (the line's label
// and the JSON array's key), its offset within the record, and its sign.
struct ChainByteField {
  const char *name;  // fewer than 20 characters
  uint16_t off;      // within a modal header (a few hundred bytes)
  ChainByteSign sign;
};

enum { CHAIN_BYTE_FIELDS = 11 };

struct ChainByteFields {
  ChainByteField f[CHAIN_BYTE_FIELDS];
};

// The per-chain lines, in print order (not storage order).
template <typename Modal>
constexpr ChainByteFields chain_byte_fields() {
  return {{
      {"antennaGainCh", offsetof(Modal, antennaGainCh), CHAIN_SIGNED},
      {"txRxAttenCh", offsetof(Modal, txRxAttenCh), CHAIN_UNSIGNED},
      {"rxTxMarginCh", offsetof(Modal, rxTxMarginCh), CHAIN_UNSIGNED},
      {"noiseFloorThresCh", offsetof(Modal, noiseFloorThresCh), CHAIN_SIGNED_JSON},
      {"xlnaGainCh", offsetof(Modal, xlnaGainCh), CHAIN_UNSIGNED},
      {"iqCalICh", offsetof(Modal, iqCalICh), CHAIN_SIGNED},
      {"iqCalQCh", offsetof(Modal, iqCalQCh), CHAIN_SIGNED},
      {"bswAtten", offsetof(Modal, bswAtten), CHAIN_UNSIGNED},
      {"bswMargin", offsetof(Modal, bswMargin), CHAIN_UNSIGNED},
      {"xatten2Db", offsetof(Modal, xatten2Db), CHAIN_UNSIGNED},
      {"xatten2Margin", offsetof(Modal, xatten2Margin), CHAIN_UNSIGNED},
  }};
}

// The per-chain lines of a header with three chains or with one (JSON: an
// array of the chains' values under each label).
void print_chain_byte_lines(const EepromImage *img, size_t m,
                            const ChainByteFields &fields, int chains);

// txEndToXpaOff, txEndToRxOn, txFrameToXpaOn; thres62; xpdGain, xpd.
template <typename Modal>
void print_modal_timing(const uint8_t *bytes) {
  using R = Modal;
  // The thres62 line has no closing bar: it is printed so and kept so.
  field_line("| txEndToXpaOff: 0x%.2x | txEndToRxOn: 0x%.2x | txFrameToXpaOn: "
          "0x%.2x |\n"
          "| thres62: 0x%.2x\n"
          "| xpdGain: 0x%.2x | xpd: 0x%.2x |\n",
          "txEndToXpaOff txEndToRxOn txFrameToXpaOn thres62 xpdGain xpd",
          B_U8(txEndToXpaOff), B_U8(txEndToRxOn), B_U8(txFrameToXpaOn),
          B_U8(thres62), B_U8(xpdGain), B_U8(xpd));
}

// ht40PowerIncForPdadc; swSettleHt40: two lines from one format.
template <typename Modal>
void print_modal_ht40(const uint8_t *bytes) {
  using R = Modal;
  field_line("| ht40PowerIncForPdadc: 0x%.2x |\n| swSettleHt40: 0x%.2x |\n",
          "ht40PowerIncForPdadc swSettleHt40", B_U8(ht40PowerIncForPdadc),
          B_U8(swSettleHt40));
}

#endif  // WLANDIAG_PRINT_MODAL_PRINT_H_
