// nvsolo: decodes a text dump or a raw copy of a v4k (single-chain, 2 GHz) EEPROM image.
#include "decoder_cli.h"
#include "nvsolo.h"

int main(int argc, char **argv) {
  static const DecoderSpec kDecoder = {LAYOUT_V4K, eeprom_v4k_sections};
  return decoder_main(argc, argv, kDecoder);
}
