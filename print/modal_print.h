// The modal header lines that the dual-band and v4k layouts print with the
// same formats. The two headers keep these fields under the same names at
// different offsets, so each printer takes the layout's record type
// (DualModalHeader, V4kModalHeader) and the image byte m where it starts.
#ifndef WLANDIAG_PRINT_MODAL_PRINT_H_
#define WLANDIAG_PRINT_MODAL_PRINT_H_

#include <stddef.h>

#include "eeprom_field.h"
#include "eeprom_image.h"
#include "eeprom_print.h"
#include "field_writer.h"

// antCtrlCommon, switchSettling, adcDesiredSize and pgaDesiredSize: the lines
// that open a modal header.
template <typename Modal>
void print_modal_start(const EepromImage *img, size_t m) {
  using R = Modal;
  const size_t rec = m;
  field_line("| antCtrlCommon: 0x%.8x |\n", "antCtrlCommon", F_U32(antCtrlCommon));
  field_line("| switchSettling: 0x%.2x |\n", "switchSettling", F_U8(switchSettling));
  field_line("| adcDesiredSize: %d |\n", "adcDesiredSize", F_U8(adcDesiredSize));
  // The signed byte in half-dB steps.
  field_num("| pgaDesiredSize: ", "pgaDesiredSize", F_S8(pgaDesiredSize),
            FIELD_STEPS2, " dBm |\n");
}

// A one-byte-per-chain field of a modal header: its name (the line's label
// and the JSON array's key), its offset within the record, and whether it is
// signed.
struct ChainByteField {
  const char *name;  // fewer than 20 characters
  size_t off;
  bool is_signed;
};

enum { CHAIN_BYTE_FIELDS = 11 };

struct ChainByteFields {
  ChainByteField f[CHAIN_BYTE_FIELDS];
};

// The per-chain lines, in print order (not storage order).
template <typename Modal>
constexpr ChainByteFields chain_byte_fields() {
  return {{
      {"antennaGainCh", offsetof(Modal, antennaGainCh), true},
      {"txRxAttenCh", offsetof(Modal, txRxAttenCh), false},
      {"rxTxMarginCh", offsetof(Modal, rxTxMarginCh), false},
      {"noiseFloorThresCh", offsetof(Modal, noiseFloorThresCh), false},
      {"xlnaGainCh", offsetof(Modal, xlnaGainCh), false},
      {"iqCalICh", offsetof(Modal, iqCalICh), true},
      {"iqCalQCh", offsetof(Modal, iqCalQCh), true},
      {"bswAtten", offsetof(Modal, bswAtten), false},
      {"bswMargin", offsetof(Modal, bswMargin), false},
      {"xatten2Db", offsetof(Modal, xatten2Db), false},
      {"xatten2Margin", offsetof(Modal, xatten2Margin), false},
  }};
}

// The per-chain lines of a header with three chains or with one (JSON: an
// array of the chains' values under each label).
void print_chain_byte_lines(const EepromImage *img, size_t m,
                            const ChainByteFields &fields, int chains);

// txEndToXpaOff, txEndToRxOn, txFrameToXpaOn; thres62; xpdGain, xpd.
template <typename Modal>
void print_modal_timing(const EepromImage *img, size_t m) {
  using R = Modal;
  const size_t rec = m;
  field_line("| txEndToXpaOff: 0x%.2x | txEndToRxOn: 0x%.2x | txFrameToXpaOn: "
          "0x%.2x |\n",
          "txEndToXpaOff txEndToRxOn txFrameToXpaOn", F_U8(txEndToXpaOff),
          F_U8(txEndToRxOn), F_U8(txFrameToXpaOn));
  // No closing bar: the line is printed so and kept so.
  field_line("| thres62: 0x%.2x\n", "thres62", F_U8(thres62));
  field_line("| xpdGain: 0x%.2x | xpd: 0x%.2x |\n", "xpdGain xpd", F_U8(xpdGain),
          F_U8(xpd));
}

// ht40PowerIncForPdadc; swSettleHt40: two lines from one format.
template <typename Modal>
void print_modal_ht40(const EepromImage *img, size_t m) {
  using R = Modal;
  const size_t rec = m;
  field_line("| ht40PowerIncForPdadc: 0x%.2x |\n| swSettleHt40: 0x%.2x |\n",
          "ht40PowerIncForPdadc swSettleHt40", F_U8(ht40PowerIncForPdadc),
          F_U8(swSettleHt40));
}

#endif  // WLANDIAG_PRINT_MODAL_PRINT_H_
