// Reading the text dump back into the word image: the rules of the format.
// The lines come from the line reader (line_reader.h), each data line is
// scanned by the line scanner (dump_scan.h).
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

#include "line_reader.h"
#include "name_text.h"

static_assert(LINE_MAX_CHARS == DUMP_LINE_BUF - 1,
              "the reader's lines fit the dump's line buffer");

namespace {

// A line that scans completely: an index, its colon and eight values.
bool is_dump_line(const char *line) {
  uint32_t index, values[DUMP_LINE_VALUES];
  return dump_scan_line(line, &index, values) == 1 + DUMP_LINE_VALUES;
}

// Counts one line of the kind given into stats, when there are stats.
void count_line(DumpLoadStats *stats, bool dump_line) {
  if (stats == nullptr)
    return;
  if (dump_line)
    stats->dump_lines++;
  else
    stats->other_lines++;
}

// Notes in stats the words a data line gave.
void note_words(DumpLoadStats *stats, uint32_t index,
                const uint32_t values[DUMP_LINE_VALUES]) {
  if (stats == nullptr)
    return;
  for (uint32_t i = 0; i < DUMP_LINE_VALUES && index + i < EEPROM_WORDS; i++) {
    stats->given[(index + i) / 8] |= (uint8_t)(1u << ((index + i) % 8));
    if ((values[i] & 0xffff) >= 0x100)
      stats->wide = true;
  }
}

// Loads the lines r delivers into img; name is the input's name in warnings.
// After the empty line that ends the dump nothing more is loaded, but the
// first dump line found after it is reported, so that lines cut off by a
// stray empty line in a hand-edited dump are not lost without a word; the
// look ends at a line that starts with a NUL. Those lines are looked for
// only in an input that ends (a buffer, a regular file): a pipe or a device
// may never end, so the empty line ends the reading there. One loop for both,
// so that the line reader is inlined once.
// Returns the errno of a read that failed before the dump ended, or 0 (the
// reads after its end only look for lines to report).
int load_lines(LineReader *r, const char *name,
               EepromImage *img, DumpLoadStats *stats) {
  unsigned long lineno = 0;
  unsigned long end_lineno = 0;  // the empty line that ended the dump, or 0
  int end_error = 0;             // r->error when it did
  char *line;
  for (LineKind kind; (kind = next_line(r, &line)) != LINE_NONE;) {
    lineno++;
    if (end_lineno != 0) {  // after the end: looking for a dump line
      if (kind == LINE_NUL)
        break;
      if (kind == LINE_TEXT && is_dump_line(line)) {
        warnx("%s: line %lu: dump line after the end of the dump "
              "(the empty line %lu) ignored",
              name_text(name).s, lineno, end_lineno);
        break;
      }
      continue;
    }
    if (kind == LINE_NUL) {
      if (stats != nullptr)
        stats->binary = true;
      break;  // a line starting with a NUL ends the dump
    }
    if (kind == LINE_OVERLONG) {
      if (stats != nullptr)
        stats->binary = true;
      count_line(stats, false);
      warnx("%s: line %lu: longer than %d bytes, skipped", name_text(name).s, lineno,
            LINE_MAX_CHARS);
      continue;
    }
    if (line[0] == '\0' || dump_line_is_blank(line)) {
      // An empty or a blank line ends the dump.
      end_error = r->error;
      if (!r->ends)
        return end_error;
      end_lineno = lineno;
      continue;
    }

    uint32_t index;
    uint32_t values[DUMP_LINE_VALUES];
    if (!dump_scan_written_form(line, EEPROM_WORDS, &index, values)) {
      bool converted;
      const char *p = dump_scan_index(line, &index, &converted);
      if (p != nullptr && index >= EEPROM_WORDS) {
        count_line(stats, true);
        continue;  // beyond the image: nothing to store
      }
      if (p == nullptr || dump_scan_values(p, values) != DUMP_LINE_VALUES) {
        count_line(stats, false);
        warnx("%s: line %lu: not a dump line, skipped", name_text(name).s, lineno);
        continue;
      }
    } else if (index >= EEPROM_WORDS) {
      count_line(stats, true);
      continue;
    }
    count_line(stats, true);
    note_words(stats, index, values);
    for (uint32_t i = 0; i < DUMP_LINE_VALUES && index + i < EEPROM_WORDS; i++)
      img->words[index + i] = (uint16_t)values[i];
  }
  return end_lineno != 0 ? end_error : r->error;
}

// One reader for every load: its block buffer is too large for the stack of
// a small system, and a run loads one dump.
LineReader reader;

}  // namespace

LoadResult load_eeprom_dump_stream(FILE *f, const char *name,
                                   EepromImage *img,
                                   DumpLoadStats *stats,
                                   const uint8_t *head, size_t head_len) {
  line_reader_start(&reader, f, head, head_len);
  int error = load_lines(&reader, name, img, stats);
  if (error != 0)
    return {LOAD_READ_FAILED, error};
  return {LOAD_OK, 0};
}

void load_eeprom_dump_buffer(const uint8_t *data, size_t size,
                             const char *name, EepromImage *img) {
  line_reader_start(&reader, nullptr, data, size);
  load_lines(&reader, name, img, nullptr);
}

LoadResult load_eeprom_dump(const char *path, EepromImage *img) {
  FILE *f = fopen(path, "r");
  if (f == nullptr)
    return {LOAD_OPEN_FAILED, errno};
  LoadResult result = load_eeprom_dump_stream(f, path, img);
  fclose(f);
  return result;
}
