// Reading the text dump back into the word image.
//
// The dump format, one data line per eight words:
//
//   0000: 1234 abcd 0000 ffff 0001 0002 0003 0004\n
//   0008: ...
//   \n                      (an empty line ends the dump)
//
// The index counts 16-bit words. The reader is lenient in the way the scan
// format "%x: %x %x %x %x %x %x %x %x" is: white space before every item, an
// optional "0x" prefix in either case (the usage text's form), values wider
// than 16 bits keep their low 16 bits.
#include "dump_load.h"

#include <err.h>
#include <stdio.h>
#include <string.h>

namespace {

bool is_space(unsigned char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

int hex_digit(unsigned char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// One "%x" item. Returns the position after it, or nullptr when there is no
// item. A "0x" with no digit after it converts as 0, as the C library's
// scanner does.
const char *scan_hex(const char *p, uint32_t *value) {
  while (is_space((unsigned char)*p))
    p++;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    p++;
  }
  bool prefix = false;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    prefix = true;
    p += 2;
  }
  if (!prefix && hex_digit((unsigned char)*p) < 0)
    return nullptr;
  // Accumulated as 64 bits, saturating, then cut to 32 bits.
  uint64_t v = 0;
  bool saturated = false;
  for (int d; (d = hex_digit((unsigned char)*p)) >= 0; p++) {
    if (v >> 60)
      saturated = true;
    v = (v << 4) | (uint64_t)d;
  }
  if (saturated)
    v = UINT64_MAX;
  if (negative)
    v = 0 - v;
  *value = (uint32_t)v;
  return p;
}

// The index and its colon. Returns the position after the colon or nullptr;
// *converted says whether the index itself converted.
const char *scan_index(const char *p, uint32_t *index, bool *converted) {
  p = scan_hex(p, index);
  *converted = p != nullptr;
  if (p == nullptr || *p != ':')
    return nullptr;
  return p + 1;
}

int scan_values(const char *p, uint32_t values[DUMP_LINE_VALUES]) {
  int n = 0;
  while (n < DUMP_LINE_VALUES && (p = scan_hex(p, &values[n])) != nullptr)
    n++;
  return n;
}

bool is_blank(const char *s) {
  for (; *s; s++)
    if (!is_space((unsigned char)*s))
      return false;
  return true;
}

}  // namespace

int dump_scan_line(const char *line, uint32_t *index,
                   uint32_t values[DUMP_LINE_VALUES]) {
  bool converted;
  const char *p = scan_index(line, index, &converted);
  if (p == nullptr)
    return converted ? 1 : 0;
  return 1 + scan_values(p, values);
}

void load_eeprom_dump(const char *path, EepromImage *img) {
  FILE *f = fopen(path, "r");
  if (f == nullptr)
    err(1, "fopen");

  char line[DUMP_LINE_BUF];
  unsigned long lineno = 0;
  bool in_tail = false;  // inside the rest of a line longer than the buffer
  for (;;) {
    // A sentinel in the last byte tells a line that filled the whole buffer
    // without its newline, even when the line holds NUL characters.
    line[sizeof line - 1] = 1;
    if (fgets(line, sizeof line, f) == nullptr)
      break;
    bool full = line[sizeof line - 1] == '\0' && line[sizeof line - 2] != '\n';
    if (in_tail) {
      in_tail = full;
      continue;
    }
    lineno++;
    if (full && !feof(f)) {
      warnx("%s: line %lu: longer than %d bytes, skipped", path, lineno,
            DUMP_LINE_BUF - 1);
      in_tail = true;
      continue;
    }
    if (line[0] == '\0')
      break;
    // A last line without its newline counts like any other line.
    size_t len = strlen(line);
    if (line[len - 1] == '\n')
      line[len - 1] = '\0';
    if (is_blank(line))
      break;  // the end of the dump

    uint32_t index;
    bool converted;
    const char *p = scan_index(line, &index, &converted);
    if (p != nullptr && index >= EEPROM_WORDS)
      continue;  // beyond the image: nothing to store
    uint32_t values[DUMP_LINE_VALUES];
    if (p == nullptr || scan_values(p, values) != DUMP_LINE_VALUES) {
      warnx("%s: line %lu: not a dump line, skipped", path, lineno);
      continue;
    }
    for (uint32_t i = 0; i < DUMP_LINE_VALUES && index + i < EEPROM_WORDS; i++)
      img->words[index + i] = (uint16_t)values[i];
  }
  if (ferror(f))
    err(1, "%s", path);
  fclose(f);
}
