// Output lines that the dual-band and v4k layouts print with the same formats.
#ifndef WLANDIAG_COMMON_EEPROM_PRINT_H_
#define WLANDIAG_COMMON_EEPROM_PRINT_H_

#include <stddef.h>

#include "eeprom_image.h"

// A one-byte field of a per-chain line: its label (with the colon), its
// offset within the modal record, and whether it is signed.
struct ChainByteField {
  const char *label;
  unsigned char off;
  bool is_signed;
};

// A byte as its "%x" formats print it: a signed byte is first widened to a
// signed 32-bit value, so 0x80 and above show eight digits (0xffffff80).
inline unsigned eep_hex8(const EepromImage *img, size_t off, bool is_signed) {
  return is_signed ? (unsigned)(int32_t)eep_s8(img, off) : eep_u8(img, off);
}

// Base header, first format of line 1: "| Version: ... | Checksum: 0x%.4x ".
// Version at byte 0, Checksum at 2, Length at 4; printed Version, Length,
// Checksum.
void print_base_version(const EepromImage *img);

// Base header MAC line: MAC at bytes 12-17, RxMask 18, TxMask 19, RfSilent 20,
// btOptions 22.
void print_base_mac_line(const EepromImage *img);

// The customer data heading after an empty line, then n bytes from off, rows
// of 16 items framed by "| " and "|".
void print_custdata(const EepromImage *img, size_t off, int n);

// One target power entry: bChannel byte at off, then npowers power bytes in
// half-dB steps. Nothing at all when bChannel is 0xff (slot not in use).
void print_target_entry(const EepromImage *img, size_t off, int npowers);

// One closed-loop gain line of five points: power bytes (quarter-dB steps)
// from pwr_off, vpd bytes from vpd_off.
void print_cal_gain_line(const EepromImage *img, int gain, size_t pwr_off,
                         size_t vpd_off);

// The five spur lines of a modal header, entries of 4 bytes from off.
void print_spurs(const EepromImage *img, size_t off);

// count (at most 16) CTL edge items of 2 bytes each from off: the first
// byte's low 6 bits are the power, its top 2 bits the flag; the second byte
// is not read.
void print_ctl_edge_items(const EepromImage *img, size_t off, int count);

// Where a layout keeps its conformance test limit blocks: a ctlIndex byte
// per slot (0: empty slot), and per slot, per chain, edge entries of 2 bytes.
struct CtlLayout {
  size_t index_off;   // ctlIndex
  int slots;
  size_t data_off;    // edge data of slot 0, chain 0
  size_t slot_bytes;  // from one slot's edge data to the next
  int chains;
  size_t chain_bytes;  // from one chain's edge entries to the next
  int edges;           // per chain
};

// "| ctlIndex: offset %d, value %d" and a "  chain %d: " line of edge items
// for each chain, for every slot in use; empty slots do not end the list.
void print_ctl_blocks(const EepromImage *img, const CtlLayout &ctl);

// "| eeNumCtls: %d" with the 16-bit count at count_off, then 8 x count edge
// records of 8 bytes from table_off, a bar line after each group of eight.
// The listing stops after the last record lying wholly inside the image.
void print_edge_table(const EepromImage *img, size_t count_off,
                      size_t table_off);

#endif  // WLANDIAG_COMMON_EEPROM_PRINT_H_
