// The families of rules on the headers: the base header (version, byte
// order, MAC, regulatory domain, chains and bands, the template's own
// fields), and the modal headers of the bands in use.
#include <stdio.h>

#include "dual_layout.h"
#include "rule_ctx.h"
#include "tmpl_layout.h"

namespace {

using B = BaseHeaderCommon;
using T = TemplateBaseHeader;

// A base header byte by name.
struct BaseByte {
  const char *name;
  unsigned char off;
};

// Two separate bytes, one finding each.
const BaseByte kMasks[] = {{"RxMask", offsetof(B, RxMask)}, {"TxMask", offsetof(B, TxMask)}};
// The template packs both masks into one byte. Both entries name that byte, and the T_MASKS loop
// reads its low half for k 0 and its high half for k 1.
const BaseByte kTxRxMask[] = {{"TxRxMask", offsetof(T, TxRxMask)},
                              {"TxRxMask", offsetof(T, TxRxMask)}};
const BaseByte kGpio[] = {
    {"EepromWriteGpio", offsetof(T, EepromWriteGpio)},
    {"WlanDisableGpio", offsetof(T, WlanDisableGpio)},
    {"WlanLedGpio", offsetof(T, WlanLedGpio)},
    {"RxBandSelectGpio", offsetof(T, RxBandSelectGpio)},
};

// The range lo..hi is inclusive, so a value equal to lo or hi passes.
bool outside(const Rule &r, long v) { return v < r.lo || v > r.hi; }

}  // namespace

// The MAC, Version and RegDomain are read for every rule before its test is chosen. The MAC bytes
// fill v[0..5], so a MAC finding's format prints all six.
void check_header(RuleCtx *c, const Rule &r) {
  const EepromImage *img = c->img;
  const bool tmpl = c->layout == LAYOUT_TEMPLATE;
  char path[CAL_PATH_MAX];
  long *v = c->v;
  unsigned char mac[6];
  bool all00 = true, allff = true;
  for (size_t i = 0; i < 6; i++) {
    // The template keeps the MAC at its own offset, while the other layouts use
    // BaseHeaderCommon's.
    mac[i] = eep_u8(img, (tmpl ? offsetof(T, MAC) : offsetof(B, MAC)) + i);
    v[i] = mac[i];
    all00 = all00 && mac[i] == 0x00;
    allff = allff && mac[i] == 0xff;
  }
  // Version is read at BaseHeaderCommon's offset for every layout, the template included.
  const unsigned version = eep_u16(img, offsetof(B, Version));
  const unsigned reg = eep_u16(img, tmpl ? offsetof(T, RegDomain) : offsetof(B, RegDomain));
  const char *name = nullptr;  // the field, when a finding is made
  int index = -1;              // its element
  switch (r.test) {
    case T_VERSION:
      v[0] = version;
      // Only the top four bits are judged here. For 0xE00C that is 14, and T_MINOR judges the low
      // twelve bits, 12.
      if (outside(r, version >> 12))
        name = "Version";
      break;
    case T_MINOR:
      v[0] = version & 0xfff;
      if (outside(r, v[0]))
        name = "Version";
      break;
    case T_EEPMISC:
      v[0] = eep_u8(img, offsetof(B, eepMisc));
      // The eepMisc endian bit must agree with the byte order the image was read in.
      if (((v[0] & EEPMISC_BIG_ENDIAN) != 0) != img->big_endian)
        name = "eepMisc";
      break;
    case T_MAC_UNSET:
      if (all00 || allff)
        name = "MAC";
      break;
    case T_MAC_GROUP:
      // The group bit (bit 0 of the first byte) is reported except for all-0xff, which T_MAC_UNSET
      // already reports.
      if ((mac[0] & 1) && !allff)
        name = "MAC";
      break;
    case T_MAC_LOCAL:
      // Bit 1 set and bit 0 clear in the first byte; a byte with both bits set was already taken
      // by T_MAC_GROUP.
      if ((mac[0] & 3) == 2)
        name = "MAC";
      break;
    case T_MAC_PLACEHOLDER: {  // 00:02:03:04:05:06
      // Counts from byte 1 how many bytes equal their index plus one, stopping at the first that
      // does not.
      int i = 1;
      while (i < 6 && mac[i] == i + 1)
        i++;
      if (mac[0] == 0 && i == 6)
        name = "MAC";
      break;
    }
    case T_REG_UNSET:
      v[0] = reg, index = 0;
      if (reg == 0xffff)
        name = "RegDomain";
      break;
    case T_REG_COUNTRY:
      v[0] = reg, index = 0;
      // Judged only when the top bit is set and the value is not 0xffff. Bits 12–14 must then be
      // clear and the low 12 bits within lo..hi.
      if (reg != 0xffff && (reg & 0x8000) && ((reg & 0x7000) || outside(r, reg & 0x0fff)))
        name = "RegDomain";
      break;
    case T_BANDS:
      name = tmpl ? "OpFlags" : "CapFlags";
      v[0] = eep_u8(img, tmpl ? offsetof(T, OpFlags) : offsetof(B, CapFlags));
      // No band, or one the layout lacks.
      if ((v[0] & 3) != 0 && !(v[0] & 3 & ~c->view->bands_possible))
        name = nullptr;
      break;
    case T_MASKS:
    case T_GPIO: {
      // Each byte of the list, or each half of the template's one mask byte
      // (one finding for it); a pin 0xff is none.
      const bool masks = r.test == T_MASKS;
      const BaseByte *list = !masks ? kGpio : tmpl ? kTxRxMask : kMasks;
      // For masks, the limit is the widest mask the layout's chains allow (3 chains give 7),
      // capped at the rule's hi.
      long hi = masks ? (1 << c->view->chains) - 1 : r.hi;
      if (hi > r.hi)
        hi = r.hi;
      v[2] = r.lo, v[3] = hi;
      for (int k = 0; k < (masks ? 2 : 4); k++) {
        v[0] = v[1] = eep_u8(img, list[k].off);
        if (masks && tmpl)
          v[1] = (v[0] >> (4 * k)) & 0xf;
        // A GPIO of 0xff means no pin and is never reported; a mask is always judged.
        if ((v[1] < r.lo || v[1] > hi) && (masks || v[1] != 0xff)) {
          rule_hit(c, r, cal_base_path(path, list[k].name, -1));
          // Both halves share one byte and one path, so the template reports at most one finding
          // for them.
          if (masks && tmpl)
            break;
        }
      }
      return;
    }
    case T_TUNING:
      v[0] = eep_u8(img, offsetof(T, TuningCaps)), index = 0;
      // Both all-zero and all-ones bytes are reported.
      if (v[0] == 0x00 || v[0] == 0xff)
        name = "TuningCaps";
      break;
    case T_PWR_OFFSET:
      name = tmpl ? "pwrTableOffset" : "pwr_table_offset";
      // Any non-template layout reads this at DualBaseHeader's offset.
      v[0] = eep_s8(img, tmpl ? offsetof(T, pwrTableOffset)
                              : offsetof(DualBaseHeader, pwr_table_offset));
      v[1] = r.lo, v[2] = r.hi;
      if (!outside(r, v[0]))
        name = nullptr;
      break;
  }
  if (name != nullptr)
    rule_hit(c, r, cal_base_path(path, name, index));
}

void check_modal(RuleCtx *c, const Rule &r) {
  const ModalMap &mm = *c->modal;
  // The fields judged are either the layout's ob/db list, or arg2 consecutive map entries starting
  // at arg.
  const ModalField *fields = r.arg == F_OBDB ? mm.obdb : &mm.f[r.arg];
  const int nfields = r.arg == F_OBDB ? mm.obdb_count : r.arg2;
  char path[CAL_PATH_MAX];
  long *v = c->v;
  for (int i = 0; i < c->view->modal_count; i++) {
    const CalModal &m = c->view->modals[i];
    if (!cal_band_in_use(c->bands, m.band))
      continue;
    // For spurs the limits are the band's MHz range, not the rule's lo and hi.
    const long lo = r.test == T_SPUR ? rule_band_mhz[m.band][0] : r.lo;
    const long hi = r.test == T_SPUR ? rule_band_mhz[m.band][1] : r.hi;
    for (int k = 0; k < nfields; k++) {
      const ModalField &f = fields[k];
      if (f.count == 0)
        continue;
      if (r.test == T_TXFRAME) {  // PA, XPA on against data start
        // Each field is compared with txFrameToDataStart at chain 0, and is reported without a
        // chain index.
        v[0] = modal_value(c, m, f, 0);
        v[1] = modal_value(c, m, mm.f[F_DATA_START], 0);
        if (v[0] > v[1])
          rule_hit(c, r, modal_field_path(path, c, m, f, -1));
        continue;
      }
      if (r.test == T_SPREAD) {  // across the chains in use
        // v: the highest chain and value, the lowest chain and value.
        v[0] = -1;
        for (int ch = 0; ch < f.count; ch++) {
          if (!chain_in_use(c, ch))
            continue;
          const long x = modal_value(c, m, f, ch);
          const bool first = v[0] < 0;
          if (first || x > v[1])
            v[0] = ch, v[1] = x;
          if (first || x < v[3])
            v[2] = ch, v[3] = x;
        }
        v[4] = r.lo;
        // The spread is highest minus lowest, reported at the highest chain. With values 10, 4 and
        // 7 and lo 5, 6 > 5, so chain 0 is reported.
        if (v[0] >= 0 && v[1] - v[3] > r.lo)
          rule_hit(c, r, modal_field_path(path, c, m, f, (int)v[0]));
        continue;
      }
      for (int ch = 0; ch < f.count; ch++) {
        // Fields that are not arrays, such as spur lists, are read for every entry whatever the
        // chain mask.
        if (f.array && !chain_in_use(c, ch))
          continue;
        long x = modal_value(c, m, f, ch);
        // The value against lo..hi, in 1/scale of the thresholds' unit.
        long scale = r.test == T_RANGE2X ? 2 : 1;  // half-dB steps against dB
        if (r.test == T_SPUR) {  // in tenths of a MHz
          unsigned x10, mhz;
          if (f.width == 1) {  // template: channel bytes, 0 = none
            if (!cal_channel_mhz((unsigned)x, m.band, &mhz))
              continue;
            x10 = 10 * mhz;
          } else {
            // Each spur is a SpurEntry, so its first 16-bit word is read at that stride. The list
            // ends at CAL_SPUR_END.
            x = eep_u16(c->img, m.off + (size_t)f.off + sizeof(SpurEntry) * (size_t)ch);
            if (x == CAL_SPUR_END)
              break;
            if (!cal_spur_mhz_x10((unsigned)x, m.band, &x10))
              continue;
          }
          x = (long)x10, scale = 10;
        }
        v[0] = x, v[1] = lo, v[2] = hi;
        if (scale > 1)
          v[0] = x / scale, v[1] = x % scale * (10 / scale), v[2] = lo, v[3] = hi;
        // The thresholds are scaled up rather than x divided down, so a half step still counts.
        // For example, x = 7 half-dB against hi 3 dB compares 7 with 6.
        bool bad = x < scale * lo || x > scale * hi;
        if (r.test == T_UNSET_OK) {
          bad = bad && x != -1;
        } else if (r.test == T_NONZERO) {
          v[0] = ch;
          // Only zero is bad here, whatever lo and hi say, and v[0] becomes the chain.
          bad = x == 0;
        } else if (r.test == T_XPD) {
          const CalPierTable *pt = cal_pier_table(c->view, m.band);
          // xpdGain is a bit mask, so the number of gains is its set bits: 0x0d gives 3. That
          // count must not exceed the gains the band's pier records hold, which is 0 when there is
          // no pier table.
          v[1] = bits_set((unsigned)x), v[2] = pt != nullptr ? pt->gains : 0;
          bad = bad || v[1] > v[2];
        }
        if (bad)
          rule_hit(c, r, r.test == T_SPUR ? cal_spur_path(path, c->layout, m, ch)
                                          : modal_field_path(path, c, m, f, ch));
      }
    }
  }
}
