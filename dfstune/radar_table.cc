/*
 * Maps each radar parameter's short name and its "pe_" label to the parameter's byte offset in the
 * record. The table's order fixes the order radar_print lists the words and the line each falls
 * on.
 */
#include <stdio.h>
#include <string.h>

#include "dfstune.h"

#define FIELD(name) {#name, "pe_" #name, offsetof(RadarParams, pe_##name)}

const RadarParam radar_param_table[RADAR_WORDS] = {
    FIELD(enabled),
    FIELD(firpwr),
    FIELD(rrssi),
    FIELD(height),
    FIELD(prssi),
    FIELD(inband),
    FIELD(relpwr),
    FIELD(relstep),
    FIELD(maxlen),
    FIELD(usefir128),
    FIELD(blockradar),
    FIELD(enmaxrssi),
    FIELD(extchannel),
    FIELD(enrelpwr),
    FIELD(en_relstep_check),
};

#undef FIELD

const RadarParam *radar_param_by_name(const char *name) {
  for (const RadarParam &p : radar_param_table)
    if (strcmp(p.name, name) == 0 || strcmp(p.label, name) == 0)
      return &p;
  return nullptr;
}

unsigned radar_param_line(const RadarParam *p) {
  return 2 + (unsigned)(p - radar_param_table);
}

const char radar_heading[] = "Radar parameters (raw):";

void radar_print(const uint8_t *rec, size_t len) {
  printf("%s\n", radar_heading);
  // Words lying past len print as 0.
  for (const RadarParam &r : radar_param_table)
    printf("    %s: %d\n", r.label, (int)radar_word(rec, len, r.offset));
}
