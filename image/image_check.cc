/*
 * Works out which EEPROM layout an image holds, in which byte order, and whether its checksum
 * holds. image_identify is the entry point. It tests for a blank image first, then reads bytes 0
 * and 1 as Length in little- and then big-endian order through layout_by_length, checksums the
 * matched layout over layout_stored_bytes, and falls back to the template header. It leaves
 * img->big_endian set to the order it settled on, and every later eep_u16/eep_u32 read by the
 * decoders depends on that flag.
 */
#include "image_check.h"

#include <stddef.h>
#include <string.h>

#include "eeprom_layout.h"

namespace {

// Entry i must describe ImageLayout value i, which the in_order static_assert checks. Entries with
// a null decoder cannot be picked by layout_by_key.
constexpr LayoutInfo kLayouts[] = {
    {LAYOUT_UNKNOWN, "unknown", "unknown", nullptr},
    {LAYOUT_BLANK, "blank", "blank", nullptr},
    {LAYOUT_DUAL, "dual", "dual-band", "nvdual"},
    {LAYOUT_V4K, "v4k", "v4k", "nvsolo"},
    {LAYOUT_TEMPLATE, "template", "template", "nvtmpl"},
};

// The checksum word that the region covers after Length.
enum { CHECKSUM_WORD = offsetof(BaseHeaderCommon, Checksum) / 2 };
static_assert(offsetof(BaseHeaderCommon, Length) == 0, "Length");

// There is no bounds check here, so callers must keep off below EEPROM_BYTES; image_clear does
// this by capping to. For example, off 5 replaces the high byte of word 2.
void set_byte(EepromImage *img, size_t off, uint8_t v) {
  uint16_t &w = img->words[off >> 1];
  w = (off & 1) ? (uint16_t)((w & 0x00ff) | v << 8)
                : (uint16_t)((w & 0xff00) | v);
}

// Each layout's entry at its own index, so that layout_info looks up none.
constexpr bool in_order() {
  for (size_t i = 0; i < sizeof kLayouts / sizeof kLayouts[0]; i++)
    if (kLayouts[i].layout != (ImageLayout)i)
      return false;
  return true;
}
static_assert(in_order(), "kLayouts in the order of ImageLayout");

}  // namespace

// Not inlined: a call is smaller than the lookup where a program asks often.
__attribute__((noinline)) const LayoutInfo *layout_info(ImageLayout layout) {
  size_t i = (size_t)layout;
  // A value outside the table falls back to entry 0, the unknown layout.
  return &kLayouts[i < sizeof kLayouts / sizeof kLayouts[0] ? i : 0];
}

const LayoutInfo *layout_by_key(const char *key) {
  for (const LayoutInfo &l : kLayouts)
    if (l.decoder != nullptr && strcmp(l.key, key) == 0)
      return &l;
  return nullptr;
}

size_t layout_stored_bytes(ImageLayout layout) {
  return layout == LAYOUT_DUAL  ? (size_t)DUAL_STORED_BYTES
         : layout == LAYOUT_V4K ? (size_t)V4K_STORED_BYTES
                                : 0;
}

bool order_by_name(const char *name, OrderChoice *order) {
  if (strcmp(name, "big") == 0)
    *order = ORDER_BIG;
  else if (strcmp(name, "little") == 0)
    *order = ORDER_LITTLE;
  else
    return false;
  return true;
}

const char *order_name(bool big_endian) {
  return big_endian ? "big" : "little";
}

ImageLayout layout_by_length(const uint8_t b0, const uint8_t b1,
                             bool big_endian) {
  // For example, bytes b8 0c read little-endian give 0x0cb8 = 3256, the dual-band size. Read
  // big-endian they give 0xb80c, which matches no layout.
  unsigned length = big_endian ? (unsigned)(b0 << 8 | b1) : (unsigned)(b1 << 8 | b0);
  if (length == DUAL_STORED_BYTES)
    return LAYOUT_DUAL;
  if (length == V4K_STORED_BYTES)
    return LAYOUT_V4K;
  return LAYOUT_UNKNOWN;
}

ChecksumCheck image_checksum(const EepromImage *img, size_t stored_bytes) {
  ChecksumCheck c = {};
  c.stored = eep_u16(img, offsetof(BaseHeaderCommon, Checksum));
  c.length = eep_u16(img, offsetof(BaseHeaderCommon, Length));
  // A Length above the stored size is cut to it: 0xffff on a dual-band image gives 3256 bytes, or
  // 1628 words. An odd byte count rounds down, so 101 gives 50 words.
  size_t bytes = c.length < stored_bytes ? c.length : stored_bytes;
  c.words = (unsigned)(bytes / 2);
  unsigned sum = 0;
  for (size_t w = 0; w < c.words; w++)
    sum ^= eep_u16(img, 2 * w);
  // The Checksum is word 1, so the region must hold at least 2 words; otherwise the stored value
  // takes no part in the sum.
  c.expected_defined = c.words > CHECKSUM_WORD;
  if (c.expected_defined)
    c.expected = (uint16_t)(c.stored ^ sum ^ 0xffff);
  c.holds = c.expected_defined && sum == 0xffff;
  return c;
}

bool image_blank(const EepromImage *img, uint8_t *fill) {
  // 0xff bytes first (none or some), then only 0x00 bytes; word by word,
  // the one word where they may meet byte by byte.
  size_t w = 0;
  // The scan skips leading 0xffff words, then at most one 0x00ff word (bytes ff 00), and requires
  // all remaining words to be zero.
  while (w < EEPROM_WORDS && img->words[w] == 0xffff)
    w++;
  *fill = w > 0 ? 0xff : 0x00;
  if (w < EEPROM_WORDS && img->words[w] == 0x00ff) {  // bytes ff 00
    *fill = 0xff;
    w++;
  }
  for (; w < EEPROM_WORDS; w++)
    if (img->words[w] != 0)
      return false;
  return true;
}

bool image_template_header(const EepromImage *img) {
  return template_header_bytes(
      eep_u8(img, offsetof(TemplateBaseHeader, Version)),
      eep_u8(img, offsetof(TemplateBaseHeader, Template)));
}

ImageCheck image_identify(EepromImage *img, OrderChoice order) {
  ImageCheck c = {};
  c.layout = LAYOUT_UNKNOWN;
  c.other_order = LAYOUT_UNKNOWN;
  c.blank = image_blank(img, &c.fill);
  // The order is set even for a blank image: the forced order, or little-endian under
  // ORDER_DETECT.
  img->big_endian = order == ORDER_BIG;
  if (c.blank) {
    c.layout = LAYOUT_BLANK;
    return c;
  }
  // These are raw bytes, so the result does not depend on the big_endian flag set above.
  uint8_t b0 = eep_u8(img, 0), b1 = eep_u8(img, 1);
  for (int try_big = 0; try_big < 2; try_big++) {
    bool big = try_big == 1;
    ImageLayout l = layout_by_length(b0, b1, big);
    if (l == LAYOUT_UNKNOWN)
      continue;
    bool allowed = order == ORDER_DETECT || big == (order == ORDER_BIG);
    // A match in an order the caller forbade goes only into other_order. The layout then stays
    // unknown unless the template header fits.
    if (!allowed) {
      c.other_order = l;
      continue;
    }
    c.layout = l;
    img->big_endian = big;
    // The order must be set first, because image_checksum reads every word through eep_u16.
    c.sum = image_checksum(img, layout_stored_bytes(l));
    c.intact = c.sum.holds;
    bool misc_big = eep_u8(img, offsetof(BaseHeaderCommon, eepMisc)) &
                    EEPMISC_BIG_ENDIAN;
    c.misc_disagrees = misc_big != big;
    break;
  }
  // The template check runs only when no Length matched, so img->big_endian keeps the forced order
  // here, or little-endian.
  if (c.layout == LAYOUT_UNKNOWN && image_template_header(img)) {
    c.layout = LAYOUT_TEMPLATE;
    c.intact = true;
  }
  c.big_endian = img->big_endian;
  return c;
}

const char *image_other_layout(const ImageCheck *c, ImageLayout mine,
                               ImageLayout *other) {
  // For blank or unknown images the default case returns nullptr, but *other has still been
  // written.
  if (c->layout == mine)
    return nullptr;
  *other = c->layout;
  switch (c->layout) {
    case LAYOUT_DUAL:
      return "its Length is a dual-band image's";
    case LAYOUT_V4K:
      return "its Length is a v4k image's";
    case LAYOUT_TEMPLATE:
      return "its header is a template's";
    default:
      return nullptr;
  }
}

bool image_erased(const EepromImage *img, size_t from, size_t to) {
  if (to > EEPROM_BYTES)
    to = EEPROM_BYTES;
  // An empty range counts as not erased.
  if (from >= to)
    return false;
  for (size_t off = from; off < to; off++)
    if (eep_u8(img, off) != 0xff)
      return false;
  return true;
}

void image_clear(EepromImage *img, size_t from, size_t to) {
  if (to > EEPROM_BYTES)
    to = EEPROM_BYTES;
  for (size_t off = from; off < to; off++)
    set_byte(img, off, 0);
}
