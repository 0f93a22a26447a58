// The records that the dual-band and v4k EEPROM layouts share.
//
// A record is declared as a struct of byte arrays, in storage order, so that
// the compiler computes each field's offset. These structs are never laid
// over an image: code takes a field's place with offsetof() and reads it
// through the bounded accessors of eeprom_image.h, which assemble multi-byte
// fields in the image's byte order whatever the host. The widths in the comments say how
// a field is read; the arrays only give its size.
#ifndef WLANDIAG_LAYOUTS_EEPROM_LAYOUT_H_
#define WLANDIAG_LAYOUTS_EEPROM_LAYOUT_H_

#include <stddef.h>
#include <stdint.h>

// The start of the base header, the same in both layouts (31 bytes at byte 0).
// Length comes first: on every real device the first word is the image's
// stored size (3256 or 376), the third its version, whose top 4 bits are the
// major number and the low 12 the minor (0xe016 is 14.22). The listing still
// prints Version first.
struct BaseHeaderCommon {
  uint8_t Length[2];          // u16
  uint8_t Checksum[2];        // u16
  uint8_t Version[2];         // u16
  uint8_t CapFlags[1];
  uint8_t eepMisc[1];         // bit 0: the 16- and 32-bit fields are big-endian
  uint8_t RegDomain[2][2];    // two u16
  uint8_t MAC[6];             // first byte first
  uint8_t RxMask[1];
  uint8_t TxMask[1];
  uint8_t RfSilent[2];        // u16
  uint8_t btOptions[2];       // u16
  uint8_t DeviceCap[2];       // u16
  uint8_t binBuildNumber[4];  // u32, not 4-aligned
  uint8_t deviceType[1];
};
static_assert(sizeof(BaseHeaderCommon) == 31, "base header start");
static_assert(offsetof(BaseHeaderCommon, Length) == 0, "Length");
static_assert(offsetof(BaseHeaderCommon, Checksum) == 2, "Checksum");
static_assert(offsetof(BaseHeaderCommon, Version) == 4, "Version");
static_assert(offsetof(BaseHeaderCommon, eepMisc) == 7, "eepMisc");
static_assert(offsetof(BaseHeaderCommon, RegDomain) == 8, "RegDomain");
static_assert(offsetof(BaseHeaderCommon, MAC) == 12, "MAC");
static_assert(offsetof(BaseHeaderCommon, DeviceCap) == 24, "DeviceCap");
static_assert(offsetof(BaseHeaderCommon, binBuildNumber) == 26,
              "binBuildNumber");
static_assert(offsetof(BaseHeaderCommon, deviceType) == 30, "deviceType");

// A spur entry of a modal header.
struct SpurEntry {
  uint8_t spurChan[2];  // u16
  uint8_t spurRangeLow[1];
  uint8_t spurRangeHigh[1];
};
static_assert(sizeof(SpurEntry) == 4, "spur entry");

enum { SPUR_ENTRIES = 5 };

// Closed-loop calibration: each gain has five points, each point a power
// byte (quarter-dB steps) and a vpd byte.
enum { CAL_POINTS = 5 };

// Target power entries: bChannel (0xff: entry not in use), then the power of
// each rate in half-dB steps.
struct TargetPower4 {
  uint8_t bChannel[1];
  uint8_t tPow2x[4];
};
struct TargetPower8 {
  uint8_t bChannel[1];
  uint8_t tPow2x[8];
};
static_assert(sizeof(TargetPower4) == 5, "four-rate entry");
static_assert(sizeof(TargetPower8) == 9, "eight-rate entry");

// A CTL edge entry: the first byte holds the flag in bits 7-6 and the power
// in bits 5-0; the second byte is never read.
struct CtlEdgeEntry {
  uint8_t powerFlag[1];
  uint8_t notRead[1];
};
static_assert(sizeof(CtlEdgeEntry) == 2, "CTL edge entry");

// A record of the edge table, counted in groups of eight by eeNumCtls.
struct EdgeRecord {
  uint8_t rdEdge[2];     // u16
  uint8_t EdgePower[2];  // u16, half-dB steps
  uint8_t Flag[4];       // u32
};
static_assert(sizeof(EdgeRecord) == 8, "edge record");
static_assert(offsetof(EdgeRecord, Flag) == 4, "Flag");

enum { EDGES_PER_GROUP = 8 };

// eepMisc's bit that says the image's 16- and 32-bit fields are big-endian.
enum { EEPMISC_BIG_ENDIAN = 0x01 };

// The number of elements of an array member, for the walkers' descriptions.
#define LAYOUT_COUNT(T, member) (sizeof(T::member) / sizeof(T::member[0]))

#endif  // WLANDIAG_LAYOUTS_EEPROM_LAYOUT_H_
