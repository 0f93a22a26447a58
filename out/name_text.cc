#include "name_text.h"

#include <stdint.h>
#include <string.h>

namespace {

// The text of byte b at out, without a NUL; its length.
size_t byte_text(char *out, uint8_t b) {
  if (b != '\\')
    return octal_escape(out, b);
  memcpy(out, "\\134", OCTAL_ESCAPE_MAX);
  return OCTAL_ESCAPE_MAX;
}

}  // namespace

NameText name_text(const char *name, size_t max) {
  static const char kCut[] = "...";
  NameText t;
  char one[OCTAL_ESCAPE_MAX];
  size_t total = 0, i;
  for (i = 0; i < max && name[i] != '\0'; i++)
    total += byte_text(one, (uint8_t)name[i]);
  // Whole, or cut where the next byte's text and the mark would not fit.
  size_t room = total < sizeof t.s ? sizeof t.s - 1 : sizeof t.s - sizeof kCut;
  size_t n = 0;
  for (size_t j = 0; j < i; j++) {
    size_t len = byte_text(one, (uint8_t)name[j]);
    if (n + len > room)
      break;
    memcpy(t.s + n, one, len);
    n += len;
  }
  if (total >= sizeof t.s)
    memcpy(t.s + n, kCut, sizeof kCut);
  else
    t.s[n] = '\0';
  return t;
}
