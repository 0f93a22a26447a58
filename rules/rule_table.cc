// The rules, declared once. Each row: id, layouts, severity, the fields it
// reads, why a wrong value matters, what a finding reports (a format of the
// values the check hands over), the family and test that check it and the
// fields they read, and the thresholds (lo, hi; the 5 GHz band's lo5, hi5
// where a rule has two), in the units the manual page gives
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
#define RULE_ROW(id, layouts, sev, fields, reason, found, check, test, arg, arg2, lo, hi, \
                 lo5, hi5)                                                                \
  {id, fields, reason, found, check, layouts, sev, test, arg, arg2, lo, hi, lo5, hi5}
// Where a rule reads a band's frequencies: 2400..2500 MHz and 4900..5925 MHz.
#define BANDS_MHZ 2400, 2500, 4900, 5925
#define MAC_FMT "%02lx:%02lx:%02lx:%02lx:%02lx:%02lx"
#define ORDER_FMT "%ld MHz after %ld MHz|%ld MHz after unused entry %ld"
#define BAND_FMT "%ld MHz outside %ld..%ld MHz|channel byte 0x%02lx has no frequency"

const Rule kRules[] = {
    // Header.
    RULE("header.version", CHK, E, "base.Version", "only major version 14 has this layout",
         "0x%04lx is version %ld.%ld", check_header, T_VERSION, 0, 0, 14, 14, 0, 0),
    RULE("header.minor", CHK, W, "base.Version", "real images hold minor versions 1 to 63",
         "minor version %ld", check_header, T_MINOR, 0, 0, 1, 63, 0, 0),
    RULE("header.eepmisc", CHK, W, "base.eepMisc", "a driver reads the fields in its order",
         "0x%02lx: bit 0 disagrees with Length's byte order", check_header, T_EEPMISC, 0, 0,
         0, 0, 0, 0),
    RULE("mac.unset", ALL, E, "base.MAC", "no station may use it", MAC_FMT " is unset",
         check_header, T_MAC_UNSET, 0, 0, 0, 0, 0, 0),
    RULE("mac.group", ALL, E, "base.MAC", "a group address names no one station",
         MAC_FMT " has the group bit set", check_header, T_MAC_GROUP, 0, 0, 0, 0, 0, 0),
    RULE("mac.local", ALL, N, "base.MAC", "not a maker's address",
         MAC_FMT " is locally administered", check_header, T_MAC_LOCAL, 0, 0, 0, 0, 0, 0),
    RULE("mac.placeholder", ALL, N, "base.MAC", "a placeholder: the system supplies the MAC",
         MAC_FMT " is the common placeholder", check_header, T_MAC_PLACEHOLDER, 0, 0, 0, 0,
         0, 0),
    RULE("regdomain.unset", ALL, W, "base.RegDomain.0",
         "erased: the driver falls back to a default domain", "0x%04lx", check_header,
         T_REG_UNSET, 0, 0, 0, 0, 0, 0),
    RULE("regdomain.country", ALL, W, "base.RegDomain.0",
         "no country has this number: the channels allowed are wrong",
         "0x%04lx names country %ld", check_header, T_REG_COUNTRY, 0, 0, 1, 999, 0, 0),
    // Chains and bands.
    RULE("chains.mask", ALL, E, "base.RxMask base.TxMask base.TxRxMask",
         "the radio would use no chain or one it lacks", "0x%02lx: mask 0x%lx outside "
         "0x%lx..0x%lx", check_header, T_MASKS, 0, 0, 1, 7, 0, 0),
    RULE("bands.enabled", ALL, E, "base.CapFlags base.OpFlags",
         "the radio would offer no band or one it lacks",
         "0x%02lx enables no band|0x%02lx enables 5 GHz, which this layout lacks",
         check_header, T_BANDS, 0, 0, 0, 0, 0, 0),
    RULE("bands.piers", CHK, E, "calPiers.calFreqPier2G calPiers.calFreqPier5G",
         "a band in use cannot be calibrated without a pier", "no pier in a band in use",
         check_lists, T_NONE, SRC_PIERS, -1, 0, 0, 0, 0),
    RULE("bands.antctrl", ALL, E, "antCtrlChain, template Ch.AntCtrl",
         "a chain in use would have no antenna switched", "0 for chain %ld, in use",
         check_modal, T_NONZERO, F_ANT_CTRL, 1, 0, 0, 0, 0),
    RULE("bands.xpdgain", CHK, E, "xpdGain",
         "the power detector needs 1 to 4 gains the records hold",
         "0x%02lx: %ld gains, the records hold %ld", check_modal, T_XPD, F_XPD_GAIN, 1, 1,
         15, 0, 0),
    // Piers and curves (bands and chains in use).
    RULE("piers.order", CHK, E, "calPiers.calFreqPier2G calPiers.calFreqPier5G",
         "piers must be used first and ascend", ORDER_FMT, check_lists, T_ORDER, SRC_PIERS,
         -1, 0, 0, 0, 0),
    RULE("piers.band", CHK, E, "calPiers.calFreqPier2G calPiers.calFreqPier5G",
         "a pier outside its band calibrates nothing", BAND_FMT, check_lists, T_BAND,
         SRC_PIERS, -1, BANDS_MHZ),
    RULE("piers.record", CHK, E, "calPiers.2Ghz calPiers.5Ghz",
         "an empty record gives no transmit power control",
         "chain %ld at %ld MHz: all %ld bytes zero", check_curves, T_RECORD, 0, 0, 0, 0, 0,
         0),
    RULE("curves.empty", CHK, E, "calPiers.*.pwr calPiers.*.vpd xpdGain",
         "a gain in use without points leaves power uncontrolled",
         "gain %ld in use, all points zero", check_curves, T_EMPTY, 0, 0, 0, 0, 0, 0),
    RULE("curves.fall", CHK, E, "calPiers.*.pwr calPiers.*.vpd",
         "a detector curve must rise: power control would run away",
         "vpd falls from %ld to %ld|power falls from %ld.%02ld to %ld.%02ld dBm",
         check_curves, T_FALL, 0, 0, 3, 0, 0, 0),
    RULE("curves.span", CHK, E, "calPiers.*.vpd",
         "a flat curve cannot tell one power from another", "vpd %ld to %ld, under %ld "
         "counts", check_curves, T_SPAN, 0, 0, 8, 0, 0, 0),
    RULE("curves.extra", CHK, W, "calPiers.*.pwr calPiers.*.vpd xpdGain",
         "data in a gain xpdGain does not use: xpdGain may be wrong",
         "gain %ld holds data, %ld gains past the xpdGain count in all", check_curves,
         T_EXTRA, 0, 0, 0, 0, 0, 0),
    // Targets (bands in use).
    RULE("targets.order", CHK, E, "targetPowers.*.bChannel",
         "entries must be used first and ascend", ORDER_FMT, check_lists, T_ORDER,
         SRC_TARGETS, -1, 0, 0, 0, 0),
    RULE("targets.band", CHK, E, "targetPowers.*.bChannel",
         "a target outside its band applies to no channel", BAND_FMT, check_lists, T_BAND,
         SRC_TARGETS, -1, BANDS_MHZ),
    RULE("targets.legacy", CHK, E, "targetPowers.2Ghz 11g, 5Ghz 11a",
         "without legacy targets the band has no set power", "no entry in a band in use",
         check_lists, T_NONE, SRC_TARGETS, MODE_LEGACY, 0, 0, 0, 0),
    RULE("targets.ht20", CHK, W, "targetPowers.2Ghz HT20, 5Ghz HT20",
         "without HT20 targets 11n rates get no set power", "no entry in a band in use",
         check_lists, T_NONE, SRC_TARGETS, MODE_HT20, 0, 0, 0, 0),
    RULE("targets.power", CHK, W, "targetPowers.*.dBm",
         "a target from 0.5 to 31.5 dBm is expected", "%ld.%ld dBm at %ld MHz",
         check_targets, T_POWER, 0, 0, 1, 63, 0, 0),
    RULE("targets.rates", CHK, W, "targetPowers.*.dBm",
         "faster rates need a cleaner signal, so no more power",
         "rate %ld at %ld.%ld dBm above rate %ld at %ld.%ld dBm", check_targets, T_RATES, 0,
         0, 0, 0, 0, 0),
    RULE("targets.ctl", CHK, W, "targetPowers.*.dBm ctl.ctlIndex",
         "far above every limit of its mode: corrupt data or wrong units",
         "%ld.%ld dBm at %ld MHz, the mode's highest limit there %ld.%ld dBm",
         check_targets, T_OVER_CTL, 0, 0, 6, 0, 0, 0),
    // CTLs.
    RULE("ctl.packed", CHK, W, "ctl.ctlIndex", "a driver may stop at the first empty slot",
         "0x%02lx in slot %ld after empty slot %ld", check_slots, T_PACKED, 0, 0, 0, 0, 0,
         0),
    RULE("ctl.duplicate", CHK, E, "ctl.ctlIndex",
         "two limits for one domain and mode: one is ignored", "0x%02lx again, as in slot "
         "%ld", check_slots, T_DUPLICATE, 0, 0, 0, 0, 0, 0),
    RULE("ctl.mode", CHK, W, "ctl.ctlIndex", "a mode no target table has",
         "0x%02lx: mode %ld is none of 0-2, 5-8", check_slots, T_MODE, 0, 0, 0, 0, 0, 0),
    RULE("ctl.band", CHK, W, "ctl.ctlIndex base.CapFlags", "a band in use without band-edge "
         "limits", "no CTL for the %ld GHz band, in use", check_slots, T_CTL_BAND, 0, 0, 0,
         0, 0, 0),
    RULE("ctl.edge-order", CHK, E, "ctl.ctlIndex.*.chan", "edges must be used first and ascend",
         ORDER_FMT, check_lists, T_ORDER, SRC_EDGES, -1, 0, 0, 0, 0),
    RULE("ctl.edge-band", CHK, E, "ctl.ctlIndex.*.chan",
         "an edge outside its band limits no channel", BAND_FMT, check_lists, T_BAND,
         SRC_EDGES, -1, BANDS_MHZ),
    RULE("ctl.edge-none", CHK, E, "ctl.ctlIndex.*.chan", "a limit without edges limits nothing",
         "no edge", check_lists, T_NONE, SRC_EDGES, -1, 0, 0, 0, 0),
    RULE("ctl.edge-zero", CHK, W, "ctl.ctlIndex.*.pow", "a limit of 0 dBm silences the channel",
         "limit 0 at channel byte 0x%02lx", check_lists, T_EDGE_ZERO, SRC_EDGES, -1, 0, 0, 0,
         0),
    // Modal values (bands and chains in use).
    RULE("modal.antgain", ALL, W, "antennaGainCh, template AntGain",
         "the driver lowers power by the antenna gain", "%ld dB outside %ld..%ld dB",
         check_modal, T_RANGE, F_ANT_GAIN, 1, -5, 20, 0, 0),
    RULE("modal.noisefloor", CHK, W, "noiseFloorThresCh",
         "a wrong floor blinds or deafens carrier sense", "%ld dBm outside %ld..%ld dBm",
         check_modal, T_UNSET_OK, F_NOISE_FLOOR, 1, -100, -40, 0, 0),
    RULE("modal.atten", ALL, W,
         "txRxAttenCh rxTxMarginCh xlnaGainCh, template Ch.Atten1 Ch.atten1_margin",
         "a 6-bit setting", "%ld outside %ld..%ld", check_modal, T_RANGE, F_ATTEN, 3, 0, 63,
         0, 0),
    RULE("modal.atten-spread", ALL, W,
         "txRxAttenCh rxTxMarginCh xlnaGainCh, template Ch.Atten1 Ch.atten1_margin",
         "chains of one radio differ little", "chain %ld %ld, chain %ld %ld: over %ld apart",
         check_modal, T_SPREAD, F_ATTEN, 3, 8, 0, 0, 0),
    RULE("modal.settling", ALL, W, "switchSettling, template SwitchSettling",
         "the receiver needs time after switching", "%ld outside %ld..%ld", check_modal,
         T_RANGE, F_SETTLING, 1, 1, 127, 0, 0),
    RULE("modal.adc", ALL, W, "adcDesiredSize", "gain control aims this far below full scale",
         "%ld dB outside %ld..%ld dB", check_modal, T_RANGE, F_ADC, 1, -64, -1, 0, 0),
    RULE("modal.txframe", ALL, W,
         "txFrameToPaOn txFrameToXpaOn txFrameToDataStart, template alike",
         "amplifiers must be on before data starts", "%ld after txFrameToDataStart %ld",
         check_modal, T_TXFRAME, F_PA_ON, 2, 0, 0, 0, 0),
    RULE("modal.pdgainoverlap", CHK, W, "pdGainOverlap", "gains of the detector must overlap",
         "%ld outside %ld..%ld", check_modal, T_RANGE, F_OVERLAP, 1, 1, 15, 0, 0),
    RULE("modal.pwrdecrease", DUAL, W, "pwrDecreaseFor2Chain pwrDecreaseFor3Chain",
         "more would starve multi-chain rates", "%ld.%ld dB outside %ld..%ld dB",
         check_modal, T_RANGE2X, F_DEC2, 2, 0, 12, 0, 0),
    RULE("modal.obdb", CHK, W, "ob db ob_ch1 db_ch1, v4k ob_0..ob_3 db_1_0..db_2_4",
         "a 3-bit bias setting", "%ld outside %ld..%ld", check_modal, T_RANGE, F_OBDB, 0, 0,
         7, 0, 0),
    RULE("modal.pwrtableoffset", DUAL | TPL, W,
         "base.pwr_table_offset, template base.pwrTableOffset", "it shifts every power table",
         "%ld dB outside %ld..%ld dB", check_header, T_PWR_OFFSET, 0, 0, -10, 10, 0, 0),
    RULE("modal.spur", ALL, W, "Spur.*.spurChan, template Spur",
         "spur mitigation aimed outside the band does nothing",
         "%ld.%ld MHz outside %ld..%ld MHz", check_modal, T_SPUR, F_SPUR, 1, BANDS_MHZ),
    // Template only.
    RULE("template.gpio", TPL, W,
         "base.EepromWriteGpio WlanDisableGpio WlanLedGpio RxBandSelectGpio",
         "no such pin: 0 to 31, or 255 for none", "pin %ld", check_header, T_GPIO, 0, 0, 0,
         31, 0, 0),
    RULE("template.tuningcaps", TPL, W, "base.TuningCaps.0",
         "the crystal would be left untuned", "0x%02lx", check_header, T_TUNING, 0, 0, 0, 0,
         0, 0),
};

}  // namespace

const Rule *rule_table(size_t *count) {
  *count = sizeof kRules / sizeof kRules[0];
  return kRules;
}
