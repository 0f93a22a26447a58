// Where a reader's image comes from: a text dump or a raw image, in a file or
// on standard input, and in which byte order its fields are read.
//
// A raw image is the EEPROM's bytes as they lie (a calibration partition
// copied off flash): byte i of the input, from the offset asked for (-o),
// is image byte i. A shorter input leaves the rest of the image zero, so an
// empty one is an all-zero image; a longer one is read up to the image's
// 8192 bytes. Its fields' byte order is found from Length unless forced; a
// text dump is read little-endian unless forced.
//
// Erased flash after an image: in a flash copy the bytes after a dual-band
// or v4k image's Length are not image data (the count eeNumCtls and the edge
// table after it are the driver's own, filled in by it). When every byte of a
// raw image from Length to the end of what was read is 0xff, those bytes read
// as zero. A raw copy that holds more (a driver's copy saved from a dump) is
// read as it is.
#ifndef WLANDIAG_INPUT_IMAGE_INPUT_H_
#define WLANDIAG_INPUT_IMAGE_INPUT_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "dump_load.h"
#include "eeprom_image.h"
#include "image_check.h"
#include "image_search.h"

enum ImageForm {
  IMAGE_DUMP,  // the text dump format, or a raw image when the input's
               // first bytes are not text (input_starts_raw)
  IMAGE_RAW,   // the image's bytes (-r)
};

// The most bytes of an input's start looked at to tell a text dump from a
// raw image: the first block read.
enum { INPUT_START_BYTES = 512 };

// Whether an input whose first bytes are the n at bytes is a raw image and
// not a text dump: some byte among them is one a dump never holds. A dump
// holds printable ASCII, tabs, line ends, vertical tabs and form feeds, and
// UTF-8 characters (in a note or a comment line); a raw image's first bytes
// hold Length (b8 0c, 78 01 or their swaps), a template's Version (1 to 15),
// erased flash (ff) or zeros, none of them text. A NUL anywhere counts; a
// UTF-8 character cut by the end of the n bytes is text. No bytes: text.
bool input_starts_raw(const uint8_t *bytes, size_t n);

// The operand that names standard input.
#define IMAGE_STDIN_OPERAND "-"

// Opens the input named by operand: standard input for "-", else the file.
// nullptr (errno set) when it cannot be opened. Close it with
// image_input_close.
FILE *image_input_open(const char *operand);
void image_input_close(FILE *f);

// What to load and how.
struct ImageRequest {
  ImageForm form;
  OrderChoice order;
  bool has_offset;    // -o: raw images only
  FileOffset offset;
  // order is a dump's only: a raw image's is found from its Length (the
  // decoders without -e).
  bool order_dump_only = false;
};

// What a load found.
struct ImageLoad {
  LoadResult result;
  bool read_raw;       // read as a raw image: -r, or its start is not text
  bool text_start;     // the input's first bytes are text
  OrderChoice order;   // the order the image was read in
  bool past_end;       // the offset lies beyond the end of the input
  bool past_limit;     // the offset lies past the SEARCH_MAX_BYTES an input
                       // that cannot seek is read to reach it
  bool offset_on_dump; // an offset asked for, and the input is a text dump
  bool dump_as_raw;    // -r given, and the input starts with text:
                       // no raw image starts so ("drop -r")
  ImageCheck check;    // the image identified (its order set in the image)
  FileOffset offset;   // where a raw image starts in its input
  bool has_header;     // the 0xa55a header 0x200 bytes before it
  FileOffset header_offset;
  size_t raw_bytes;    // the bytes a raw input gave the image
  const uint8_t *raw;  // those bytes, in the window until it moves on
  bool longer;         // a raw input goes on past the image's 8192 bytes
  bool erased_after;   // erased flash after Length, read as zero
  bool searched;       // load_image_found: the image was found by the search
  // load_image_found, when the search found no image wanted: the first
  // image of another layout it found (other_layout LAYOUT_UNKNOWN: none),
  // and where the search ended.
  ImageLayout other_layout;
  FileOffset other_offset;
  FileOffset search_end;
};

// Loads the image read from the open stream f (name: the input's name in
// warnings) into img as req asks, and identifies it: a text dump, or a raw
// image when -r asks for one or the input's first bytes (what its first
// read gives, INPUT_START_BYTES at most and two at least) are not text. A raw input is read through the
// window w, which stays open at the image for raw_window_search (l.raw
// points into it). stats, when not null, gets a dump's load statistics.
ImageLoad load_image_stream(FILE *f, const char *name, const ImageRequest &req,
                            RawWindow *w, EepromImage *img,
                            DumpLoadStats *stats = nullptr);

// As load_image_stream; then a raw input without -o whose start holds no
// image of layout want (LAYOUT_UNKNOWN: of no layout a decoder prints) is
// searched, and the first such image after its start (a damaged one too,
// not one cut short), in the order req allows, is loaded instead (searched
// set). When none is found the start stays loaded, and other_layout names
// the first image of another layout the search found. A read that fails
// during the search is LOAD_READ_FAILED.
ImageLoad load_image_found(FILE *f, const char *name, const ImageRequest &req,
                           ImageLayout want, RawWindow *w, EepromImage *img);

// Puts the raw image of avail bytes at bytes (offset: its place in the
// input) into img, identifies it in order and applies the erased-flash rule.
ImageLoad load_raw_bytes(const uint8_t *bytes, size_t avail, FileOffset offset,
                         OrderChoice order, EepromImage *img);

// Loads the image a search found, f, into *l and img in the order asked, as
// the same image asked for at its offset would be (a template image, whose
// header tells no order, little-endian unless forced). False, nothing
// loaded, when the order rules the image out: a dual-band or v4k image
// whose Length is its layout's size only in the other order.
bool load_found_image(const FoundImage *f, OrderChoice order,
                      EepromImage *img, ImageLoad *l);

// What is wrong with the request, for a usage message: an offset without
// -r; nullptr when nothing is. (nvcheck and the decoders take an offset
// without -r for an input found raw, and say so of a text dump after
// reading it: ImageLoad.offset_on_dump.)
const char *image_request_problem(const ImageRequest &req);

// Warns that the load of the input name failed (the reason), that the
// offset asked for lies beyond the input's end or past what is read of an
// input that cannot seek, or that an offset was asked for in a text dump.
// Returns what went wrong in a few words (for a JSON error), or nullptr,
// without a warning, when the load holds an image.
const char *image_load_trouble(const ImageLoad &l, const char *name,
                               const ImageRequest &req);
// The same warnings; true when one was given. For a program that needs no
// words of its own (a decoder), without the C library's error texts.
bool image_load_warn(const ImageLoad &l, const char *name,
                     const ImageRequest &req);

// A warning that the raw input name goes on past the image's 8192 bytes.
void warn_raw_longer(const char *name);

// Takes the value of a reader's option -e (byte order) or -o (offset) into
// req. Returns nullptr, or what is wrong with the value, for the caller's
// message "VALUE: PROBLEM".
const char *image_option(char option, const char *value, ImageRequest *req);

// Parses an offset operand: decimal digits, or hexadecimal digits after 0x,
// and nothing else (no sign, blank or second prefix). False when it is not
// one, or too large.
bool parse_offset(const char *s, FileOffset *offset);

#endif  // WLANDIAG_INPUT_IMAGE_INPUT_H_
