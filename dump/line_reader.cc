/*
 * Sets up and refills the block buffer that next_line scans: start picks read(2) on the
 * descriptor, stdio, or a memory buffer as the source, and fill moves the unread tail to the front
 * before appending what that source gives.
 */
#include "line_reader.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

void line_reader_start(LineReader *r, FILE *f, const uint8_t *mem,
                       size_t size) {
  r->f = f;
  r->fd = -1;
  r->ends = f == nullptr;
  struct stat st;
  // If fstat fails, fd stays -1 and ends stays false, so the stream is read through stdio.
  if (f != nullptr && fstat(fileno(f), &st) == 0) {
    if (S_ISREG(st.st_mode))
      r->ends = true;
    else
      r->fd = fileno(f);
  }
  r->pos = r->len = 0;
  if (f != nullptr) {
    // With a stream, the bytes at mem are its already-read prefix: at most one block is copied,
    // and mem is cleared so fill reads only the stream.
    r->len = size < (size_t)LINE_READ_BLOCK ? size : (size_t)LINE_READ_BLOCK;
    if (r->len > 0)
      memcpy(r->buf, mem, r->len);
    mem = nullptr;
    size = 0;
  }
  r->mem = mem;
  r->mem_left = size;
  r->eof = false;
  r->error = 0;
}

bool line_reader_fill(LineReader *r) {
  if (r->eof)
    return false;
  // Moving the unread tail to the front keeps a partial line whole across refills.
  memmove(r->buf, r->buf + r->pos, r->len - r->pos);
  r->len -= r->pos;
  r->pos = 0;
  size_t room = LINE_READ_BLOCK - r->len, n;
  if (r->fd >= 0) {
    ssize_t got;
    do
      got = read(r->fd, r->buf + r->len, room);
    while (got < 0 && errno == EINTR);
    if (got < 0 && r->error == 0)
      r->error = errno;
    n = got < 0 ? 0 : (size_t)got;
  } else if (r->f != nullptr) {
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
