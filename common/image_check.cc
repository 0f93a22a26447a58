/*
 * Decides which EEPROM layout an image holds and whether it is intact, from a same-byte blank
 * test, a template-header range test and XOR checksums over two region sizes. image_identify
 * computes every test once and picks the layout in a fixed order; image_check_as starts from that
 * result and rejudges intact for a forced layout. image_check_sum and image_other_layout read the
 * same sums afterwards. kLayouts is the single name table that layout_info and layout_by_key
 * search.
 */
#include "image_check.h"

#include <stddef.h>
#include <string.h>

#include "eeprom_layout.h"

namespace {

const LayoutInfo kLayouts[] = {
    {LAYOUT_UNKNOWN, "unknown", "unknown", nullptr},
    {LAYOUT_BLANK, "blank", "blank", nullptr},
    {LAYOUT_DUAL, "dual", "dual-band", "nvdual"},
    {LAYOUT_V4K, "v4k", "v4k", "nvsolo"},
    {LAYOUT_TEMPLATE, "template", "template", "nvtmpl"},
};

// The checksum word that the region covers first after Version.
enum { CHECKSUM_WORD = offsetof(BaseHeaderCommon, Checksum) / 2 };
// These pin the byte offsets that the reads below rely on: Checksum at byte 2 makes CHECKSUM_WORD
// 1.
static_assert(offsetof(BaseHeaderCommon, Checksum) == 2, "Checksum");
static_assert(offsetof(BaseHeaderCommon, Length) == 4, "Length");
static_assert(offsetof(TemplateHeaderStart, Template) == 1, "Template");

bool in_template_range(unsigned v) {
  return v >= TEMPLATE_NUMBER_MIN && v <= TEMPLATE_NUMBER_MAX;
}

}  // namespace

const LayoutInfo *layout_info(ImageLayout layout) {
  for (const LayoutInfo &l : kLayouts)
    if (l.layout == layout)
      return &l;
  // A layout with no entry falls back to the unknown entry, so callers never get nullptr.
  return &kLayouts[0];
}

const LayoutInfo *layout_by_key(const char *key) {
  // Entries without a decoder, blank and unknown, cannot be chosen by key.
  for (const LayoutInfo &l : kLayouts)
    if (l.decoder != nullptr && strcmp(l.key, key) == 0)
      return &l;
  return nullptr;
}

ChecksumCheck image_checksum(const EepromImage *img, size_t stored_bytes) {
  ChecksumCheck c = {};
  c.stored = eep_u16le(img, offsetof(BaseHeaderCommon, Checksum));
  c.length = eep_u16le(img, offsetof(BaseHeaderCommon, Length));
  // Length caps the region only below the stored size: Length 0xffff over 3256 bytes gives 1628
  // words, Length 101 gives 50.
  size_t bytes = c.length < stored_bytes ? c.length : stored_bytes;
  c.words = (unsigned)(bytes / 2);
  unsigned sum = 0;
  for (size_t w = 0; w < c.words; w++)
    sum ^= eep_u16le(img, 2 * w);
  c.expected_defined = c.words > CHECKSUM_WORD;
  // The sum already includes the stored word, so swapping it for stored ^ sum ^ 0xffff brings the
  // XOR to 0xffff.
  if (c.expected_defined)
    c.expected = (uint16_t)(c.stored ^ sum ^ 0xffff);
  c.holds = c.expected_defined && sum == 0xffff;
  return c;
}

bool image_blank(const EepromImage *img, uint8_t *fill) {
  uint8_t first = eep_u8(img, 0);
  if (first != 0x00 && first != 0xff)
    return false;
  // Every byte must equal byte 0; *fill is left unchanged when the image is not blank.
  for (size_t off = 1; off < EEPROM_BYTES; off++)
    if (eep_u8(img, off) != first)
      return false;
  *fill = first;
  return true;
}

bool image_template_header(const EepromImage *img) {
  return in_template_range(eep_u8(img, offsetof(TemplateHeaderStart, Version))) &&
         in_template_range(eep_u8(img, offsetof(TemplateHeaderStart, Template)));
}

ImageCheck image_identify(const EepromImage *img) {
  ImageCheck c = {};
  c.blank = image_blank(img, &c.fill);
  c.dual = image_checksum(img, DUAL_STORED_BYTES);
  c.v4k = image_checksum(img, V4K_STORED_BYTES);
  if (c.blank)
    c.layout = LAYOUT_BLANK;
  else if (c.v4k.holds)
    c.layout = LAYOUT_V4K;
  else if (c.dual.holds)
    c.layout = LAYOUT_DUAL;
  else if (image_template_header(img))
    c.layout = LAYOUT_TEMPLATE;
  else
    c.layout = LAYOUT_UNKNOWN;
  c.intact = c.layout != LAYOUT_BLANK && c.layout != LAYOUT_UNKNOWN;
  c.fits = c.layout;
  return c;
}

ImageCheck image_check_as(const EepromImage *img, ImageLayout layout) {
  ImageCheck c = image_identify(img);
  // fits keeps identification's layout; only layout and intact change.
  c.layout = layout;
  switch (layout) {
    case LAYOUT_DUAL:
      c.intact = c.dual.holds;
      break;
    case LAYOUT_V4K:
      c.intact = c.v4k.holds;
      break;
    case LAYOUT_TEMPLATE:
      // Template has no checksum, so any image that is not blank counts as intact.
      c.intact = !c.blank;
      break;
    default:
      break;  // identification's own verdict
  }
  return c;
}

const ChecksumCheck *image_check_sum(const ImageCheck *c) {
  if (c->layout == LAYOUT_DUAL)
    return &c->dual;
  if (c->layout == LAYOUT_V4K)
    return &c->v4k;
  return nullptr;
}

const char *image_other_layout(const EepromImage *img, ImageLayout mine,
                               ImageLayout *other) {
  ChecksumCheck dual = image_checksum(img, DUAL_STORED_BYTES);
  ChecksumCheck v4k = image_checksum(img, V4K_STORED_BYTES);
  switch (mine) {
    case LAYOUT_DUAL:
      // A v4k image's Length keeps the dual-band region to the v4k one, so
      // both sums hold on it: the dual-band sum vouches for the image only
      // when it covers more.
      *other = LAYOUT_V4K;
      if (!v4k.holds)
        return nullptr;
      if (!dual.holds)
        return "the dual-band checksum does not hold and the v4k one does";
      // Length 377 gives both regions 188 words, so the dual-band sum proves nothing beyond the
      // v4k one; Length 378 gives it 189.
      return dual.words <= v4k.words
                 ? "its Length is a v4k image's and the v4k checksum holds"
                 : nullptr;
    case LAYOUT_V4K:
      *other = LAYOUT_DUAL;
      return !v4k.holds && dual.holds
                 ? "the v4k checksum does not hold and the dual-band one does"
                 : nullptr;
    case LAYOUT_TEMPLATE:
      if (v4k.holds) {
        *other = LAYOUT_V4K;
        return "the v4k checksum holds";
      }
      *other = LAYOUT_DUAL;
      return dual.holds ? "the dual-band checksum holds" : nullptr;
    // *other is left unchanged for other layouts.
    default:
      return nullptr;
  }
}
