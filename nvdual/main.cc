// nvdual: decodes a text dump or a raw copy of a dual-band EEPROM image.
#include "decoder_cli.h"
#include "nvdual.h"

int main(int argc, char **argv) {
  static const DecoderSpec kDecoder = {LAYOUT_DUAL, eeprom_dual_sections};
  return decoder_main(argc, argv, kDecoder);
}
