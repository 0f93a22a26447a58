#include "image_input.h"

#include <err.h>
#include <errno.h>
#include <string.h>

#include "name_text.h"

namespace {

// The image's bytes are read straight into its words, then each word is made
// of its two bytes, low byte first: the same image whatever the host's byte
// order, and no buffer beside the image.
void words_from_bytes(EepromImage *img, size_t n) {
  const uint8_t *bytes = reinterpret_cast<const uint8_t *>(img->words);
  for (size_t w = 0; w < (n + 1) / 2; w++)
    img->words[w] = (uint16_t)(bytes[2 * w] | bytes[2 * w + 1] << 8);
}

void warn_longer(const char *name) {
  warnx("%s: longer than the %d bytes of an image, the rest ignored", name_text(name).s,
        (int)EEPROM_BYTES);
}

}  // namespace

const char *image_input_name(const char *operand) {
  return strcmp(operand, IMAGE_STDIN_OPERAND) == 0 ? "stdin" : operand;
}

DumpLoadResult load_eeprom_raw_stream(FILE *f, const char *name,
                                      EepromImage *img) {
  memset(img, 0, sizeof *img);
  size_t n = fread(img->words, 1, EEPROM_BYTES, f);
  words_from_bytes(img, n);
  // One byte more says whether the input goes on; no more is read, so an
  // endless input ends here too.
  if (n == EEPROM_BYTES && getc(f) != EOF)
    warn_longer(name);
  if (ferror(f))
    return {DUMP_READ_FAILED, errno != 0 ? errno : EIO};
  return {DUMP_LOADED, 0};
}

void load_eeprom_raw_buffer(const uint8_t *data, size_t size,
                            const char *name, EepromImage *img) {
  memset(img, 0, sizeof *img);
  size_t n = size < (size_t)EEPROM_BYTES ? size : (size_t)EEPROM_BYTES;
  memcpy(img->words, data, n);
  words_from_bytes(img, n);
  if (size > EEPROM_BYTES)
    warn_longer(name);
}

DumpLoadResult load_image(const char *operand, ImageForm form,
                          EepromImage *img) {
  const char *name = image_input_name(operand);
  FILE *f = name == operand ? fopen(operand, "r") : stdin;
  if (f == nullptr)
    return {DUMP_OPEN_FAILED, errno};
  DumpLoadResult r = form == IMAGE_RAW ? load_eeprom_raw_stream(f, name, img)
                                       : load_eeprom_dump_stream(f, name, img);
  if (f != stdin)
    fclose(f);
  return r;
}
