// The rules, declared once. Each row: id, layouts, severity, the fields it
// reads, why a wrong value matters, what a finding reports (a format of the
// values the check hands over), the family and test that check it and the
// fields they read, and the thresholds (lo, hi; a frequency is judged
// against the bands' ranges below), in the units the manual page gives
// (wlandiag-rules(7)): tuning one is a change of this table alone.
#include "rule_ctx.h"
#include "rules.h"

namespace {

enum : unsigned char { E = SEVERITY_ERROR, W = SEVERITY_WARNING, N = SEVERITY_NOTE };
enum : unsigned char {
  DUAL = RULE_DUAL,
  V4K = RULE_V4K,
  CHK = RULE_CHECKSUMMED,
  TPL = RULE_TEMPLATE,
  ALL = RULE_ALL,
};

// The row's parts in the order they read best; BANDS_MHZ expanded first.
#define RULE(...) RULE_ROW(__VA_ARGS__)
// The id, its reason and (for the tests) the fields are one string, each
// part ended by a NUL: a pointer per rule, not three.
#ifdef WLANDIAG_RULE_FIELDS
#define RULE_TEXT(id, reason, fields) id "\0" reason "\0" fields
#else
#define RULE_TEXT(id, reason, fields) id "\0" reason
#endif
#define RULE_ROW(id, layouts, sev, fields, reason, found, check, test, arg, arg2, lo, hi) \
  {RULE_TEXT(id, reason, fields), found, check, layouts, sev, test, arg, arg2, lo, hi}
// Where a rule judges a frequency against its band: the bands' ranges below
// (rule_band_mhz), not lo and hi.
#define BANDS_MHZ 0, 0
#define MAC_FMT "%02lx:%02lx:%02lx:%02lx:%02lx:%02lx"
#define ORDER_FMT "%ld MHz after %ld MHz\0%ld MHz after unused %ld"
#define BAND_FMT "%ld MHz outside %ld..%ld\0" "0x%02lx: no frequency"

const Rule kRules[] = {
    // Header.
    RULE("header.version", CHK, E, "base.Version", "not this layout",
         "0x%04lx", FAM_HEADER, T_VERSION, 0, 0, 14, 14),
    RULE("header.minor", CHK, W, "base.Version", "real images hold 1 to 63",
         "minor %ld", FAM_HEADER, T_MINOR, 0, 0, 1, 63),
    RULE("header.eepmisc", CHK, W, "base.eepMisc", "bit 0 belies the byte order",
         "0x%02lx", FAM_HEADER, T_EEPMISC, 0, 0,
         0, 0),
    RULE("mac.unset", ALL, E, "base.MAC", "unset address", MAC_FMT,
         FAM_HEADER, T_MAC_UNSET, 0, 0, 0, 0),
    RULE("mac.group", ALL, E, "base.MAC", "a group address",
         MAC_FMT, FAM_HEADER, T_MAC_GROUP, 0, 0, 0, 0),
    RULE("mac.local", ALL, N, "base.MAC", "locally administered",
         MAC_FMT, FAM_HEADER, T_MAC_LOCAL, 0, 0, 0, 0),
    RULE("mac.placeholder", ALL, N, "base.MAC", "a placeholder",
         MAC_FMT, FAM_HEADER, T_MAC_PLACEHOLDER, 0, 0, 0, 0),
    RULE("regdomain.unset", ALL, W, "base.RegDomain.0",
         "the driver falls back to a default", "0x%04lx", FAM_HEADER,
         T_REG_UNSET, 0, 0, 0, 0),
    RULE("regdomain.country", ALL, W, "base.RegDomain.0",
         "no such country",
         "0x%04lx", FAM_HEADER, T_REG_COUNTRY, 0, 0, 1, 999),
    // Chains and bands.
    RULE("chains.mask", ALL, E, "base.RxMask base.TxMask base.TxRxMask",
         "no chain, or one it lacks", "0x%02lx: mask 0x%lx outside "
         "0x%lx..0x%lx", FAM_HEADER, T_MASKS, 0, 0, 1, 7),
    RULE("bands.enabled", ALL, E, "base.CapFlags base.OpFlags",
         "no band, or one it lacks",
         "0x%02lx",
         FAM_HEADER, T_BANDS, 0, 0, 0, 0),
    RULE("bands.piers", CHK, E, "calPiers.calFreqPier2G calPiers.calFreqPier5G",
         "band uncalibrated", "no pier",
         FAM_LISTS, T_NONE, SRC_PIERS, -1, 0, 0),
    RULE("bands.antctrl", ALL, E, "antCtrlChain, template Ch.AntCtrl",
         "no antenna", "chain %ld: 0",
         FAM_MODAL, T_NONZERO, F_ANT_CTRL, 1, 0, 0),
    RULE("bands.xpdgain", CHK, E, "xpdGain",
         "1 to 4 gains needed",
         "0x%02lx: %ld gains of %ld", FAM_MODAL, T_XPD, F_XPD_GAIN, 1, 1,
         15),
    // Piers and curves (bands and chains in use).
    RULE("piers.order", CHK, E, "calPiers.calFreqPier2G calPiers.calFreqPier5G",
         "piers must ascend", ORDER_FMT, FAM_LISTS, T_ORDER, SRC_PIERS,
         -1, 0, 0),
    RULE("piers.band", CHK, E, "calPiers.calFreqPier2G calPiers.calFreqPier5G",
         "calibrates nothing", BAND_FMT, FAM_LISTS, T_BAND,
         SRC_PIERS, -1, BANDS_MHZ),
    RULE("piers.record", CHK, E, "calPiers.2Ghz calPiers.5Ghz",
         "no power control",
         "chain %ld, %ld MHz: all zero", FAM_CURVES, T_RECORD, 0, 0, 0, 0),
    RULE("curves.empty", CHK, E, "calPiers.*.pwr calPiers.*.vpd xpdGain",
         "power uncontrolled",
         "gain %ld: all zero", FAM_CURVES, T_EMPTY, 0, 0, 0, 0),
    RULE("curves.fall", CHK, E, "calPiers.*.pwr calPiers.*.vpd",
         "control runs away",
         "vpd %ld, then %ld\0%ld.%02ld, then %ld.%02ld dBm",
         FAM_CURVES, T_FALL, 0, 0, 3, 0),
    RULE("curves.span", CHK, E, "calPiers.*.vpd",
         "too flat", "vpd %ld..%ld, under %ld", FAM_CURVES, T_SPAN, 0, 0, 8, 0),
    RULE("curves.extra", CHK, W, "calPiers.*.pwr calPiers.*.vpd xpdGain",
         "xpdGain may be wrong",
         "gain %ld past the count, %ld such", FAM_CURVES,
         T_EXTRA, 0, 0, 0, 0),
    // Targets (bands in use).
    RULE("targets.order", CHK, E, "targetPowers.*.bChannel",
         "entries must ascend", ORDER_FMT, FAM_LISTS, T_ORDER,
         SRC_TARGETS, -1, 0, 0),
    RULE("targets.band", CHK, E, "targetPowers.*.bChannel",
         "no such channel", BAND_FMT, FAM_LISTS, T_BAND,
         SRC_TARGETS, -1, BANDS_MHZ),
    RULE("targets.legacy", CHK, E, "targetPowers.2Ghz 11g, 5Ghz 11a",
         "band has no power", "no entry",
         FAM_LISTS, T_NONE, SRC_TARGETS, MODE_LEGACY, 0, 0),
    RULE("targets.ht20", CHK, W, "targetPowers.2Ghz HT20, 5Ghz HT20",
         "11n rates get no set power", "no entry",
         FAM_LISTS, T_NONE, SRC_TARGETS, MODE_HT20, 0, 0),
    RULE("targets.power", CHK, W, "targetPowers.*.dBm",
         "0.5 to 31.5 dBm expected", "%ld.%ld dBm at %ld MHz",
         FAM_TARGETS, T_POWER, 0, 0, 1, 63),
    RULE("targets.rates", CHK, W, "targetPowers.*.dBm",
         "faster needs no more",
         "rate %ld %ld.%ld, rate %ld %ld.%ld dBm", FAM_TARGETS, T_RATES, 0,
         0, 0, 0),
    RULE("targets.ctl", CHK, W, "targetPowers.*.dBm ctl.ctlIndex",
         "corrupt data or wrong units",
         "%ld.%ld dBm at %ld MHz, limit %ld.%ld",
         FAM_TARGETS, T_OVER_CTL, 0, 0, 6, 0),
    // CTLs.
    RULE("ctl.packed", CHK, W, "ctl.ctlIndex", "a driver may stop at a gap",
         "0x%02lx in %ld after empty %ld", FAM_SLOTS, T_PACKED, 0, 0, 0, 0),
    RULE("ctl.duplicate", CHK, E, "ctl.ctlIndex",
         "one is ignored", "0x%02lx, as slot %ld", FAM_SLOTS, T_DUPLICATE, 0, 0, 0, 0),
    RULE("ctl.mode", CHK, W, "ctl.ctlIndex", "no such mode",
         "0x%02lx: mode %ld", FAM_SLOTS, T_MODE, 0, 0, 0, 0),
    RULE("ctl.band", CHK, W, "ctl.ctlIndex base.CapFlags", "no band-edge limits", "none for %ld GHz", FAM_SLOTS, T_CTL_BAND, 0, 0, 0,
         0),
    RULE("ctl.edge-order", CHK, E, "ctl.ctlIndex.*.chan", "edges must ascend",
         ORDER_FMT, FAM_LISTS, T_ORDER, SRC_EDGES, -1, 0, 0),
    RULE("ctl.edge-band", CHK, E, "ctl.ctlIndex.*.chan",
         "limits no channel", BAND_FMT, FAM_LISTS, T_BAND,
         SRC_EDGES, -1, BANDS_MHZ),
    RULE("ctl.edge-none", CHK, E, "ctl.ctlIndex.*.chan", "limits nothing",
         "no edge", FAM_LISTS, T_NONE, SRC_EDGES, -1, 0, 0),
    RULE("ctl.edge-zero", CHK, W, "ctl.ctlIndex.*.pow", "silences the channel",
         "limit 0 at 0x%02lx", FAM_LISTS, T_EDGE_ZERO, SRC_EDGES, -1, 0, 0),
    // Modal values (bands and chains in use).
    RULE("modal.antgain", ALL, W, "antennaGainCh, template AntGain",
         "lowers power", "%ld dB outside %ld..%ld",
         FAM_MODAL, T_RANGE, F_ANT_GAIN, 1, -5, 20),
    RULE("modal.noisefloor", CHK, W, "noiseFloorThresCh",
         "carrier sense goes wrong", "%ld dBm outside %ld..%ld",
         FAM_MODAL, T_UNSET_OK, F_NOISE_FLOOR, 1, -100, -40),
    RULE("modal.atten", ALL, W,
         "txRxAttenCh rxTxMarginCh xlnaGainCh, template Ch.Atten1 Ch.atten1_margin",
         "a 6-bit setting", "%ld outside %ld..%ld", FAM_MODAL, T_RANGE, F_ATTEN, 3, 0, 63),
    RULE("modal.atten-spread", ALL, W,
         "txRxAttenCh rxTxMarginCh xlnaGainCh, template Ch.Atten1 Ch.atten1_margin",
         "chains differ little", "chain %ld %ld, chain %ld %ld: over %ld apart",
         FAM_MODAL, T_SPREAD, F_ATTEN, 3, 8, 0),
    RULE("modal.settling", ALL, W, "switchSettling, template SwitchSettling",
         "switching needs time", "%ld outside %ld..%ld", FAM_MODAL,
         T_RANGE, F_SETTLING, 1, 1, 127),
    RULE("modal.adc", ALL, W, "adcDesiredSize", "AGC aims below full scale",
         "%ld dB outside %ld..%ld", FAM_MODAL, T_RANGE, F_ADC, 1, -64, -1),
    RULE("modal.txframe", ALL, W,
         "txFrameToPaOn txFrameToXpaOn txFrameToDataStart, template alike",
         "amplifiers on before data", "%ld, data start %ld",
         FAM_MODAL, T_TXFRAME, F_PA_ON, 2, 0, 0),
    RULE("modal.pdgainoverlap", CHK, W, "pdGainOverlap", "detector gains must overlap",
         "%ld outside %ld..%ld", FAM_MODAL, T_RANGE, F_OVERLAP, 1, 1, 15),
    RULE("modal.pwrdecrease", DUAL, W, "pwrDecreaseFor2Chain pwrDecreaseFor3Chain",
         "starves MIMO rates", "%ld.%ld dB outside %ld..%ld",
         FAM_MODAL, T_RANGE2X, F_DEC2, 2, 0, 12),
    RULE("modal.obdb", CHK, W, "ob db ob_ch1 db_ch1, v4k ob_0..ob_3 db_1_0..db_2_4",
         "a 3-bit bias setting", "%ld outside %ld..%ld", FAM_MODAL, T_RANGE, F_OBDB, 0, 0,
         7),
    RULE("modal.pwrtableoffset", DUAL | TPL, W,
         "base.pwr_table_offset, template base.pwrTableOffset", "shifts all powers",
         "%ld dB outside %ld..%ld", FAM_HEADER, T_PWR_OFFSET, 0, 0, -10, 10),
    RULE("modal.spur", ALL, W, "Spur.*.spurChan, template Spur",
         "mitigation does nothing there",
         "%ld.%ld MHz outside %ld..%ld", FAM_MODAL, T_SPUR, F_SPUR, 1, BANDS_MHZ),
    // Template only.
    RULE("template.gpio", TPL, W,
         "base.EepromWriteGpio WlanDisableGpio WlanLedGpio RxBandSelectGpio",
         "no such pin", "pin %ld", FAM_HEADER, T_GPIO, 0, 0, 0,
         31),
    RULE("template.tuningcaps", TPL, W, "base.TuningCaps.0",
         "the crystal stays untuned", "0x%02lx", FAM_HEADER, T_TUNING, 0, 0, 0, 0),
};

}  // namespace

// The bands, by CalBand: 4900..5925 MHz and 2400..2500 MHz.
const short rule_band_mhz[CAL_BANDS][2] = {{4900, 5925}, {2400, 2500}};

const Rule *rule_table(size_t *count) {
  *count = sizeof kRules / sizeof kRules[0];
  return kRules;
}
