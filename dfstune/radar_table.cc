#include <stdio.h>
#include <string.h>

#include "dfstune.h"

#define FIELD(name, number) {#name, "pe_" #name, offsetof(RadarParams, pe_##name), number}

const RadarParam radar_param_table[RADAR_WORDS] = {
    FIELD(enabled, 32),
    FIELD(firpwr, 1),
    FIELD(rrssi, 2),
    FIELD(height, 3),
    FIELD(prssi, 4),
    FIELD(inband, 5),
    FIELD(relpwr, 10),
    FIELD(relstep, 8),
    FIELD(maxlen, 11),
    FIELD(usefir128, 12),
    FIELD(blockradar, 13),
    FIELD(enmaxrssi, 14),
    FIELD(extchannel, 33),
    FIELD(enrelpwr, 9),
    FIELD(en_relstep_check, 7),
};

#undef FIELD

const RadarParam *radar_param_by_name(const char *name) {
  for (const RadarParam &p : radar_param_table)
    if (strcmp(p.name, name) == 0 || strcmp(p.label, name) == 0)
      return &p;
  return nullptr;
}

const char radar_heading[] = "Radar parameters (raw):";

void radar_print(const uint8_t *rec, size_t len) {
  printf("%s\n", radar_heading);
  for (const RadarParam &r : radar_param_table)
    printf("    %s: %d\n", r.label, (int)radar_word(rec, len, r.offset));
}
