// Fuzz target: the dump loader, then each decoder printing the loaded image,
// as nvdual, nvsolo and nvtmpl do after loading, as text and as JSON (-j).
// The input is the dump file's contents.
#include <err.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "decoder_cli.h"
#include "dump_load.h"
#include "field_writer.h"
#include "nvdual.h"
#include "nvsolo.h"
#include "nvtmpl.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // The printed text goes nowhere; its formatting still runs.
  if (freopen("/dev/null", "w", stdout) == nullptr)
    err(1, "/dev/null");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static EepromImage image;
  memset(&image, 0, sizeof image);
  load_eeprom_dump_buffer(data, size, "dump", &image);
  for (int json = 0; json < 2; json++) {
    field_set_json(json != 0);
    field_begin("dump", "dual");
    decoder_print(&image, eeprom_dual_sections);
    field_end();
    field_begin("dump", "v4k");
    decoder_print(&image, eeprom_v4k_sections);
    field_end();
    field_begin("dump", "template");
    decoder_print(&image, eeprom_template_sections);
    field_end();
  }
  fflush(stdout);
  return 0;
}
