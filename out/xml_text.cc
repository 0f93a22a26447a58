#include "xml_text.h"

#include <string.h>

namespace {

// The five characters markup gives a meaning to, and their entities.
const struct {
  char c;
  const char *entity;
} kEntities[] = {
    {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"},
};

}  // namespace

size_t xml_char(char *out, uint8_t b) {
  for (const auto &e : kEntities) {
    if (b == (uint8_t)e.c) {
      size_t n = strlen(e.entity);
      memcpy(out, e.entity, n);
      return n;
    }
  }
  if (b >= 0x20 && b < 0x7f) {
    out[0] = (char)b;
    return 1;
  }
  // A character reference: the byte's own number, or its control picture
  // where XML 1.0 has no such character.
  bool allowed = b >= 0x7f || b == '\t' || b == '\n' || b == '\r';
  unsigned code = allowed ? b : 0x2400u + b;
  char buf[XML_CHAR_MAX + 1];
  int n = snprintf(buf, sizeof buf, "&#x%x;", code);
  memcpy(out, buf, (size_t)n);
  return (size_t)n;
}

void xml_write_text(FILE *f, const char *s) {
  char one[XML_CHAR_MAX];
  for (; *s != '\0'; s++)
    fwrite(one, 1, xml_char(one, (uint8_t)*s), f);
}
