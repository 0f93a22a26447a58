// nvtmpl: decodes a text dump or a raw copy of a template-layout EEPROM image.
#include "decoder_cli.h"
#include "nvtmpl.h"

int main(int argc, char **argv) {
  static const DecoderSpec kDecoder = {LAYOUT_TEMPLATE, eeprom_template_sections};
  return decoder_main(argc, argv, kDecoder);
}
