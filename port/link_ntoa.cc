#include "link_ntoa.h"

#include "host_order.h"
#include "octal_escape.h"
#include "route_layout.h"

namespace {

const size_t LINK_HDR = sizeof(SaLink);

// Longest text: the cut name with every byte escaped, a colon and every
// remaining byte of a 255-byte record as two digits and a dot.
char text[OCTAL_ESCAPE_MAX * LINK_NAME_MAX + 1 + 3 * (255 - LINK_HDR) + 1];

}  // namespace

const char *link_ntoa(const uint8_t *rec, size_t avail) {
  static const char hex[] = "0123456789abcdef";
  char *out = text;
  text[0] = '\0';
  if (avail == 0)
    return text;
  size_t len = host_u8_at(rec, avail, offsetof(SaLink, sdl_len));
  size_t n = avail < len ? avail : len;
  if (n < LINK_HDR)
    return text;

  size_t nlen = host_u8_at(rec, n, offsetof(SaLink, sdl_nlen));
  size_t alen = host_u8_at(rec, n, offsetof(SaLink, sdl_alen));
  size_t name_have = nlen < n - LINK_HDR ? nlen : n - LINK_HDR;
  size_t shown = name_have < LINK_NAME_MAX ? name_have : LINK_NAME_MAX;
  for (size_t i = 0; i < shown; i++)
    out += octal_escape(out, rec[LINK_HDR + i]);

  size_t start = LINK_HDR + nlen;
  size_t addr_have = start < n ? n - start : 0;
  if (addr_have > alen)
    addr_have = alen;
  if (addr_have > 0 && shown > 0)
    *out++ = ':';
  for (size_t i = 0; i < addr_have; i++) {
    uint8_t b = rec[start + i];
    if (i > 0)
      *out++ = '.';
    if (b >> 4)
      *out++ = hex[b >> 4];
    *out++ = hex[b & 0xf];
  }
  *out = '\0';
  return text;
}
