// A synthetic calibration partition: images at the offsets real routers keep
// them, the rest erased flash.
#include <stddef.h>

#include <string>

#include "dual_layout.h"
#include "image_search.h"
#include "samples.h"

namespace {

enum {
  PARTITION_BYTES = 65536,
  DUAL_HEADER_AT = 0x1000,
  DUAL_AT = DUAL_HEADER_AT + SEARCH_HEADER_BEFORE,  // 0x1200
  TEMPLATE_AT = 0x5000,
  TEMPLATE_BLOCK = 4096,
};

// The board's MAC, kept in a block of its own.
const unsigned char kBoardMac[] = {0x00, 0x1b, 0x2c, 0xd0, 0xe1, 0xf6};

}  // namespace

std::string flash_partition() {
  std::string p(PARTITION_BYTES, '\xff');
  for (size_t i = 0; i < sizeof kBoardMac; i++)
    p[i] = (char)kBoardMac[i];

  // The header word, stored as the image's fields are (big-endian), then
  // the image's stored bytes: what lies after them in a driver's copy is
  // not in flash.
  p[DUAL_HEADER_AT] = (char)(SEARCH_HEADER_WORD >> 8);
  p[DUAL_HEADER_AT + 1] = (char)(SEARCH_HEADER_WORD & 0xff);
  ImageBytes dual;
  dual.set_big_endian(true);
  make_dual_closed(dual);
  p.replace(DUAL_AT, DUAL_STORED_BYTES,
            dual.raw().substr(0, DUAL_STORED_BYTES));

  ImageBytes tmpl;
  make_tmpl(tmpl);
  p.replace(TEMPLATE_AT, TEMPLATE_BLOCK, tmpl.raw().substr(0, TEMPLATE_BLOCK));
  return p;
}
