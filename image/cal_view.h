// The decoded view of a calibration image: where each table of a layout
// lives, and what its bytes mean. It is the one reading of piers, curves,
// target powers, CTL edges, bands and chains that the plausibility rules,
// the plotting program and the decoders' JSON share.
//
// Two parts:
//
//   - Static descriptions, one set per layout (cal_layout()): the calibration
//     piers of each band, the target power tables, the CTL slots and edges,
//     the modal headers; each with its JSON key, offset, counts, strides and
//     band (an enum, never a character of a heading). They are plain data,
//     built from layouts/ with offsetof, so a printer can walk them as well.
//   - Accessors that read one value through the bounded accessors of
//     eeprom_image.h in the image's byte order, and name its JSON path.
//
// The facts the view rests on (from the images real devices hold):
//
//   - A channel byte b is 2300 + b MHz in the 2 GHz band and 4800 + 5b MHz in
//     the 5 GHz band; 0xff marks an unused slot and 0x00 is what a band not
//     in use holds: neither has a frequency.
//   - CapFlags (dual-band and v4k byte 6) and the template's OpFlags (byte
//     33): bit 0 set means the 5 GHz band is in use, bit 1 the 2 GHz band.
//   - A closed-loop record holds per gain five points, each a power byte in
//     quarter-dB steps and a vpd byte; only as many gains as xpdGain has bits
//     set hold data. An open-loop record (dual-band, openLoopPwrCntl not 0)
//     holds two gains of five points of four bytes (pwrPdg, vpdPdg, pcdac,
//     empty).
//   - A target power entry is a channel byte and 4 or 8 powers in half-dB
//     steps; a channel byte of 0xff marks the entry unused.
//   - A CTL edge is a (channel byte, power byte) pair: dual-band edge j of
//     slot i, chain ch has its channel byte at 2103 + 48i + 16ch + 2j, v4k at
//     279 + 8i + 2j, the power byte right after it. The power byte's low 6
//     bits are the limit in half-dB steps, its top 2 bits a flag; 00 00 is an
//     unused edge. The low nibble of a slot's ctlIndex gives its band and
//     mode: 0, 6, 8 are 5 GHz 11a, HT20, HT40; 1, 2, 5, 7 are 2 GHz CCK, 11g,
//     HT20, HT40.
//   - spurChan 0x8000 ends a modal header's spur list; a value v is
//     (f - 2300) x 10 at 2 GHz, (f - 4800) x 10 at 5 GHz. Template spur bytes
//     are channel bytes, 0 = none.
//   - eeNumCtls, the edge table and antennaGainMax lie past the stored image:
//     in a flash copy they are erased flash. The view describes where they
//     are (for the listing) but nothing judges them.
//
// JSON paths are those of the decoders' JSON and nvdiff's path mode, the
// members joined by '.', array elements by their index:
// "calPiers.calFreqPier5G.3", "5ghz.antennaGainCh.1", "base.MAC",
// "ctl.ctlIndex.2.chain.0.5.pow". A CTL edge's channel is
// "ctl.ctlIndex.I.chain.CH.J.chan" beside its ".pow".
#ifndef WLANDIAG_IMAGE_CAL_VIEW_H_
#define WLANDIAG_IMAGE_CAL_VIEW_H_

#include <stddef.h>
#include <stdint.h>

#include "eeprom_image.h"
#include "image_check.h"  // ImageLayout

// A band; its value is its bit in CapFlags and OpFlags (1 << band).
enum CalBand : uint8_t {
  BAND_5G = 0,
  BAND_2G = 1,
};
enum { CAL_BANDS = 2 };

// "5 GHz" or "2 GHz".
const char *cal_band_name(CalBand band);

// A rate family of the target tables and the CTLs.
enum CalMode : uint8_t {
  MODE_LEGACY,  // 11a at 5 GHz, 11g at 2 GHz (OFDM)
  MODE_CCK,     // 2 GHz only
  MODE_HT20,
  MODE_HT40,
};

// "11a", "11g", "CCK", "HT20", "HT40".
const char *cal_mode_name(CalBand band, CalMode mode);

enum {
  CAL_CHAINS_MAX = 3,
  CAL_GAINS_MAX = 4,      // closed-loop gains per record
  CAL_OPEN_GAINS = 2,     // open-loop gains per record
  TARGET_POWERS_MAX = 8,
  CAL_PATH_MAX = 64,      // room for any path, with its NUL
};

// The calibration piers of one band: a channel byte per pier, and per chain,
// per pier, a record (stored chain-major: chain 0's piers first).
struct CalPierTable {
  CalBand band;
  const char *list;      // "calFreqPier2G": the pier list's key
  const char *list_mhz;  // "calFreqPier2GMHz": its frequencies (JSON)
  const char *records;   // "2Ghz": the records' key, and the text's
                         // "%s Cal Pier %d" heading
  size_t piers_off;
  int piers;
  size_t records_off;  // the record of chain 0, pier 0
  size_t record_bytes;
  int chains;
  // The closed-loop form of a record: gains of CAL_POINTS points, the power
  // bytes of gain g at pwr_off + CAL_POINTS g, its vpd bytes at vpd_off + ...
  // (offsets within the record).
  int gains;
  size_t pwr_off;
  size_t vpd_off;
};

// One target power table.
struct CalTargetTable {
  CalBand band;
  CalMode mode;
  const char *key;  // "2Ghz CCK": the JSON key; with a colon, the text's
                    // heading on a line of its own
  size_t off;           // entry 0
  int entries;
  int powers;  // 4 (TargetPower4 entries) or 8 (TargetPower8)
  size_t entry_bytes;
};

// The CTLs: a ctlIndex byte per slot (0: empty slot), then per slot, per
// chain, edges of two bytes, the channel byte first. The power byte of edge
// j of slot i, chain ch (the byte the listing's pow/flag items print) is at
// chan_off + slot_bytes i + chain_bytes ch + 2j + 1: the printers' data_off
// is chan_off + 1.
struct CalCtlTable {
  size_t index_off;  // ctlIndex
  int slots;
  size_t chan_off;    // the channel byte of slot 0, chain 0, edge 0
  size_t slot_bytes;  // from one slot's edges to the next
  int chains;
  size_t chain_bytes;  // from one chain's edges to the next
  int edges;           // per chain
  size_t count_off;    // eeNumCtls (past the stored image)
  size_t table_off;    // the edge table (past the stored image)
};

// A modal header (one per band).
struct CalModal {
  CalBand band;
  const char *key;  // "5ghz", "2.4ghz"; template "5GHz modal", "2GHz modal"
  size_t off;
};

// Everything the view knows of one layout. The tables are in the order the
// decoders print them (2 GHz first).
struct CalLayout {
  ImageLayout layout;
  int chains;  // chains the layout stores
  unsigned bands_possible;  // 1 << band for each band the layout can hold
  const CalPierTable *pier_tables;
  int pier_table_count;
  const CalTargetTable *target_tables;
  int target_table_count;
  const CalCtlTable *ctl;  // nullptr: no CTLs described (template)
  const CalModal *modals;
  int modal_count;
};

// The description of layout (dual, v4k, template), or nullptr. The template
// layout describes its two modal records only: its calibration, targets and
// CTLs are not described.
const CalLayout *cal_layout(ImageLayout layout);

// The same descriptions by name, for a program that reads one layout only (a
// decoder): naming its own keeps the others' tables out of the program.
extern const CalLayout cal_dual_layout;
extern const CalLayout cal_v4k_layout;
extern const CalLayout cal_template_layout;

// The pier table, target table or modal header of band (or band and mode) in
// a layout's description, or nullptr.
const CalPierTable *cal_pier_table(const CalLayout *l, CalBand band);
const CalTargetTable *cal_target_table(const CalLayout *l, CalBand band,
                                       CalMode mode);
const CalModal *cal_modal(const CalLayout *l, CalBand band);

// --- Values -------------------------------------------------------------

// The frequency of channel byte b in band, in *mhz; false for 0x00 and 0xff.
bool cal_channel_mhz(unsigned b, CalBand band, unsigned *mhz);

// The frequency of a modal header's spurChan value v, in tenths of a MHz
// above the band's base (2300, 4800), in *mhz_x10 (24000 = 2400.0 MHz);
// false for the end mark 0x8000 and for 0 (no spur).
enum { CAL_SPUR_END = 0x8000 };
bool cal_spur_mhz_x10(unsigned v, CalBand band, unsigned *mhz_x10);

// The bands in use, 1 << band for each: CapFlags bits 0 and 1 (dual, v4k),
// OpFlags bits 0 and 1 (template).
unsigned cal_bands(const EepromImage *img, ImageLayout layout);
inline bool cal_band_in_use(unsigned bands, CalBand band) {
  return (bands >> band) & 1;
}

// The chains in use, a mask of chains 0..2: the union of RxMask and TxMask
// (dual), chain 0 (v4k), the two nibbles of TxRxMask (template); limited to
// the chains the layout stores.
unsigned cal_chains(const EepromImage *img, ImageLayout layout);

// Whether the dual-band image's records are open-loop (openLoopPwrCntl not
// 0); false for v4k.
bool cal_open_loop(const EepromImage *img, ImageLayout layout);

// Pier p's channel byte, and its frequency (false when it has none).
unsigned cal_pier_byte(const EepromImage *img, const CalPierTable &t, int p);
bool cal_pier_mhz(const EepromImage *img, const CalPierTable &t, int p,
                  unsigned *mhz);

// The image byte where the record of chain ch, pier p starts.
size_t cal_record_off(const CalPierTable &t, int ch, int p);

// A closed-loop gain: five points, powers in quarter-dB steps.
struct CalCurve {
  uint8_t pwr[CAL_POINTS];  // quarter dB
  uint8_t vpd[CAL_POINTS];
};
void cal_curve(const EepromImage *img, const CalPierTable &t, int ch, int p,
               int gain, CalCurve *c);

// An open-loop gain's five points.
struct CalOpenPoint {
  uint8_t pwrPdg, vpdPdg, pcdac, empty;
};
void cal_open_points(const EepromImage *img, const CalPierTable &t, int ch,
                     int p, int gain, CalOpenPoint pts[CAL_POINTS]);

// A target power entry.
struct CalTarget {
  unsigned channel;  // the channel byte; 0xff: entry not in use
  bool has_mhz;
  unsigned mhz;
  int powers;
  uint8_t pow2x[TARGET_POWERS_MAX];  // half-dB steps, first rate first
};
// Entry n of table t; false when the entry is not in use (channel 0xff),
// the entry still read into *e.
bool cal_target(const EepromImage *img, const CalTargetTable &t, int n,
                CalTarget *e);

// A CTL slot: its ctlIndex, and the band and mode its low nibble names.
struct CalCtlSlot {
  unsigned index;  // 0: empty slot
  bool known;      // the low nibble is one of 0, 6, 8, 1, 2, 5, 7
  CalBand band;
  CalMode mode;
};
bool cal_ctl_kind(unsigned index, CalBand *band, CalMode *mode);
void cal_ctl_slot(const EepromImage *img, const CalCtlTable &ctl, int slot,
                  CalCtlSlot *s);

// A CTL edge, in the band of its slot.
struct CalCtlEdge {
  unsigned channel;  // channel byte
  unsigned power;    // power byte
  unsigned limit2x;  // power & 0x3f: the limit in half-dB steps
  unsigned flag;     // power >> 6
  bool used;         // not 00 00
  bool has_mhz;
  unsigned mhz;
};
size_t cal_ctl_edge_off(const CalCtlTable &ctl, int slot, int ch, int j);
void cal_ctl_edge(const EepromImage *img, const CalCtlTable &ctl, int slot,
                  int ch, int j, CalBand band, CalCtlEdge *e);

// --- JSON paths -------------------------------------------------------------
// Each writes the path into buf (CAL_PATH_MAX bytes, always NUL-ended) and
// returns buf.

// "base.NAME", "base.NAME.I" when i >= 0.
char *cal_base_path(char *buf, const char *name, int i);
// "calPiers.calFreqPier5G.P"
char *cal_pier_path(char *buf, const CalPierTable &t, int p);
// "calPiers.5Ghz.P.CH.G.J.MEMBER", MEMBER "pwr" or "vpd" (open loop:
// "pwrPdg", ...); "calPiers.5Ghz.P.CH.G" when j < 0; "calPiers.5Ghz.P.CH"
// when g < 0.
char *cal_point_path(char *buf, const CalPierTable &t, int p, int ch, int g,
                     int j, const char *member);
// "targetPowers.2Ghz CCK.N.bChannel" when rate < 0,
// "targetPowers.2Ghz CCK.N.dBm.RATE" otherwise.
char *cal_target_path(char *buf, const CalTargetTable &t, int n, int rate);
// "ctl.ctlIndex.I.value"
char *cal_ctl_index_path(char *buf, int slot);
// "ctl.ctlIndex.I.chain.CH.J.MEMBER", MEMBER "pow" or "chan".
char *cal_ctl_edge_path(char *buf, int slot, int ch, int j,
                        const char *member);
// A modal field: "5ghz.NAME", "5ghz.NAME.CH" when ch >= 0 (dual, v4k);
// "5GHz modal.NAME", "5GHz modal.Ch.CH.NAME" (template).
char *cal_modal_path(char *buf, ImageLayout layout, const CalModal &m,
                     const char *name, int ch);
// A spur: "5ghz.Spur.K.spurChan"; template "5GHz modal.Spur.K".
char *cal_spur_path(char *buf, ImageLayout layout, const CalModal &m, int k);

#endif  // WLANDIAG_IMAGE_CAL_VIEW_H_
