#include "image_input.h"

#include <err.h>
#include <errno.h>
#include <string.h>

namespace {

// Stores the n bytes at bytes as image bytes 0 .. n-1, little-endian over the
// words whatever the host's byte order.
void put_bytes(const uint8_t *bytes, size_t n, EepromImage *img) {
  for (size_t i = 0; i < n && i < EEPROM_BYTES; i++) {
    uint16_t *w = &img->words[i >> 1];
    if (i & 1)
      *w = (uint16_t)((*w & 0x00ff) | bytes[i] << 8);
    else
      *w = (uint16_t)((*w & 0xff00) | bytes[i]);
  }
}

void warn_longer(const char *name) {
  warnx("%s: longer than the %d bytes of an image, the rest ignored", name,
        (int)EEPROM_BYTES);
}

// The bytes of one raw image, beside the image of words they go into.
uint8_t raw[EEPROM_BYTES];

}  // namespace

const char *image_input_name(const char *operand) {
  return strcmp(operand, IMAGE_STDIN_OPERAND) == 0 ? "stdin" : operand;
}

DumpLoadResult load_eeprom_raw_stream(FILE *f, const char *name,
                                      EepromImage *img) {
  size_t n = fread(raw, 1, sizeof raw, f);
  if (n < sizeof raw && ferror(f))
    return {DUMP_READ_FAILED, errno != 0 ? errno : EIO};
  put_bytes(raw, n, img);
  // One byte more says whether the input goes on; no more is read, so an
  // endless input ends here too.
  if (n == sizeof raw) {
    uint8_t more;
    if (fread(&more, 1, 1, f) == 1)
      warn_longer(name);
    else if (ferror(f))
      return {DUMP_READ_FAILED, errno != 0 ? errno : EIO};
  }
  return {DUMP_LOADED, 0};
}

void load_eeprom_raw_buffer(const uint8_t *data, size_t size,
                            const char *name, EepromImage *img) {
  put_bytes(data, size, img);
  if (size > EEPROM_BYTES)
    warn_longer(name);
}

DumpLoadResult load_image(const char *operand, ImageForm form,
                          EepromImage *img) {
  const char *name = image_input_name(operand);
  if (strcmp(operand, IMAGE_STDIN_OPERAND) == 0)
    return form == IMAGE_RAW ? load_eeprom_raw_stream(stdin, name, img)
                             : load_eeprom_dump_stream(stdin, name, img);
  if (form == IMAGE_DUMP)
    return load_eeprom_dump(operand, img);
  FILE *f = fopen(operand, "rb");
  if (f == nullptr)
    return {DUMP_OPEN_FAILED, errno};
  DumpLoadResult r = load_eeprom_raw_stream(f, name, img);
  fclose(f);
  return r;
}
