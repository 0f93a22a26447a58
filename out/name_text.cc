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
  // One pass: the texts while they fit whole; a text that would not means
  // the name is cut, after the last byte whose text leaves room for the mark.
  size_t n = 0, fit = 0;
  for (size_t i = 0; i < max && name[i] != '\0'; i++) {
    char one[OCTAL_ESCAPE_MAX];
    size_t len = byte_text(one, (uint8_t)name[i]);
    if (n + len > sizeof t.s - 1) {
      memcpy(t.s + fit, kCut, sizeof kCut);
      return t;
    }
    memcpy(t.s + n, one, len);
    n += len;
    if (n <= sizeof t.s - sizeof kCut)
      fit = n;
  }
  t.s[n] = '\0';
  return t;
}
