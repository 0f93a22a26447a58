// nvsolo: decodes a text dump of a v4k (single-chain, 2 GHz) EEPROM image.
#include <err.h>

#include "exit_status.h"
#include "field_writer.h"
#include "nvsolo.h"
#include "stdout_check.h"
#include "usage.h"

namespace {

// The image lives for the whole run; one fixed array, no heap.
EepromImage image;

}  // namespace

int main(int argc, char **argv) {
  DecoderStart start = decoder_start(argc, argv, "nvsolo", LAYOUT_V4K, &image);
  if (start.loaded) {
    field_set_json(start.opts.json);
    field_begin(start.opts.dump, "v4k");
    eeprom_v4k_print_all(&image);
    field_end();
  }
  if (!stdout_flushed())
    err(STATUS_FAILED, "stdout");
  return start.status;
}
