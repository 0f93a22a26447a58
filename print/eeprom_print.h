// Output lines that the dual-band and v4k layouts print with the same formats,
// and the walkers over the tables both layouts hold, each driven by the
// layout's description in the decoded view (cal_view.h): where it keeps the
// table, and in which band. Everything goes through the field writer
// (field_writer.h): the JSON member of each field is named by its label in
// the text; a table's heading without its colon names its array.
#ifndef WLANDIAG_PRINT_EEPROM_PRINT_H_
#define WLANDIAG_PRINT_EEPROM_PRINT_H_

#include <stddef.h>

#include "cal_view.h"
#include "eeprom_field.h"
#include "eeprom_image.h"
#include "eeprom_layout.h"
#include "field_writer.h"

// The base header's first line up to CapFlags, "| Version: 0x%.4x   | Length:
// 0x%.4x | Checksum: 0x%.4x " (words printed out of storage order), and its
// MAC line, its single bytes taken from bytes, the header's bytes read with
// eep_read_bytes; both layouts keep these fields in BaseHeaderCommon at byte
// 0.
void print_base_version(const EepromImage *img);
void print_base_mac_line(const EepromImage *img, const uint8_t *bytes);

// The n bytes of the image from off, into out: for a printer that hands many
// single bytes of one record to its lines, each then a load from out
// (B_U8(f) and B_U8_AT(f, i), of the record R read into bytes, are the bytes
// F_U8(f) and F_U8_AT(f, i) read).
void eep_read_bytes(const EepromImage *img, size_t off, uint8_t *out, size_t n);
#define B_U8(f) ((unsigned)bytes[offsetof(R, f)])
#define B_S8(f) ((int)(int8_t)bytes[offsetof(R, f)])
#define B_U8_AT(f, i) ((unsigned)bytes[offsetof(R, f) + (size_t)(i)])

// The customer data heading after an empty line, then n bytes from off, rows
// of CUSTDATA_ROW items framed by "| " and "|" (JSON: the array Custdata).
enum { CUSTDATA_ROW = 16 };
void print_custdata(const EepromImage *img, size_t off, int n);

// The pieces of the lines built in buffers, for speed, by the printers below.
// Each writes at p (field_writer.h's field_put*) the text of the printf format
// named, with the arguments named, or in JSON mode the item, and returns the
// end (no NUL written).
//
// JSON only: the member key (the next item when NULL) holding the frequency
// in MHz of channel byte c in band; null for 0x00 and 0xff, which have none.
char *put_channel_mhz(char *p, const char *key, unsigned c, CalBand band);
// " %.2f" with v * 0.5: one power of a target power entry (JSON: the
// number).
char *put_target_power(char *p, unsigned v);
// "%d:(%.2f/%d) " with j, pwr * 0.25, vpd: one closed-loop calibration point
// (JSON: the object {pwr, vpd}).
char *put_cal_point(char *p, unsigned j, unsigned pwr, unsigned vpd);
// " %d:pow=%d,flag=%.2x" with j, power & 0x3f, power >> 6: one CTL edge item
// (JSON: the object {chan, MHz, pow, flag}: the edge's channel byte, its
// frequency, null when it has none (mhz < 0), the limit and the flag).
char *put_ctl_edge_item(char *p, unsigned j, unsigned chan, unsigned power,
                        int mhz);

// One target power entry of table t, slot n: "  bChannel: %d;", " %.2f" for
// each power, " (dBm)\n". Nothing at all when bChannel is 0xff (entry not in
// use). JSON: the member keyed by the slot number, the object {bChannel,
// bChannelMHz, dBm}, dBm the array of powers, bChannelMHz in the table's
// band (null for 0x00).
void print_target_entry(const EepromImage *img, const CalTargetTable &t,
                        int n);

// Each table in turn: its heading, then each of its entries through
// print_target_entry. JSON: an object per table, named by its key (the
// heading without the colon), of the entries in use keyed by their slot
// numbers.
void print_target_tables(const EepromImage *img, const CalTargetTable *tables,
                         int count);

// "    Gain %d: pwr dBm/vpd: " and the five points of one closed-loop gain:
// power bytes from pwr_off, vpd bytes from vpd_off.
void print_cal_gain_line(const EepromImage *img, int gain, size_t pwr_off,
                         size_t vpd_off);

// The closed-loop record at rec of the pier table t: a gain line for each of
// its gains. JSON: an array of gains, each an array of points.
void print_cal_closed(const EepromImage *img, const CalPierTable &t,
                      size_t rec);

// The pier list of table t, then for each pier in use its heading and, for
// each chain, "  Chain %d:\n" and its record through print_record. A pier
// not in use (0xff) is skipped; later piers keep their numbers. JSON: the
// array named by the list's key, the array of the piers' frequencies named
// by the list's key and "MHz" (null for 0x00 and 0xff), then the object
// named by the records' key whose members, keyed by pier number, are arrays
// of chain records.
void print_pier_band(const EepromImage *img, const CalPierTable &t,
                     void (*print_record)(const EepromImage *img,
                                          const CalPierTable &t, size_t rec));

// The band of the modal header of layout l that starts at image byte m.
CalBand modal_band(const CalLayout *l, size_t m);

// The five spur lines of a modal header in band, SpurEntry records from off
// (JSON: the array Spur of objects {spurChan, spurRangeLow, spurRangeHigh,
// spurChanMHz}, spurChanMHz the spur's frequency in MHz, null from the end
// mark 0x8000 on and for 0).
void print_spurs(const EepromImage *img, size_t off, CalBand band);

// "| ctlIndex: offset %d, value %d" and a "  chain %d: " line of edge items
// for each chain, for every slot in use; empty slots do not end the list.
// JSON: the object ctlIndex, keyed by offset, of objects {value, chain}, chain
// an array of arrays of edge items; an edge's frequency is in the band the
// slot's ctlIndex names (null when it names none).
void print_ctl_blocks(const EepromImage *img, const CalCtlTable &ctl);

// "| eeNumCtls: %d" with the count, then 8 x count edge records, a bar line
// after each group of eight. The listing stops after the last record lying
// wholly inside the image. JSON: eeNumCtls, then edge, an array of groups,
// each an array of objects {rdEdge, EdgePower, Flag}.
void print_edge_table(const EepromImage *img, const CalCtlTable &ctl);

#endif  // WLANDIAG_PRINT_EEPROM_PRINT_H_
