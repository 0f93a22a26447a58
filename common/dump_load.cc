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
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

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

// Lines are read in large blocks and scanned where they lie: a dump has
// thousands of short lines, most of them beyond the image, and a read or a
// copy per line would cost more than the decoding. The blocks come from an
// open stream or from a buffer in memory.
enum { READ_BLOCK = 16384, LINE_MAX_CHARS = DUMP_LINE_BUF - 1 };

struct LineReader {
  FILE *f;                // the stream read, or nullptr for a buffer
  const uint8_t *mem;     // the buffer's unread bytes, mem_left of them
  size_t mem_left;
  size_t pos, len;        // unread data is buf[pos, len)
  bool eof;
  int error;              // the errno of the first failed read, or 0
  bool look_past_end;     // whether to look for lines after the dump's end
  char buf[READ_BLOCK + 1];  // + 1: room for the NUL after a last line
};

// Refills the buffer behind the unread data. Returns false when nothing more
// could be read (end of file, or a read error: noted in r->error).
bool fill(LineReader *r) {
  if (r->eof)
    return false;
  memmove(r->buf, r->buf + r->pos, r->len - r->pos);
  r->len -= r->pos;
  r->pos = 0;
  size_t room = READ_BLOCK - r->len, n;
  if (r->f != nullptr) {
    n = fread(r->buf + r->len, 1, room, r->f);
    if (n < room && r->error == 0 && ferror(r->f))
      r->error = errno != 0 ? errno : EIO;
  } else {
    n = r->mem_left < room ? r->mem_left : room;
    memcpy(r->buf + r->len, r->mem, n);
    r->mem += n;
    r->mem_left -= n;
  }
  r->len += n;
  if (n == 0)
    r->eof = true;
  return n != 0;
}

// What next_line found.
enum LineKind {
  LINE_TEXT,      // a line, its newline replaced by a NUL
  LINE_OVERLONG,  // a line of more than LINE_MAX_CHARS characters, passed over
  LINE_NUL,       // a line whose first character is a NUL: the end of the dump
  LINE_NONE,      // the end of the input
};

// Finds the next line. A line of more than LINE_MAX_CHARS characters (its
// newline counted) is passed over whole, unless it starts with a NUL: that
// line ends the dump like a short one, and is not looked at further (a
// stream of NULs has no end to look for). Inlined into the loading loop,
// which it serves once per line.
inline __attribute__((always_inline)) LineKind next_line(LineReader *r,
                                                         char **line) {
  bool overlong = false;
  for (;;) {
    char *start = r->buf + r->pos;
    size_t avail = r->len - r->pos;
    char *nl = (char *)memchr(start, '\n', avail);
    if (nl != nullptr) {
      r->pos += (size_t)(nl - start) + 1;
      if (*start == '\0' && !overlong)
        return LINE_NUL;
      if (overlong || (size_t)(nl - start) + 1 > LINE_MAX_CHARS)
        return LINE_OVERLONG;
      *nl = '\0';
      *line = start;
      return LINE_TEXT;
    }
    if (avail > LINE_MAX_CHARS) {
      if (!overlong && *start == '\0')
        return LINE_NUL;  // not looked at further: it may have no end
      overlong = true;  // pass over what there is, look for its end
      r->pos = r->len;
    }
    if (!fill(r)) {
      if (overlong) {
        r->pos = r->len;  // the rest of the line, unterminated
        return LINE_OVERLONG;
      }
      if (avail == 0)
        return LINE_NONE;
      // A last line without its newline.
      *line = r->buf + r->pos;
      r->pos = r->len;
      if (**line == '\0')
        return LINE_NUL;
      r->buf[r->len] = '\0';
      return LINE_TEXT;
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

namespace {

// A line that scans completely: an index, its colon and eight values.
bool is_dump_line(const char *line) {
  uint32_t index, values[DUMP_LINE_VALUES];
  return dump_scan_line(line, &index, values) == 1 + DUMP_LINE_VALUES;
}

// After the empty line that ends the dump (line lineno): nothing more is
// loaded, but the first dump line found after it is reported, so that lines
// cut off by a stray empty line in a hand-edited dump are not lost without a
// word. Looks no further than a line that starts with a NUL.
void warn_ignored_lines(LineReader *r, const char *name,
                        unsigned long lineno) {
  unsigned long end_lineno = lineno;
  char *line;
  for (LineKind kind; (kind = next_line(r, &line)) != LINE_NONE;) {
    lineno++;
    if (kind == LINE_NUL)
      return;
    if (kind == LINE_TEXT && is_dump_line(line)) {
      warnx("%s: line %lu: dump line after the end of the dump "
            "(the empty line %lu) ignored",
            name, lineno, end_lineno);
      return;
    }
  }
}

// Loads the lines r delivers into img; name is the input's name in warnings.
// Returns the errno of a read that failed before the dump ended, or 0 (the
// reads after its end only look for lines to report).
int load_lines(LineReader *r, const char *name, EepromImage *img) {
  r->pos = r->len = 0;
  r->eof = false;
  r->error = 0;

  unsigned long lineno = 0;
  char *line;
  for (LineKind kind; (kind = next_line(r, &line)) != LINE_NONE;) {
    lineno++;
    if (kind == LINE_NUL)
      break;  // a line starting with a NUL ends the dump
    if (kind == LINE_OVERLONG) {
      warnx("%s: line %lu: longer than %d bytes, skipped", name, lineno,
            LINE_MAX_CHARS);
      continue;
    }
    if (line[0] == '\0' || is_blank(line)) {
      // An empty or a blank line ends the dump.
      int error = r->error;
      if (r->look_past_end)
        warn_ignored_lines(r, name, lineno);
      return error;
    }

    uint32_t index;
    uint32_t values[DUMP_LINE_VALUES];
    if (!scan_written_form(line, &index, values)) {
      bool converted;
      const char *p = scan_index(line, &index, &converted);
      if (p != nullptr && index >= EEPROM_WORDS)
        continue;  // beyond the image: nothing to store
      if (p == nullptr || scan_values(p, values) != DUMP_LINE_VALUES) {
        warnx("%s: line %lu: not a dump line, skipped", name, lineno);
        continue;
      }
    } else if (index >= EEPROM_WORDS) {
      continue;
    }
    for (uint32_t i = 0; i < DUMP_LINE_VALUES && index + i < EEPROM_WORDS; i++)
      img->words[index + i] = (uint16_t)values[i];
  }
  return r->error;
}

// One reader for every load: its block buffer is too large for the stack of
// a small system, and a run loads one dump.
LineReader reader;

}  // namespace

DumpLoadResult load_eeprom_dump_stream(FILE *f, const char *name,
                                       EepromImage *img) {
  reader.f = f;
  reader.mem = nullptr;
  reader.mem_left = 0;
  // Only a regular file is read past the dump's end: a pipe or a device may
  // never end, and the empty line must end the reading there as before.
  struct stat st;
  int fd = fileno(f);
  reader.look_past_end = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  int error = load_lines(&reader, name, img);
  if (error != 0)
    return {DUMP_READ_FAILED, error};
  return {DUMP_LOADED, 0};
}

void load_eeprom_dump_buffer(const uint8_t *data, size_t size,
                             const char *name, EepromImage *img) {
  reader.f = nullptr;
  reader.mem = data;
  reader.mem_left = size;
  reader.look_past_end = true;
  load_lines(&reader, name, img);
}

DumpLoadResult load_eeprom_dump(const char *path, EepromImage *img) {
  FILE *f = fopen(path, "r");
  if (f == nullptr)
    return {DUMP_OPEN_FAILED, errno};
  DumpLoadResult result = load_eeprom_dump_stream(f, path, img);
  fclose(f);
  return result;
}
