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

// The value of each character as a hexadecimal digit, or -1.
struct HexTable {
  int8_t value[256];
  constexpr HexTable() : value() {
    for (int c = 0; c < 256; c++)
      value[c] = c >= '0' && c <= '9'   ? (int8_t)(c - '0')
                 : c >= 'a' && c <= 'f' ? (int8_t)(c - 'a' + 10)
                 : c >= 'A' && c <= 'F' ? (int8_t)(c - 'A' + 10)
                                        : (int8_t)-1;
  }
};
constexpr HexTable kHex;

inline int hex_digit(unsigned char c) {
  return kHex.value[c];
}

// Four hexadecimal digits at p, read one by one so that the reads stop at
// the first character that is not a digit (at the latest the line's NUL).
inline __attribute__((always_inline)) bool hex4(const char *p,
                                               uint32_t *value) {
  int d0, d1, d2, d3;
  if ((d0 = hex_digit(p[0])) < 0 || (d1 = hex_digit(p[1])) < 0 ||
      (d2 = hex_digit(p[2])) < 0 || (d3 = hex_digit(p[3])) < 0)
    return false;
  *value = (uint32_t)(d0 << 12 | d1 << 8 | d2 << 4 | d3);
  return true;
}

// One "%x" item. Returns the position after it, or nullptr when there is no
// item. A "0x" with no digit after it converts as 0, as the C library's
// scanner does.
const char *scan_hex(const char *p, uint32_t *value) {
  while (is_space((unsigned char)*p))
    p++;
  // The common case, four digits as the fetch writes them. A sign or a "0x"
  // prefix cannot be among four hexadecimal digits.
  if (hex4(p, value) && hex_digit(p[4]) < 0)
    return p + 4;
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

// A line exactly as the fetch writes it,
//
//   iiii: wwww wwww wwww wwww wwww wwww wwww wwww
//
// scans the same as through the general scanner, only faster. Returns false
// for any other line, which then takes the general way. The values are left
// unread when the index lies beyond the image.
bool scan_written_form(const char *line, uint32_t *index,
                       uint32_t values[DUMP_LINE_VALUES]) {
  if (!hex4(line, index) || line[4] != ':')
    return false;
  if (*index >= EEPROM_WORDS)
    return true;
  const char *p = line + 5;
  for (int k = 0; k < DUMP_LINE_VALUES; k++, p += 5)
    if (p[0] != ' ' || !hex4(p + 1, &values[k]))
      return false;
  return hex_digit(*p) < 0;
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

// Lines are read from the file in large blocks and scanned where they lie:
// a dump has thousands of short lines, most of them beyond the image, and a
// read or a copy per line would cost more than the decoding.
enum { READ_BLOCK = 16384, LINE_MAX_CHARS = DUMP_LINE_BUF - 1 };

struct LineReader {
  FILE *f;
  size_t pos, len;  // unread data is buf[pos, len)
  bool eof;
  char buf[READ_BLOCK + 1];  // + 1: room for the NUL after a last line
};

// Refills the buffer behind the unread data. Returns false when nothing more
// could be read (end of file or a read error: the caller checks ferror).
bool fill(LineReader *r) {
  if (r->eof)
    return false;
  memmove(r->buf, r->buf + r->pos, r->len - r->pos);
  r->len -= r->pos;
  r->pos = 0;
  size_t n = fread(r->buf + r->len, 1, READ_BLOCK - r->len, r->f);
  r->len += n;
  if (n == 0)
    r->eof = true;
  return n != 0;
}

// The next line, its newline replaced by a NUL, or nullptr at the end of the
// file. A line of more than LINE_MAX_CHARS characters (its newline counted)
// sets *overlong and is passed over whole.
char *next_line(LineReader *r, bool *overlong) {
  *overlong = false;
  for (;;) {
    char *start = r->buf + r->pos;
    size_t avail = r->len - r->pos;
    char *nl = (char *)memchr(start, '\n', avail);
    if (nl != nullptr) {
      r->pos += (size_t)(nl - start) + 1;
      if (*overlong)
        return start;  // the end of a line already found too long
      *overlong = (size_t)(nl - start) + 1 > LINE_MAX_CHARS;
      *nl = '\0';
      return start;
    }
    if (avail > LINE_MAX_CHARS) {
      *overlong = true;  // pass over what there is, look for its end
      r->pos = r->len;
    }
    if (!fill(r)) {
      if (*overlong) {
        r->pos = r->len;  // the rest of the line too long, unterminated
        return r->buf;
      }
      if (avail == 0)
        return nullptr;
      // A last line without its newline.
      start = r->buf + r->pos;
      r->pos = r->len;
      r->buf[r->len] = '\0';
      return start;
    }
  }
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
  static LineReader reader;
  reader.f = fopen(path, "r");
  if (reader.f == nullptr)
    err(1, "fopen");
  reader.pos = reader.len = 0;
  reader.eof = false;

  unsigned long lineno = 0;
  bool overlong;
  for (char *line; (line = next_line(&reader, &overlong)) != nullptr;) {
    lineno++;
    if (overlong) {
      warnx("%s: line %lu: longer than %d bytes, skipped", path, lineno,
            LINE_MAX_CHARS);
      continue;
    }
    if (line[0] == '\0' || is_blank(line))
      break;  // a NUL, an empty or a blank line ends the dump

    uint32_t index;
    uint32_t values[DUMP_LINE_VALUES];
    if (!scan_written_form(line, &index, values)) {
      bool converted;
      const char *p = scan_index(line, &index, &converted);
      if (p != nullptr && index >= EEPROM_WORDS)
        continue;  // beyond the image: nothing to store
      if (p == nullptr || scan_values(p, values) != DUMP_LINE_VALUES) {
        warnx("%s: line %lu: not a dump line, skipped", path, lineno);
        continue;
      }
    } else if (index >= EEPROM_WORDS) {
      continue;
    }
    for (uint32_t i = 0; i < DUMP_LINE_VALUES && index + i < EEPROM_WORDS; i++)
      img->words[index + i] = (uint16_t)values[i];
  }
  if (ferror(reader.f))
    err(1, "%s", path);
  fclose(reader.f);
}
