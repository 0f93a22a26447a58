#include "image_input.h"

#include <err.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "name_text.h"

namespace {

// Copies the n bytes at data into the image's words, low byte first: the
// same image whatever the host's byte order (a copy where the host is
// little-endian, each word's halves swapped where it is not).
void put_bytes(EepromImage *img, const uint8_t *data, size_t n) {
  memset(img, 0, sizeof *img);
  memcpy(img->words, data, n);
#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
  for (size_t w = 0; w < (n + 1) / 2; w++)
    img->words[w] = (uint16_t)(img->words[w] >> 8 | img->words[w] << 8);
#endif
}

// The search for load_image_found: the first image wanted after the start,
// and the first of another layout.
struct Find {
  ImageLayout want;
  OrderChoice order;
  EepromImage *img;
  ImageLoad *load;
};

bool find_first(const FoundImage *f, void *ctx) {
  Find *find = static_cast<Find *>(ctx);
  if (f->offset == 0 || f->kind == FOUND_CUT)
    return true;
  bool wanted = find->want == LAYOUT_UNKNOWN ? layout_known(f->layout)
                                             : f->layout == find->want;
  ImageLoad *l = find->load;
  if (!wanted) {
    if (l->other_layout == LAYOUT_UNKNOWN) {
      l->other_layout = f->layout;
      l->other_offset = f->offset;
    }
    return true;
  }
  ImageLoad found;
  if (!load_found_image(f, find->order, find->img, &found))
    return true;
  found.longer = l->longer;
  found.text_start = l->text_start;
  found.dump_as_raw = l->dump_as_raw;
  found.searched = true;
  *l = found;
  return false;
}

// Reads the input's first bytes into buf (INPUT_START_BYTES of room) with
// read(2) on its descriptor, which returns what has arrived, as the dump's
// line reader reads a pipe: one read, or more until two bytes have come
// (a raw image's Length is told by both: 78 01), or the end; stdio then
// goes on from there. A stream without a descriptor (fmemopen) gives none:
// it is read as asked, a dump unless -r. The count; *error set when a read
// failed.
size_t read_start(FILE *f, uint8_t *buf, int *error) {
  int fd = fileno(f);
  size_t n = 0;
  while (fd >= 0 && n < 2) {
    ssize_t got = read(fd, buf + n, INPUT_START_BYTES - n);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      *error = errno;
    if (got <= 0)
      break;
    n += (size_t)got;
  }
  return n;
}

}  // namespace

bool input_starts_raw(const uint8_t *bytes, size_t n) {
  for (size_t i = 0; i < n;) {
    uint8_t b = bytes[i++];
    // Printable ASCII, and the white space of a line (tab to carriage return).
    if ((b >= 0x20 && b < 0x7f) || (b >= '\t' && b <= '\r'))
      continue;
    // A UTF-8 character: a byte from 0xc2 to 0xf4, then as many as it says
    // of 0x80 to 0xbf.
    if (b < 0xc2 || b > 0xf4)
      return true;
    for (int follow = b < 0xe0 ? 1 : b < 0xf0 ? 2 : 3; follow > 0 && i < n; follow--, i++)
      if ((bytes[i] & 0xc0) != 0x80)
        return true;
  }
  return false;
}

FILE *image_input_open(const char *operand) {
  if (strcmp(operand, IMAGE_STDIN_OPERAND) == 0)
    return stdin;
  return fopen(operand, "r");
}

void image_input_close(FILE *f) {
  if (f != nullptr && f != stdin)
    fclose(f);
}

void warn_raw_longer(const char *name) {
  warnx("%s: longer than the %d bytes of an image, the rest ignored", name_text(name).s,
        (int)EEPROM_BYTES);
}

ImageLoad load_raw_bytes(const uint8_t *bytes, size_t avail, FileOffset offset,
                         OrderChoice order, EepromImage *img) {
  ImageLoad l = {};
  l.result = {LOAD_OK, 0};
  size_t n = avail < (size_t)EEPROM_BYTES ? avail : (size_t)EEPROM_BYTES;
  put_bytes(img, bytes, n);
  l.offset = offset;
  l.raw_bytes = n;
  l.raw = bytes;
  l.read_raw = true;
  l.order = order;
  l.check = image_identify(img, order);
  size_t stored = layout_stored_bytes(l.check.layout);
  if (stored != 0 && image_erased(img, stored, n)) {
    image_clear(img, stored, n);
    l.erased_after = true;
  }
  return l;
}

bool load_found_image(const FoundImage *f, OrderChoice order,
                      EepromImage *img, ImageLoad *l) {
  if (order != ORDER_DETECT && f->layout != LAYOUT_TEMPLATE &&
      f->big_endian != (order == ORDER_BIG))
    return false;
  *l = load_raw_bytes(f->bytes, f->avail, f->offset, order, img);
  return true;
}

ImageLoad load_image_stream(FILE *f, const char *name, const ImageRequest &req,
                            RawWindow *w, EepromImage *img,
                            DumpLoadStats *stats) {
  ImageLoad l = {};
  memset(img, 0, sizeof *img);
  uint8_t head[INPUT_START_BYTES];
  int error = 0;
  size_t n = read_start(f, head, &error);
  l.text_start = !input_starts_raw(head, n);
  l.read_raw = req.form == IMAGE_RAW || !l.text_start;
  l.order = l.read_raw && req.order_dump_only ? ORDER_DETECT : req.order;
  if (error != 0) {
    l.result = {LOAD_READ_FAILED, error};
    return l;
  }
  if (!l.read_raw) {
    if (req.has_offset) {
      l.result = {LOAD_OK, 0};
      l.offset_on_dump = true;
      return l;
    }
    l.result = load_eeprom_dump_stream(f, name, img, stats, head, n);
    l.check = image_identify(img, l.order);
    return l;
  }
  FileOffset offset = req.has_offset ? req.offset : 0;
  RawStart s = raw_window_open(w, {f, head, n}, offset);
  if (s.past_end || s.past_limit) {
    ImageLoad r = l;
    r.result = {LOAD_OK, 0};
    r.past_end = s.past_end;
    r.past_limit = s.past_limit;
    return r;
  }
  ImageLoad r = load_raw_bytes(s.bytes, s.avail, offset, l.order, img);
  r.text_start = l.text_start;
  r.dump_as_raw = req.form == IMAGE_RAW && l.text_start && n > 0;
  r.longer = s.longer;
  r.has_header = s.has_header;
  r.header_offset = s.header_offset;
  if (s.error != 0)
    r.result = {LOAD_READ_FAILED, s.error};
  return r;
}

ImageLoad load_image_found(FILE *f, const char *name, const ImageRequest &req,
                           ImageLayout want, RawWindow *w, EepromImage *img) {
  ImageLoad l = load_image_stream(f, name, req, w, img);
  bool start_wanted = want == LAYOUT_UNKNOWN ? layout_known(l.check.layout)
                                             : l.check.layout == want;
  if (l.result.status != LOAD_OK || l.past_end || l.past_limit || !l.read_raw ||
      req.has_offset || start_wanted)
    return l;
  Find find = {want, l.order, img, &l};
  SearchResult r = raw_window_search(w, find_first, &find);
  l.search_end = r.end;
  if (r.error != 0)
    l.result = {LOAD_READ_FAILED, r.error};
  return l;
}

const char *image_request_problem(const ImageRequest &req) {
  return req.has_offset && req.form != IMAGE_RAW
             ? "-o: an offset is for a raw image (-r)"
             : nullptr;
}

namespace {

// image_load_trouble and image_load_warn: the warning, then what went wrong
// in a few words (words), or "" (!words: a program that links this for the
// warnings alone keeps none of the texts, nor the C library's error texts).
// nullptr, without a warning, when the load holds an image.
const char *load_trouble(const ImageLoad &l, const char *name,
                         const ImageRequest &req, bool words) {
  if (l.result.status != LOAD_OK) {
    errno = l.result.error;
    warn("%s", name_text(name).s);
    return words ? strerror(l.result.error) : "";
  }
  if (l.past_end) {
    warnx("%s: offset 0x%llx lies beyond the end of the input",
          name_text(name).s, req.offset);
    return words ? "offset beyond the end of the input" : "";
  }
  if (l.past_limit) {
    static_assert(SEARCH_MAX_BYTES == 32ull << 20, "the bound said");
    warnx("%s: offset 0x%llx lies past the first 32 MiB, as far as the "
          "input is read without a seek",
          name_text(name).s, req.offset);
    return words ? "offset past what is read without a seek" : "";
  }
  if (l.offset_on_dump) {
    warnx("-o: an offset is for a raw image (-r)");
    return words ? "an offset is for a raw image (-r)" : "";
  }
  return nullptr;
}

}  // namespace

const char *image_load_trouble(const ImageLoad &l, const char *name,
                               const ImageRequest &req) {
  return load_trouble(l, name, req, true);
}

bool image_load_warn(const ImageLoad &l, const char *name,
                     const ImageRequest &req) {
  return load_trouble(l, name, req, false) != nullptr;
}

const char *image_option(char option, const char *value, ImageRequest *req) {
  if (option == 'e')
    return order_by_name(value, &req->order)
               ? nullptr
               : "no such byte order (big or little)";
  if (!parse_offset(value, &req->offset))
    return "not an offset (decimal, or hexadecimal after 0x)";
  req->has_offset = true;
  return nullptr;
}

bool parse_offset(const char *s, FileOffset *offset) {
  int base = s[0] == '0' && (s[1] == 'x' || s[1] == 'X') ? 16 : 10;
  const char *digits = base == 16 ? s + 2 : s;
  if (*digits == '\0')
    return false;
  for (const char *p = digits; *p != '\0'; p++)
    if (base == 16 ? dump_hex_digit((unsigned char)*p) < 0 : *p < '0' || *p > '9')
      return false;  // no sign, blank, line end or second prefix
  errno = 0;
  unsigned long long v = strtoull(digits, nullptr, base);
  if (errno != 0)
    return false;
  *offset = v;
  return true;
}
