/*
 * Builds a plausible image for each of the three layouts (dual, v4k, template), changes a few
 * bytes, runs rules_check and compares the findings it reports. Each finding is copied into a Seen
 * value by the collect callback, and listing turns a list of findings into text lines. The table
 * of cases gives each rule one or more faults and the path where its finding must appear. Other
 * tests check that plausible and realistic images stay quiet, that findings read the same in
 * either byte order, and that the rule table matches the manual page and the severity names.
 */
#include "rules.h"

#include <string.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "dual_layout.h"
#include "eeprom_of.h"
#include "plausible_images.h"
#include "tmpl_layout.h"
#include "v4k_layout.h"

namespace {

// Holds a finding as owned strings, so the findings can be compared and listed after rules_check
// returns.
struct Seen {
  Severity severity;
  std::string rule, path, message;
};

// ctx is the vector that findings passes in; each finding is appended in the order the rules
// report it.
void collect(const Finding *f, void *ctx) {
  static_cast<std::vector<Seen> *>(ctx)->push_back(
      {f->severity, f->rule, f->path, f->message});
}

std::vector<Seen> findings(const ImageBytes &b, ImageLayout layout) {
  EepromImage img = eeprom_of(b);
  std::vector<Seen> v;
  // rules_check also returns a count for each severity; the sum of its three entries must equal
  // the number of findings delivered to the callback.
  RuleCounts n = rules_check(&img, layout, collect, &v);
  EXPECT_EQ(v.size(), (size_t)n.n[0] + n.n[1] + n.n[2]);
  return v;
}

// The fields rule r reads (this test builds the table with them).
const char *rule_fields(const Rule &r) {
  // The fields text is a second NUL-terminated string stored right after the reason, so reading
  // one byte past the reason's terminator gives it.
  const char *reason = rule_reason(r);
  return reason + strlen(reason) + 1;
}

std::string listing(const std::vector<Seen> &v) {
  // One line per finding, as "severity: path: message [rule]". A quiet image gives "", so any
  // EXPECT_EQ against "" prints every stray finding when it fails.
  std::string s;
  for (const Seen &f : v)
    s += std::string(severity_name(f.severity)) + ": " + f.path + ": " + f.message +
         " [" + f.rule + "]\n";
  return s;
}

// Byte offsets used below.
using DI = DualImage;
using DM = DualModalHeader;
using VI = V4kImage;
using VM = V4kModalHeader;
using TB = TemplateBaseHeader;
using TM = TemplateModalHeader;
// k5 and k2 are the dual image's two modal headers, whose findings name 5ghz and 2.4ghz; kV is the
// single v4k header and kT2/kT5 the template's two.
const size_t k5 = dual_modal_off(0), k2 = dual_modal_off(1);
const size_t kV = offsetof(VI, modal);
const size_t kT2 = offsetof(TemplateImage, modal2g), kT5 = offsetof(TemplateImage, modal5g);
// The dual-band closed-loop record of band's table at chain ch, pier p.
size_t rec2(size_t ch, size_t p) { return offsetof(DI, calPier2G) + 40 * (4 * ch + p); }
// Records are 40 bytes, with 8 piers per chain here against 4 in rec2; e.g. rec5(1, 2) lies 40 x
// 10 = 400 bytes into calPier5G.
size_t rec5(size_t ch, size_t p) { return offsetof(DI, calPier5G) + 40 * (8 * ch + p); }
// The dual-band CTL edge channel byte of slot s, chain ch, edge j.
size_t edge(size_t s, size_t ch, size_t j) { return 2103 + 48 * s + 16 * ch + 2 * j; }

// Selects the plausible image to build and, through layout_of, the layout passed to rules_check.
enum Which { DUAL, V4K, TMPL };

struct Case {
  const char *rule;
  Which which;
  // Applied to a fresh copy of the plausible image, so one case's fault never reaches another
  // case.
  std::function<void(ImageBytes &)> fault;
  const char *path;  // where the finding is
};

ImageBytes build(Which w) {
  // The one-argument form of plausible::dual and plausible::v4k is used here; the other tests also
  // pass a byte-order flag.
  return w == DUAL ? plausible::dual() : w == V4K ? plausible::v4k() : plausible::tmpl();
}

ImageLayout layout_of(Which w) {
  return w == DUAL ? LAYOUT_DUAL : w == V4K ? LAYOUT_V4K : LAYOUT_TEMPLATE;
}

// Each rule, firing on the plausible image with one fault, at the field's
// path. The smallest fault that breaks it, and where a rule has an edge
// that matters, the value just past it.
const std::vector<Case> &cases() {
  // Built once on first use and shared by EachFiresOnItsFault and TableCovered; a rule may appear
  // in several rows, one per layout or edge case.
  static const std::vector<Case> kCases = {
      // Header.
      {"header.version", DUAL, [](ImageBytes &b) { b.u16(4, 0xd016); }, "base.Version"},
      {"header.minor", V4K, [](ImageBytes &b) { b.u16(4, 0xe040); }, "base.Version"},
      {"header.minor", DUAL, [](ImageBytes &b) { b.u16(4, 0xe000); }, "base.Version"},
      {"header.eepmisc", DUAL, [](ImageBytes &b) { b.u8(7, 0x01); }, "base.eepMisc"},
      {"mac.unset", DUAL, [](ImageBytes &b) { b.fill(12, 6, 0x00); }, "base.MAC"},
      {"mac.unset", TMPL, [](ImageBytes &b) { b.fill(2, 6, 0xff); }, "base.MAC"},
      {"mac.group", V4K, [](ImageBytes &b) { b.u8(12, 0x01); }, "base.MAC"},
      {"mac.local", DUAL, [](ImageBytes &b) { b.u8(12, 0x02); }, "base.MAC"},
      {"mac.placeholder", TMPL,
       [](ImageBytes &b) {
         // Writes 00 02 03 04 05 06: byte 0 is 0, every later byte i is i + 1.
         for (unsigned i = 0; i < 6; i++)
           b.u8(2 + i, i == 0 ? 0 : i + 1);
       },
       "base.MAC"},
      {"regdomain.unset", DUAL, [](ImageBytes &b) { b.u16(8, 0xffff); }, "base.RegDomain.0"},
      {"regdomain.country", V4K, [](ImageBytes &b) { b.u16(8, 0x83e8); }, "base.RegDomain.0"},
      {"regdomain.country", TMPL, [](ImageBytes &b) { b.u16(28, 0x9283); }, "base.RegDomain.0"},
      {"regdomain.country", DUAL, [](ImageBytes &b) { b.u16(8, 0x8000); }, "base.RegDomain.0"},
      // Chains and bands.
      {"chains.mask", DUAL, [](ImageBytes &b) { b.u8(18, 0x00); }, "base.RxMask"},
      {"chains.mask", DUAL, [](ImageBytes &b) { b.u8(19, 0x08); }, "base.TxMask"},
      {"chains.mask", V4K, [](ImageBytes &b) { b.u8(19, 0x03); }, "base.TxMask"},
      {"chains.mask", TMPL, [](ImageBytes &b) { b.u8(32, 0x30); }, "base.TxRxMask"},
      {"bands.enabled", DUAL, [](ImageBytes &b) { b.u8(6, 0x00); }, "base.CapFlags"},
      {"bands.enabled", V4K, [](ImageBytes &b) { b.u8(6, 0x03); }, "base.CapFlags"},
      {"bands.enabled", TMPL, [](ImageBytes &b) { b.u8(33, 0x04); }, "base.OpFlags"},
      {"bands.piers", DUAL, [](ImageBytes &b) { b.fill(336, 8, 0xff); },
       "calPiers.calFreqPier5G.0"},
      {"bands.antctrl", DUAL, [](ImageBytes &b) { b.u32(k5 + 8, 0); }, "5ghz.antCtrlChain.2"},
      {"bands.antctrl", TMPL, [](ImageBytes &b) { b.u16(kT2 + 10, 0); },
       "2GHz modal.Ch.1.AntCtrl"},
      {"bands.xpdgain", DUAL, [](ImageBytes &b) { b.u8(k2 + 38, 0x00); }, "2.4ghz.xpdGain"},
      {"bands.xpdgain", DUAL, [](ImageBytes &b) { b.u8(k5 + 38, 0x16); }, "5ghz.xpdGain"},
      {"bands.xpdgain", V4K, [](ImageBytes &b) { b.u8(kV + offsetof(VM, xpdGain), 0x7); },
       "2.4ghz.xpdGain"},
      // Piers and curves.
      {"piers.order", DUAL, [](ImageBytes &b) { b.u8(336 + 3, 0x78); },
       "calPiers.calFreqPier5G.3"},
      {"piers.order", V4K, [](ImageBytes &b) { b.u8(120 + 1, 0xff); },
       "calPiers.calFreqPier2G.2"},
      {"piers.band", DUAL, [](ImageBytes &b) { b.u8(344, 0x63); }, "calPiers.calFreqPier2G.0"},
      {"piers.band", DUAL, [](ImageBytes &b) { b.u8(336 + 4, 0xe6); },
       "calPiers.calFreqPier5G.4"},
      {"piers.record", DUAL, [](ImageBytes &b) { b.fill(rec5(1, 2), 40, 0); },
       "calPiers.5Ghz.2.1"},
      {"curves.empty", V4K, [](ImageBytes &b) { b.fill(123 + 20 + 5, 5, 0); b.fill(123 + 20 + 15, 5, 0); },
       "calPiers.2Ghz.1.0.1"},
      {"curves.fall", DUAL, [](ImageBytes &b) { b.u8(rec2(2, 1) + 20 + 4, 76); },
       "calPiers.2Ghz.1.2.0.4.vpd"},
      {"curves.fall", DUAL, [](ImageBytes &b) { b.u8(rec2(0, 0) + 5 + 2, 26); },
       "calPiers.2Ghz.0.0.1.2.pwr"},
      {"curves.span", DUAL, [](ImageBytes &b) {
         // vpd 100..104 spans only 4, below the span of 8 that QuietOnWhatRealRadiosHold accepts,
         // so curves.span fires at the last point.
         for (unsigned j = 0; j < 5; j++) b.u8(rec5(0, 4) + 20 + j, 100 + j);
       }, "calPiers.5Ghz.4.0.0.4.vpd"},
      {"curves.extra", DUAL, [](ImageBytes &b) { b.u8(rec5(2, 0) + 15, 1); },
       "calPiers.5Ghz.0.2.3"},
      // Targets.
      {"targets.order", DUAL, [](ImageBytes &b) { b.u8(offsetof(DI, target2G11g) + 5, 0x6b); },
       "targetPowers.2Ghz 11g.1.bChannel"},
      {"targets.band", DUAL, [](ImageBytes &b) { b.u8(offsetof(DI, target5G11a), 0x13); },
       "targetPowers.5Ghz 11a.0.bChannel"},
      {"targets.legacy", V4K, [](ImageBytes &b) { b.fill(offsetof(VI, target2G11g), 15, 0xff); },
       "targetPowers.2Ghz 11g.0.bChannel"},
      {"targets.ht20", DUAL, [](ImageBytes &b) { b.fill(offsetof(DI, target5GHT20), 72, 0xff); },
       "targetPowers.5Ghz HT20.0.bChannel"},
      {"targets.power", DUAL, [](ImageBytes &b) { b.u8(offsetof(DI, target2GCck) + 5 + 1, 0); },
       "targetPowers.2Ghz CCK.1.dBm.0"},
      {"targets.power", V4K, [](ImageBytes &b) { b.u8(offsetof(VI, target2GHT40) + 9 + 8, 64); },
       "targetPowers.2Ghz HT40.1.dBm.7"},
      {"targets.rates", DUAL, [](ImageBytes &b) { b.u8(offsetof(DI, target5GHT40) + 3, 31); },
       "targetPowers.5Ghz HT40.0.dBm.2"},
      // 17 dBm limit; 23 dBm is allowed, 23.5 is not.
      {"targets.ctl", DUAL, [](ImageBytes &b) { b.u8(offsetof(DI, target2GCck) + 1, 47); },
       "targetPowers.2Ghz CCK.0.dBm.0"},
      // CTLs.
      {"ctl.packed", DUAL, [](ImageBytes &b) { b.u8(2079 + 9, 0x31); },
       "ctl.ctlIndex.9.value"},
      {"ctl.duplicate", V4K, [](ImageBytes &b) { b.u8(267 + 3, 0x15); },
       "ctl.ctlIndex.3.value"},
      {"ctl.mode", DUAL, [](ImageBytes &b) { b.u8(2079 + 7, 0x13); }, "ctl.ctlIndex.7.value"},
      {"ctl.band", DUAL, [](ImageBytes &b) { b.u8(2079, 0x11); b.u8(2080, 0x12); b.u8(2081, 0x15); },
       "ctl.ctlIndex"},
      {"ctl.edge-order", DUAL, [](ImageBytes &b) { b.u8(edge(1, 2, 3), 0x60); },
       "ctl.ctlIndex.1.chain.2.3.chan"},
      {"ctl.edge-order", V4K, [](ImageBytes &b) { b.u8(279 + 8 * 2 + 2, 0); b.u8(279 + 8 * 2 + 3, 0); },
       "ctl.ctlIndex.2.chain.0.2.chan"},
      {"ctl.edge-band", DUAL, [](ImageBytes &b) { b.u8(edge(4, 0, 2), 0xd0); },
       "ctl.ctlIndex.4.chain.0.2.chan"},
      {"ctl.edge-none", DUAL, [](ImageBytes &b) { b.fill(edge(0, 1, 0), 16, 0); },
       "ctl.ctlIndex.0.chain.1.0.chan"},
      {"ctl.edge-zero", V4K, [](ImageBytes &b) { b.u8(279 + 8 + 1, 0x40); },
       "ctl.ctlIndex.1.chain.0.0.pow"},
      // Modal values.
      {"modal.antgain", DUAL, [](ImageBytes &b) { b.u8(k2 + 16 + 1, 0xfa); },
       "2.4ghz.antennaGainCh.1"},
      {"modal.antgain", TMPL, [](ImageBytes &b) { b.u8(kT5 + offsetof(TM, AntGain), 21); },
       "5GHz modal.AntGain"},
      {"modal.noisefloor", DUAL, [](ImageBytes &b) { b.u8(k5 + 35, 0xd9); },
       "5ghz.noiseFloorThresCh.0"},
      {"modal.atten", V4K, [](ImageBytes &b) { b.u8(kV + offsetof(VM, xlnaGainCh), 64); },
       "2.4ghz.xlnaGainCh.0"},
      {"modal.atten-spread", DUAL, [](ImageBytes &b) { b.u8(k5 + 20 + 2, 27); },
       "5ghz.txRxAttenCh.2"},
      {"modal.atten-spread", TMPL, [](ImageBytes &b) { b.u8(kT2 + offsetof(TM, atten1_margin), 13); },
       "2GHz modal.Ch.0.atten1_margin"},
      {"modal.settling", DUAL, [](ImageBytes &b) { b.u8(k2 + 19, 0); }, "2.4ghz.switchSettling"},
      {"modal.settling", TMPL, [](ImageBytes &b) { b.u8(kT2 + offsetof(TM, SwitchSettling), 128); },
       "2GHz modal.SwitchSettling"},
      {"modal.adc", V4K, [](ImageBytes &b) { b.u8(kV + offsetof(VM, adcDesiredSize), 0x1e); },
       "2.4ghz.adcDesiredSize"},
      {"modal.txframe", DUAL, [](ImageBytes &b) { b.u8(k5 + offsetof(DM, txFrameToPaOn), 15); },
       "5ghz.txFrameToPaOn"},
      {"modal.txframe", TMPL, [](ImageBytes &b) { b.u8(kT5 + offsetof(TM, TxFrameToXpaOn), 15); },
       "5GHz modal.TxFrameToXpaOn"},
      {"modal.pdgainoverlap", V4K, [](ImageBytes &b) { b.u8(kV + offsetof(VM, pdGainOverlap), 0); },
       "2.4ghz.pdGainOverlap"},
      {"modal.pwrdecrease", DUAL, [](ImageBytes &b) { b.u8(k2 + offsetof(DM, pwrDecreaseFor3Chain), 25); },
       "2.4ghz.pwrDecreaseFor3Chain"},
      {"modal.obdb", DUAL, [](ImageBytes &b) { b.u8(k5 + offsetof(DM, db_ch1), 8); }, "5ghz.db_ch1"},
      {"modal.obdb", V4K, [](ImageBytes &b) { b.u8(kV + offsetof(VM, db_1_2_3), 0x84); },
       "2.4ghz.db_1_3"},
      {"modal.pwrtableoffset", DUAL, [](ImageBytes &b) { b.u8(offsetof(DualBaseHeader, pwr_table_offset), 0xf5); },
       "base.pwr_table_offset"},
      {"modal.pwrtableoffset", TMPL, [](ImageBytes &b) { b.u8(offsetof(TB, pwrTableOffset), 11); },
       "base.pwrTableOffset"},
      // 2390 MHz: (2390 - 2300) x 10 = 900.
      {"modal.spur", DUAL, [](ImageBytes &b) { b.u16(k2 + 84, 900); b.u16(k2 + 88, 0x8000); },
       "2.4ghz.Spur.0.spurChan"},
      {"modal.spur", TMPL, [](ImageBytes &b) { b.u8(kT5 + offsetof(TM, SpurChans) + 1, 0x13); },
       "5GHz modal.Spur.1"},
      // Template.
      {"template.gpio", TMPL, [](ImageBytes &b) { b.u8(offsetof(TB, WlanDisableGpio), 32); },
       "base.WlanDisableGpio"},
      {"template.tuningcaps", TMPL, [](ImageBytes &b) { b.u8(offsetof(TB, TuningCaps), 0xff); },
       "base.TuningCaps.0"},
  };
  // The vector is static, so the reference stays valid for callers.
  return kCases;
}

// Dual and v4k are checked in both byte orders; the template image is built in one order only.
TEST(Rules, QuietOnPlausibleImages) {
  for (bool big : {false, true}) {
    EXPECT_EQ("", listing(findings(plausible::dual(big), LAYOUT_DUAL))) << big;
    EXPECT_EQ("", listing(findings(plausible::v4k(big), LAYOUT_V4K))) << big;
  }
  EXPECT_EQ("", listing(findings(plausible::tmpl(), LAYOUT_TEMPLATE)));
}

// A case passes when at least one finding has both the rule id and the path; other findings on the
// same image are allowed.
TEST(Rules, EachFiresOnItsFault) {
  const Rule *rules;
  size_t count;
  // The table is looked up by id for each matching finding, to compare the severity and the
  // reason.
  rules = rule_table(&count);
  for (const Case &c : cases()) {
    ImageBytes b = build(c.which);
    c.fault(b);
    std::vector<Seen> v = findings(b, layout_of(c.which));
    bool found = false;
    for (const Seen &f : v)
      if (f.rule == c.rule && f.path == c.path) {
        found = true;
        const Rule *r = nullptr;
        // Scans the whole table without stopping, so with duplicate ids the last row would win;
        // TableCovered requires the ids to be unique.
        for (size_t i = 0; i < count; i++)
          if (f.rule == rule_id(rules[i]))
            r = &rules[i];
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(r->severity, f.severity);
        // "what was found: why it matters"
        std::string reason = std::string(": ") + rule_reason(*r);
        EXPECT_GT(f.message.size(), reason.size());
        EXPECT_EQ(reason, f.message.substr(f.message.size() - reason.size()));
      }
    // On failure, prints every finding the faulted image did produce.
    EXPECT_TRUE(found) << c.rule << " at " << c.path << "; found:\n" << listing(v);
  }
}

// Every rule of the table has a case above; ids are unique, and each row
// says what it reads and why.
TEST(Rules, TableCovered) {
  size_t count;
  const Rule *rules = rule_table(&count);
  // ids collects the table's ids and tested the ids named by cases; being sets, count returns 0 or
  // 1.
  std::set<std::string> ids, tested;
  for (const Case &c : cases())
    tested.insert(c.rule);
  for (size_t i = 0; i < count; i++) {
    // insert's second member is false when the id is already present, so this catches a duplicate
    // id.
    EXPECT_TRUE(ids.insert(rule_id(rules[i])).second) << rule_id(rules[i]);
    EXPECT_EQ(1u, tested.count(rule_id(rules[i]))) << rule_id(rules[i]) << " has no case";
    // A rule with no layouts would never run.
    EXPECT_NE(0u, rules[i].layouts) << rule_id(rules[i]);
    // Both the fields string and the reason must be non-empty.
    EXPECT_NE('\0', rule_fields(rules[i])[0]) << rule_id(rules[i]);
    EXPECT_NE('\0', rule_reason(rules[i])[0]) << rule_id(rules[i]);
  }
  // The reverse check: a case naming an id absent from the table is reported as no rule.
  for (const std::string &t : tested)
    EXPECT_EQ(1u, ids.count(t)) << t << " is no rule";
}

// The edges of the thresholds and the facts of real images: each change
// below is quiet.
TEST(Rules, QuietOnWhatRealRadiosHold) {
  // Each change is applied alone to a fresh image, and no change may produce a finding.
  const struct {
    const char *what;
    Which which;
    std::function<void(ImageBytes &)> change;
  } kQuiet[] = {
      // A band not in use: its 0x00 piers, zero modal values, targets and
      // CTLs of any kind are not judged.
      {"5 GHz off", DUAL, [](ImageBytes &b) {
         // With the 5 GHz band out of use, its zeroed modal header, pier list and records are
         // never judged.
         b.u8(6, 0x02);
         b.fill(k5, 104, 0);
         b.fill(336, 8, 0x00);
         b.fill(offsetof(DI, calPier5G), 960, 0);
         b.u8(offsetof(DI, target5G11a), 0x00);
       }},
      {"2 GHz off, its CTLs and targets kept", DUAL, [](ImageBytes &b) {
         // Only the 2 GHz data is cleared; its targets and CTLs are left in place and must still
         // be skipped because the band is not in use.
         b.u8(6, 0x01);
         b.fill(k2, 104, 0);
         b.fill(344, 4, 0x00);
         b.fill(offsetof(DI, calPier2G), 480, 0);
       }},
      // Chains not in use.
      {"one chain", DUAL, [](ImageBytes &b) {
         b.u8(18, 1);
         b.u8(19, 1);
         b.u32(k5 + 4, 0);
         b.fill(rec5(2, 0), 40, 0);
         // The attenuation of chain 2 is changed while only chain 0 is in use, so atten-spread
         // must skip it.
         b.u8(k2 + 20 + 2, 60);
       }},
      // Curves dip by up to 3 counts; the span is exactly 8.
      {"a dip at the end", DUAL, [](ImageBytes &b) {
         // 14 then 13, and 70 then 68, fall by 1 and 2 counts, within the dip that curves.fall
         // allows.
         const unsigned v[] = {14, 13, 31, 46, 92};
         for (unsigned j = 0; j < 5; j++) b.u8(rec2(0, 0) + 20 + j, v[j]);
         const unsigned w[] = {60, 64, 66, 70, 68};
         for (unsigned j = 0; j < 5; j++) b.u8(rec2(1, 0) + 20 + j, w[j]);
       }},
      {"span of 8", V4K, [](ImageBytes &b) {
         // 50, 52 ... 58: vpd[4] - vpd[0] is 8, and T_SPAN fires only when the last point is below
         // vpd[0] + r.lo, so a span of exactly r.lo is quiet.
         for (unsigned j = 0; j < 5; j++) b.u8(123 + 10 + j, 50 + 2 * j);
       }},
      {"one gain", V4K, [](ImageBytes &b) {
         // xpdGain with one bit set gives one gain in use; the cleared curves then lie past that
         // count, and zero curves past it are not reported.
         b.u8(kV + offsetof(VM, xpdGain), 0x8);
         for (unsigned p = 0; p < 3; p++) {
           b.fill(123 + 20 * p + 5, 5, 0);
           b.fill(123 + 20 * p + 15, 5, 0);
         }
       }},
      // A target 6 dB over the most permissive limit (17 dBm): 23 dBm.
      {"6 dB over", DUAL, [](ImageBytes &b) {
         // 46 half-dB steps is 23 dBm; with a limit of 34 (17 dBm) and r.lo of 6 the bound is 34 +
         // 12 = 46, and 46 is not above it; the targets.ctl case writes 47 and fires.
         b.u8(offsetof(DI, target2GCck) + 1, 46);
         b.u8(offsetof(DI, target2GCck) + 2, 46);
       }},
      // Between two edges the larger limit counts: 2422 MHz between 2412
      // (17 dBm) and 2437 (raised to 20 dBm) allows 26 dBm.
      {"between edges", DUAL, [](ImageBytes &b) {
         // The edge limit 40 (20 dBm) is the larger of the two around the channel, so the bound is
         // 40 + 12 = 52, and 52 (26 dBm) passes.
         b.u8(offsetof(DI, target2GCck), 0x7a);
         b.u8(edge(3, 0, 1) + 1, 40);
         b.fill(offsetof(DI, target2GCck) + 1, 4, 52);
       }},
      // Outside a CTL's edges nothing is checked.
      {"outside the edges", DUAL, [](ImageBytes &b) {
         // No CTL edge pair brackets this channel, so most_permissive returns -1 and no limit
         // applies.
         b.u8(offsetof(DI, target2GCck) + 10, 0xb6);
         b.fill(offsetof(DI, target2GCck) + 11, 4, 60);
       }},
      {"noise floor unset", DUAL, [](ImageBytes &b) { b.u8(k5 + 35, 0xff); }},
      {"noise floor edges", V4K, [](ImageBytes &b) {
         b.u8(kV + offsetof(VM, noiseFloorThresCh), 0x9c);  // -100 dBm
       }},
      {"pgaDesiredSize -40 dB", DUAL, [](ImageBytes &b) { b.u8(k2 + 27, 0xb0); }},
      {"antenna gain -5 and 20 dB", DUAL, [](ImageBytes &b) {
         b.u8(k2 + 16, 0xfb);
         b.u8(k2 + 17, 20);
       }},
      {"pwr_table_offset -5 dB", DUAL, [](ImageBytes &b) {
         b.u8(offsetof(DualBaseHeader, pwr_table_offset), 0xfb);
       }},
      {"country 643", DUAL, [](ImageBytes &b) { b.u16(8, 0x8283); }},
      {"2 GHz spurs seen", DUAL, [](ImageBytes &b) {
         // Spurs are stored as tenths of MHz above 2300: 1000 is 2400.0 MHz and 1800 is 2480.0
         // MHz, all inside the range; 0x8000 ends the list.
         const unsigned v[] = {1000, 1400, 1800, 1640, 0x8000};
         for (unsigned k = 0; k < 5; k++) b.u16(k2 + 84 + 4 * k, v[k]);
       }},
      {"spurs after the end", DUAL, [](ImageBytes &b) { b.u16(k2 + 88, 0x1234); }},
      {"GPIO 255", TMPL, [](ImageBytes &b) { b.u8(offsetof(TB, WlanDisableGpio), 255); }},
      {"erased edge table", DUAL, [](ImageBytes &b) { b.fill(3256, 1542, 0xff); }},
      {"unused CTL slots at the end", V4K, [](ImageBytes &b) { b.fill(267 + 4, 8, 0); }},
  };
  // A quiet change that produces findings reports them with its what text.
  for (const auto &q : kQuiet) {
    ImageBytes b = build(q.which);
    q.change(b);
    EXPECT_EQ("", listing(findings(b, layout_of(q.which)))) << q.what;
  }
}

// Findings read the same in either byte order.
TEST(Rules, BothOrders) {
  // The fault values are the same for both orders, and the listing must match word for word,
  // including the decoded 2390.0 MHz.
  for (bool big : {false, true}) {
    ImageBytes b = plausible::dual(big);
    b.u16(8, 0xffff);
    b.u16(dual_modal_off(1) + 84, 900);
    std::vector<Seen> v = findings(b, LAYOUT_DUAL);
    EXPECT_EQ(
        "warning: base.RegDomain.0: 0xffff: the driver falls back to a default "
        "[regdomain.unset]\n"
        "warning: 2.4ghz.Spur.0.spurChan: 2390.0 MHz outside 2400..2500: "
        "mitigation does nothing there [modal.spur]\n",
        listing(v))
        << big;
  }
}

// Identification's leftovers get no rules.
TEST(Rules, OnlyDecodableLayouts) {
  // An empty ImageBytes with a null callback: for these layouts no rule runs, so every count stays
  // 0.
  ImageBytes b;
  for (ImageLayout l : {LAYOUT_UNKNOWN, LAYOUT_BLANK}) {
    EepromImage img = eeprom_of(b);
    RuleCounts n = rules_check(&img, l, nullptr, nullptr);
    EXPECT_EQ(0u, n.n[0] + n.n[1] + n.n[2]);
  }
}

// The manual page lists every rule of the table, in its order, with its
// severity, as ".It Cm ID Pq SEVERITY": the two cannot drift apart.
TEST(Rules, ThePageListsTheTable) {
  // WL_SOURCE_DIR comes from the build and points at the source tree, so the test reads the page
  // there.
  std::ifstream in(WL_SOURCE_DIR "/man/wlandiag-rules.7");
  ASSERT_TRUE(in) << "man/wlandiag-rules.7";
  std::stringstream text;
  text << in.rdbuf();
  std::string page, line;
  // Matches only lines of exactly the form ".It Cm id Pq severity"; other lines of the page are
  // ignored.
  const std::regex item("^\\.It Cm ([a-z0-9.-]+) Pq ([a-z]+)$");
  while (std::getline(text, line)) {
    std::smatch m;
    if (std::regex_match(line, m, item))
      page += m[1].str() + " " + m[2].str() + "\n";
  }
  size_t count;
  const Rule *rules = rule_table(&count);
  std::string table;
  for (size_t i = 0; i < count; i++)
    table += std::string(rule_id(rules[i])) + " " + severity_name((Severity)rules[i].severity) + "\n";
  // Compared as one string, so a missing, extra, reordered or mis-graded rule all fail the test.
  EXPECT_EQ(table, page);
}

TEST(Rules, SeverityNames) {
  // The position in kNames is the Severity value: 0 note, 1 warning, 2 error.
  const char *kNames[] = {"note", "warning", "error"};
  for (int i = 0; i < SEVERITIES; i++) {
    Severity s;
    EXPECT_STREQ(kNames[i], severity_name((Severity)i));
    // The round trip must hold for every name: name to Severity and back.
    ASSERT_TRUE(severity_by_name(kNames[i], &s));
    EXPECT_EQ(i, (int)s);
  }
  Severity s;
  // Only exact names match: a plural form and the empty string are both rejected.
  EXPECT_FALSE(severity_by_name("errors", &s));
  EXPECT_FALSE(severity_by_name("", &s));
}

}  // namespace
