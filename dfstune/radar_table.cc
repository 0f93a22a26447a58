#include <stdio.h>
#include <string.h>

#include "dfstune.h"

const RadarParam radar_param_table[RADAR_WORDS] = {
    {"enabled", "pe_enabled", 12, 32},
    {"firpwr", "pe_firpwr", 0, 1},
    {"rrssi", "pe_rrssi", 1, 2},
    {"height", "pe_height", 2, 3},
    {"prssi", "pe_prssi", 3, 4},
    {"inband", "pe_inband", 4, 5},
    {"relpwr", "pe_relpwr", 5, 10},
    {"relstep", "pe_relstep", 6, 8},
    {"maxlen", "pe_maxlen", 7, 11},
    {"usefir128", "pe_usefir128", 8, 12},
    {"blockradar", "pe_blockradar", 9, 13},
    {"enmaxrssi", "pe_enmaxrssi", 10, 14},
    {"extchannel", "pe_extchannel", 11, 33},
    {"enrelpwr", "pe_enrelpwr", 13, 9},
    {"en_relstep_check", "pe_en_relstep_check", 14, 7},
};

const RadarParam *radar_param_by_name(const char *name) {
  for (const RadarParam &p : radar_param_table)
    if (strcmp(p.name, name) == 0)
      return &p;
  return nullptr;
}

const RadarParam *radar_param_by_number(int number) {
  for (const RadarParam &p : radar_param_table)
    if (p.number == number)
      return &p;
  return nullptr;
}

void radar_print(const RadarParams *p) {
  printf("Radar parameters (raw):\n");
  for (const RadarParam &r : radar_param_table)
    printf("    %s: %d\n", r.label, (int)p->word[r.word]);
}
