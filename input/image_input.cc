#include "image_input.h"

#include <err.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>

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

// The search for load_image_found: the first image wanted after the start.
struct Find {
  ImageLayout want;
  OrderChoice order;
  EepromImage *img;
  ImageLoad *load;
};

bool find_first(const FoundImage *f, void *ctx) {
  Find *find = static_cast<Find *>(ctx);
  bool wanted = find->want == LAYOUT_UNKNOWN ? layout_known(f->layout)
                                             : f->layout == find->want;
  if (!wanted || f->offset == 0)
    return true;
  bool longer = find->load->longer;
  if (!load_found_image(f, find->order, find->img, find->load))
    return true;
  find->load->longer = longer;
  find->load->searched = true;
  return false;
}

// The bytes that may stand alone in a text dump: printable ASCII, tab, line
// feed, vertical tab, form feed and carriage return. The bytes from 0xc2 to
// 0xf4 may start a UTF-8 character; each of them holds how many
// continuation bytes (0x80 to 0xbf) follow it, else 0.
struct TextBytes {
  bool plain[256];
  uint8_t follow[256];
  constexpr TextBytes() : plain(), follow() {
    for (int c = 0x20; c < 0x7f; c++)
      plain[c] = true;
    for (int c = '\t'; c <= '\r'; c++)
      plain[c] = true;
    for (int c = 0xc2; c <= 0xf4; c++)
      follow[c] = c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
  }
};
constexpr TextBytes kText;

}  // namespace

bool input_starts_raw(const uint8_t *bytes, size_t n) {
  for (size_t i = 0; i < n;) {
    uint8_t b = bytes[i++];
    if (kText.plain[b])
      continue;
    size_t follow = kText.follow[b];
    if (follow == 0)
      return true;
    for (; follow > 0 && i < n; follow--, i++)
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
                            EepromImage *img, DumpLoadStats *stats) {
  if (req.form == IMAGE_RAW) {
    RawStart s = raw_window_open({f, nullptr, 0},
                                 req.has_offset ? req.offset : 0);
    ImageLoad l = {};
    if (s.past_end) {
      memset(img, 0, sizeof *img);
      l.result = {LOAD_OK, 0};
      l.past_end = true;
      return l;
    }
    l = load_raw_bytes(s.bytes, s.avail, req.has_offset ? req.offset : 0,
                       req.order, img);
    l.longer = s.longer;
    if (s.error != 0)
      l.result = {LOAD_READ_FAILED, s.error};
    return l;
  }
  ImageLoad l = {};
  memset(img, 0, sizeof *img);
  l.result = load_eeprom_dump_stream(f, name, img, stats);
  l.check = image_identify(img, req.order);
  return l;
}

ImageLoad load_image_found(FILE *f, const char *name, const ImageRequest &req,
                           ImageLayout want, EepromImage *img) {
  ImageLoad l = load_image_stream(f, name, req, img);
  bool start_wanted = want == LAYOUT_UNKNOWN ? layout_known(l.check.layout)
                                             : l.check.layout == want;
  if (l.result.status != LOAD_OK || l.past_end || req.form != IMAGE_RAW ||
      req.has_offset || start_wanted)
    return l;
  Find find = {want, req.order, img, &l};
  SearchResult r = raw_window_search(find_first, &find);
  if (r.error != 0)
    l.result = {LOAD_READ_FAILED, r.error};
  return l;
}

const char *image_request_problem(const ImageRequest &req) {
  return req.has_offset && req.form != IMAGE_RAW
             ? "-o: an offset is for a raw image (-r)"
             : nullptr;
}

const char *image_load_trouble(const ImageLoad &l, const char *name,
                               const ImageRequest &req) {
  if (l.result.status != LOAD_OK) {
    errno = l.result.error;
    warn("%s", name_text(name).s);
    return strerror(l.result.error);
  }
  if (l.past_end) {
    warnx("%s: offset 0x%llx lies beyond the end of the input",
          name_text(name).s, req.offset);
    return "offset beyond the end of the input";
  }
  return nullptr;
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
  if (*s < '0' || *s > '9')
    return false;  // no sign, no blank
  int base = s[0] == '0' && (s[1] == 'x' || s[1] == 'X') ? 16 : 10;
  const char *digits = base == 16 ? s + 2 : s;
  if (*digits == '\0' || *digits == '-' || *digits == '+' || *digits == ' ')
    return false;
  char *end;
  errno = 0;
  unsigned long long v = strtoull(digits, &end, base);
  if (*end != '\0' || errno != 0)
    return false;
  *offset = v;
  return true;
}
