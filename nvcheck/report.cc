// nvcheck's output. The text form, per file:
//
//   FILE: VERDICT
//     Version 0x%04x, Length 0x%04x (%u bytes), Checksum 0x%04x, EXPECTED
//     MAC %02x:%02x:%02x:%02x:%02x:%02x, RegDomain 0x%04x 0x%04x, RxMask 0x%02x, TxMask 0x%02x
//
// for the checksummed layouts (and an unknown image, read as their common
// base header), or
//
//     Version %u, Template %u, MAC %02x:%02x:%02x:%02x:%02x:%02x
//
// for the template layout; a blank image has its verdict line only.
//
// The JSON form, one object per line:
//
//   {"file":F,"layout":L,"intact":B,"decoder":D,"checksum":{"stored":N,"expected":N}}
//
// with "checksum" for the dual and v4k layouts only (expected null when the
// region does not cover the checksum) and "decoder" null for blank and unknown.
#include <stddef.h>
#include <stdio.h>

#include "eeprom_layout.h"
#include "json_out.h"
#include "name_text.h"
#include "nvcheck.h"

namespace {

using B = BaseHeaderCommon;
using T = TemplateHeaderStart;

void print_mac(const EepromImage *img, size_t off) {
  printf("MAC %02x:%02x:%02x:%02x:%02x:%02x", eep_u8(img, off),
         eep_u8(img, off + 1), eep_u8(img, off + 2), eep_u8(img, off + 3),
         eep_u8(img, off + 4), eep_u8(img, off + 5));
}

// "Checksum 0x%04x" and what the layout expects of it.
void print_checksum(const ChecksumCheck *s) {
  printf("Checksum 0x%04x, ", s->stored);
  if (s->holds)
    printf("as expected");
  else if (s->expected_defined)
    printf("expected 0x%04x", s->expected);
  else
    printf("none expected (Length covers no checksum)");
}

// The summary of a checksummed layout's base header; sum is the layout's
// checksum, or nullptr for an image of no known layout (both sums shown).
void print_base_summary(const EepromImage *img, const ImageCheck *c,
                        const ChecksumCheck *sum) {
  unsigned length = eep_u16le(img, offsetof(B, Length));
  printf("  Version 0x%04x, Length 0x%04x (%u bytes), ",
         eep_u16le(img, offsetof(B, Version)), length, length);
  if (sum != nullptr) {
    print_checksum(sum);
  } else {
    printf("Checksum 0x%04x, expected ", c->v4k.stored);
    const ChecksumCheck *sums[] = {&c->v4k, &c->dual};
    const char *names[] = {"v4k", "dual-band"};
    for (int i = 0; i < 2; i++) {
      if (sums[i]->expected_defined)
        printf("%s0x%04x as %s", i ? ", " : "", sums[i]->expected, names[i]);
      else
        printf("%snone as %s", i ? ", " : "", names[i]);
    }
  }
  printf("\n  ");
  print_mac(img, offsetof(B, MAC));
  printf(", RegDomain 0x%04x 0x%04x, RxMask 0x%02x, TxMask 0x%02x\n",
         eep_u16le(img, offsetof(B, RegDomain[0])),
         eep_u16le(img, offsetof(B, RegDomain[1])), eep_u8(img, offsetof(B, RxMask)),
         eep_u8(img, offsetof(B, TxMask)));
}

void print_template_summary(const EepromImage *img) {
  printf("  Version %u, Template %u, ", eep_u8(img, offsetof(T, Version)),
         eep_u8(img, offsetof(T, Template)));
  print_mac(img, offsetof(T, MAC));
  printf("\n");
}

// The verdict line.
void print_verdict(const char *file, const ImageCheck *c) {
  const LayoutInfo *l = layout_info(c->layout);
  printf("%s: ", name_text(file).s);
  if (c->intact) {
    if (c->layout == LAYOUT_TEMPLATE)
      printf("template image (this layout has no checksum): decode with %s\n",
             l->decoder);
    else
      printf("%s image, intact: decode with %s\n", l->title, l->decoder);
    return;
  }
  switch (c->layout) {
    case LAYOUT_BLANK:
      printf("blank image, every byte 0x%02x (erased or never written): "
             "nothing to decode\n", c->fill);
      return;
    case LAYOUT_UNKNOWN:
      printf("unknown image: neither the v4k nor the dual-band checksum "
             "holds, and the header is not a template's\n");
      return;
    default:
      break;
  }
  // A layout asked for that the image does not fit.
  printf("not an intact %s image: ", l->title);
  if (c->blank) {
    printf("blank, every byte 0x%02x\n", c->fill);
    return;
  }
  printf("its checksum does not hold");
  const LayoutInfo *fits = layout_info(c->fits);
  if (fits->decoder != nullptr)
    printf(" (it reads as a %s image: %s)", fits->title, fits->decoder);
  printf("\n");
}

}  // namespace

void nvcheck_print_text(const char *file, const EepromImage *img,
                        const ImageCheck *c) {
  print_verdict(file, c);
  if (c->blank)
    return;
  if (c->layout == LAYOUT_TEMPLATE)
    print_template_summary(img);
  else
    print_base_summary(img, c, image_check_sum(c));
}

void nvcheck_print_json(const char *file, const ImageCheck *c) {
  const LayoutInfo *l = layout_info(c->layout);
  printf("{\"file\":");
  json_write_string(stdout, file);
  printf(",\"layout\":\"%s\",\"intact\":%s,\"decoder\":", l->key,
         c->intact ? "true" : "false");
  if (l->decoder != nullptr)
    printf("\"%s\"", l->decoder);
  else
    printf("null");
  if (const ChecksumCheck *s = image_check_sum(c)) {
    printf(",\"checksum\":{\"stored\":%u,\"expected\":", s->stored);
    if (s->expected_defined)
      printf("%u}", s->expected);
    else
      printf("null}");
  }
  printf("}\n");
}

int nvcheck_report(const char *file, const EepromImage *img, ImageLayout as,
                   CheckOutput out) {
  ImageCheck c = as == LAYOUT_UNKNOWN ? image_identify(img)
                                      : image_check_as(img, as);
  if (out == OUTPUT_TEXT)
    nvcheck_print_text(file, img, &c);
  else if (out == OUTPUT_JSON)
    nvcheck_print_json(file, &c);
  return c.intact ? CHECK_INTACT : CHECK_NOT_INTACT;
}
