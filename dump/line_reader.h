// The dump's line reader. Lines are read in large blocks and handed out where
// they lie: a dump has thousands of short lines, most of them beyond the
// image, and a read or a copy per line would cost more than the decoding. The
// blocks come from an open stream or from a buffer in memory.
//
// A stream that is not a regular file (a pipe, a FIFO, a terminal) is read
// with read(2) on its descriptor, which returns what has arrived: a line is
// handed out as soon as it is there, so the empty line that ends a dump is
// acted on at once even while the writer keeps its end open. stdio's fread
// would wait to fill its block. Such a stream must not have been read
// through stdio before (its buffer is passed by).
#ifndef WLANDIAG_DUMP_LINE_READER_H_
#define WLANDIAG_DUMP_LINE_READER_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

// LINE_MAX_CHARS: the longest line handed out, its newline counted (the
// dump's line buffer less its NUL).
enum { LINE_READ_BLOCK = 16384, LINE_MAX_CHARS = 1023 };

struct LineReader {
  FILE *f;                // the stream read, or nullptr for a buffer
  int fd;                 // f's descriptor when read with read(2), else -1
  bool ends;              // a buffer or a regular file: it has an end that
                          // can be read up to without waiting
  const uint8_t *mem;     // the buffer's unread bytes, mem_left of them
  size_t mem_left;
  size_t pos, len;        // unread data is buf[pos, len)
  bool eof;
  int error;              // the errno of the first failed read, or 0
  char buf[LINE_READ_BLOCK + 1];  // + 1: room for the NUL after a last line
};

// Sets r up to read the stream f, or (f null) the size bytes at mem, from
// their start. A stream that is not a regular file is read as it arrives.
// With both, the size bytes at mem (at most LINE_READ_BLOCK) are the
// stream's first, read from it already: they come before what it holds.
void line_reader_start(LineReader *r, FILE *f, const uint8_t *mem,
                       size_t size);

// Refills the buffer behind the unread data, from a stream that is not a
// regular file with what has arrived. Returns false when nothing more could
// be read (end of file, or a read error: noted in r->error).
bool line_reader_fill(LineReader *r);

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
static inline __attribute__((always_inline)) LineKind next_line(LineReader *r,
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
    if (!line_reader_fill(r)) {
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

#endif  // WLANDIAG_DUMP_LINE_READER_H_
