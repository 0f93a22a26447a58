// v4k calibration piers and target power tables.
#include "eeprom_print.h"
#include "v4k_layout.h"
#include "nvsolo.h"

namespace {

using I = V4kImage;

void print_cal_record(const EepromImage *img, size_t rec) {
  print_cal_closed(img, rec + offsetof(V4kCalRecord, pwr),
                   rec + offsetof(V4kCalRecord, vpd),
                   (int)LAYOUT_COUNT(V4kCalRecord, pwr));
}

const PierBand kBand = {"2Ghz",
                        "calFreqPier2G",
                        "calFreqPier2GMHz",
                        offsetof(I, calFreqPier2G),
                        (int)LAYOUT_COUNT(I, calFreqPier2G),
                        offsetof(I, calPier2G),
                        sizeof(V4kCalRecord),
                        (int)LAYOUT_COUNT(I, calPier2G),
                        print_cal_record};

const TargetTable kTargets[] = {
    TARGET_TABLE(I, "2Ghz CCK:", target2GCck),
    TARGET_TABLE(I, "2Ghz 11g:", target2G11g),
    TARGET_TABLE(I, "2Ghz HT20:", target2GHT20),
    TARGET_TABLE(I, "2Ghz HT40:", target2GHT40),
};

}  // namespace

void eeprom_v4k_calpiers_print(const EepromImage *img, size_t) {
  print_pier_band(img, kBand);
  field_text("\n");
}

void eeprom_v4k_targets_print(const EepromImage *img, size_t) {
  print_target_tables(img, kTargets, sizeof kTargets / sizeof kTargets[0]);
}
