// Output lines that the dual-band and v4k layouts print with the same formats,
// and the walkers over the tables both layouts hold, each driven by a small
// description of where a layout keeps its table. Everything goes through the
// field writer (field_writer.h): the JSON member of each field is named by
// its label in the text; a table's heading without its colon names its
// array.
#ifndef WLANDIAG_PRINT_EEPROM_PRINT_H_
#define WLANDIAG_PRINT_EEPROM_PRINT_H_

#include <stddef.h>

#include "eeprom_field.h"
#include "eeprom_image.h"
#include "eeprom_layout.h"
#include "field_writer.h"

// The base header's first line up to CapFlags, "| Version: 0x%.4x   | Length:
// 0x%.4x | Checksum: 0x%.4x " (words printed out of storage order), and its
// MAC line; both layouts keep these fields in BaseHeaderCommon at byte 0.
void print_base_version(const EepromImage *img);
void print_base_mac_line(const EepromImage *img);

// The customer data heading after an empty line, then n bytes from off, rows
// of CUSTDATA_ROW items framed by "| " and "|" (JSON: the array Custdata).
enum { CUSTDATA_ROW = 16 };
void print_custdata(const EepromImage *img, size_t off, int n);

// The pieces of the lines built in buffers, for speed, by the printers below.
// Each writes at p (field_writer.h's field_put*) the text of the printf format
// named, with the arguments named, or in JSON mode the item, and returns the
// end (no NUL written).
//
// " %.2f" with v * 0.5: one power of a target power entry (JSON: the
// number).
char *put_target_power(char *p, unsigned v);
// "%d:(%.2f/%d) " with j, pwr * 0.25, vpd: one closed-loop calibration point
// (JSON: the object {pwr, vpd}).
char *put_cal_point(char *p, unsigned j, unsigned pwr, unsigned vpd);
// " %d:pow=%d,flag=%.2x" with j, b & 0x3f, b >> 6: one CTL edge item (JSON:
// the object {pow, flag}).
char *put_ctl_edge_item(char *p, unsigned j, unsigned b);

// One target power entry, a TargetPower4 or TargetPower8 at off, slot slot
// of its table: "  bChannel: %d;", " %.2f" for each power, " (dBm)\n".
// Nothing at all when bChannel is 0xff (entry not in use). JSON: the member
// keyed by the slot number, the object {bChannel, bChannelMHz, dBm}, dBm the
// array of powers; bChannelMHz in the 5 GHz band when five_ghz.
void print_target_entry(const EepromImage *img, size_t off, int npowers,
                        unsigned slot, bool five_ghz);

// Where a layout keeps one target power table.
struct TargetTable {
  const char *heading;  // printed on a line of its own; "5..." the 5 GHz band
  size_t off;           // entry 0
  int entries;
  int powers;  // 4 (TargetPower4 entries) or 8 (TargetPower8)
};

// The description of the table Image::field, an array of TargetPower4 or
// TargetPower8 entries, printed under heading ("2Ghz CCK:").
#define TARGET_TABLE(Image, heading, field)                          \
  {                                                                  \
    heading, offsetof(Image, field), (int)LAYOUT_COUNT(Image, field), \
        (int)sizeof(Image::field[0].tPow2x)                          \
  }

// Each table in turn: its heading, then each of its entries through
// print_target_entry. JSON: an object per table, named by its heading
// without the colon, of the entries in use keyed by their slot numbers.
void print_target_tables(const EepromImage *img, const TargetTable *tables,
                         size_t count);

// "    Gain %d: pwr dBm/vpd: " and the five points of one closed-loop gain:
// power bytes from pwr_off, vpd bytes from vpd_off.
void print_cal_gain_line(const EepromImage *img, int gain, size_t pwr_off,
                         size_t vpd_off);

// A closed-loop calibration record: a gain line for each of gains gains, the
// gain's power points at pwr_off + CAL_POINTS g, its vpd at vpd_off + ...
// JSON: an array of gains, each an array of points.
void print_cal_closed(const EepromImage *img, size_t pwr_off, size_t vpd_off,
                      int gains);

// Where a layout keeps the calibration piers of one band: a channel byte per
// pier (0xff: pier not in use), and per chain, per pier, a record; the
// records are stored chain-major.
struct PierBand {
  const char *band;  // "2Ghz": each pier's heading "%s Cal Pier %d"
  const char *list;  // "calFreqPier2G": the label of the pier list
  const char *list_mhz;  // "calFreqPier2GMHz": the piers' frequencies (JSON)
  size_t piers_off;
  int piers;
  size_t records_off;  // the record of chain 0, pier 0
  size_t record_bytes;
  int chains;
  void (*print_record)(const EepromImage *img, size_t rec);
};

// The pier list, then for each pier in use its heading and, for each chain,
// "  Chain %d:\n" and its record. A pier not in use is skipped; later piers
// keep their numbers. JSON: the array named by list, the array of the
// piers' frequencies named by list and "MHz" (null for a pier not in use),
// then the object named by band ("5..." the 5 GHz band) whose members, keyed
// by pier number, are arrays of chain records.
void print_pier_band(const EepromImage *img, const PierBand &band);

// The five spur lines of a modal header, SpurEntry records from off (JSON:
// the array Spur).
void print_spurs(const EepromImage *img, size_t off);

// Where a layout keeps its conformance test limits: a ctlIndex byte per slot
// (0: empty slot), per slot, per chain, CtlEdgeEntry records; then the count
// eeNumCtls and the table of EdgeRecords it counts.
struct CtlLayout {
  size_t index_off;  // ctlIndex
  int slots;
  size_t data_off;    // edge entries of slot 0, chain 0
  size_t slot_bytes;  // from one slot's edge entries to the next
  int chains;
  size_t chain_bytes;  // from one chain's edge entries to the next
  int edges;           // per chain
  size_t count_off;    // eeNumCtls
  size_t table_off;    // the edge table
};

// The description of an image map that names its fields ctlIndex, ctlEdges
// (slot, chain, edge), eeNumCtls and edgeTable.
template <typename Image>
constexpr CtlLayout ctl_layout_of() {
  return {offsetof(Image, ctlIndex),
          (int)LAYOUT_COUNT(Image, ctlIndex),
          offsetof(Image, ctlEdges),
          sizeof(Image::ctlEdges[0]),
          (int)LAYOUT_COUNT(Image, ctlEdges[0]),
          sizeof(Image::ctlEdges[0][0]),
          (int)LAYOUT_COUNT(Image, ctlEdges[0][0]),
          offsetof(Image, eeNumCtls),
          offsetof(Image, edgeTable)};
}

// "| ctlIndex: offset %d, value %d" and a "  chain %d: " line of edge items
// for each chain, for every slot in use; empty slots do not end the list.
// JSON: the object ctlIndex, keyed by offset, of objects {value, chain}, chain
// an array of arrays of edge items.
void print_ctl_blocks(const EepromImage *img, const CtlLayout &ctl);

// "| eeNumCtls: %d" with the count, then 8 x count edge records, a bar line
// after each group of eight. The listing stops after the last record lying
// wholly inside the image. JSON: eeNumCtls, then edge, an array of groups,
// each an array of objects {rdEdge, EdgePower, Flag}.
void print_edge_table(const EepromImage *img, const CtlLayout &ctl);

#endif  // WLANDIAG_PRINT_EEPROM_PRINT_H_
