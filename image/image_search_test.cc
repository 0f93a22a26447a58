#include "image_search.h"

#include <stdio.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout_images.h"
#include "run_program.h"

namespace {

// What the search reported of one image.
struct Found {
  FileOffset offset;
  ImageLayout layout;
  bool big;
  bool header;
  size_t avail;
  FoundKind kind;
  bool operator==(const Found &o) const {
    return offset == o.offset && layout == o.layout && big == o.big && header == o.header &&
           avail == o.avail && kind == o.kind;
  }
};

void PrintTo(const Found &f, std::ostream *os) {
  static const char *const kinds[] = {"", ", damaged", ", cut"};
  *os << "{0x" << std::hex << f.offset << std::dec << ", layout " << f.layout
      << (f.big ? ", big" : ", little") << (f.header ? ", header" : "") << ", " << f.avail
      << " bytes" << kinds[f.kind] << "}";
}

bool collect(const FoundImage *f, void *ctx) {
  auto *v = static_cast<std::vector<Found> *>(ctx);
  v->push_back({f->offset, f->layout, f->big_endian, f->has_header, f->avail, f->kind});
  return true;
}

// The window, as a program keeps it: not on the stack.
RawWindow window;

// The stream s as fmemopen(3) gives it.
FILE *memory_stream(const std::string &s) {
  return fmemopen(const_cast<char *>(s.data()), s.size(), "r");
}

// The images found in s, read from memory, from a file and from a pipe,
// starting at offset, and from a pipe whose first head bytes were read
// already (as the reader does to tell a dump from a raw image): the four
// must agree.
std::vector<Found> search(const std::string &s, FileOffset offset = 0) {
  std::vector<Found> mem, file, pipe_found, headed;
  FILE *m = memory_stream(s);
  EXPECT_NE(nullptr, m);
  if (m != nullptr) {
    raw_window_open(&window, {m, nullptr, 0}, offset);
    raw_window_search(&window, collect, &mem);
    fclose(m);
  }

  FILE *f = tmpfile();
  fwrite(s.data(), 1, s.size(), f);
  rewind(f);
  raw_window_open(&window, {f, nullptr, 0}, offset);
  raw_window_search(&window, collect, &file);
  fclose(f);

  for (size_t head : {(size_t)0, (size_t)512}) {
    FILE *p = piped_stream(s);
    EXPECT_NE(nullptr, p);
    if (p == nullptr)
      continue;
    uint8_t buf[512];
    size_t n = head == 0 ? 0 : fread(buf, 1, head, p);
    std::vector<Found> *into = head == 0 ? &pipe_found : &headed;
    raw_window_open(&window, {p, buf, n}, offset);
    raw_window_search(&window, collect, into);
    fclose(p);
  }
  EXPECT_EQ(mem, file) << "a file";
  EXPECT_EQ(mem, pipe_found) << "a pipe";
  EXPECT_EQ(mem, headed) << "a pipe whose head was read";
  return mem;
}

std::string v4k_bytes(bool big) { return v4k_image(big).raw().substr(0, 376); }
std::string dual_bytes(bool big) { return dual_image(big).raw().substr(0, 3256); }
std::string ff(size_t n) { return std::string(n, '\xff'); }

TEST(ImageSearch, EveryImageWhereverItLies) {
  // A partition: an a5 5a header at 0x1000, a big-endian dual-band image at
  // 0x1200, a template at 0x5000, a little-endian v4k image at the odd
  // offset 0x7001, erased flash between and after.
  std::string p = ff(65536);
  p[0x1000] = '\xa5';
  p[0x1001] = '\x5a';
  p.replace(0x1200, 3256, dual_bytes(true));
  p.replace(0x5000, 8, template_image().raw().substr(0, 8));
  p.replace(0x7001, 376, v4k_bytes(false));
  EXPECT_EQ((std::vector<Found>{{0x1200, LAYOUT_DUAL, true, true, 8192, FOUND_IMAGE},
                                {0x5000, LAYOUT_TEMPLATE, false, false, 8192, FOUND_IMAGE},
                                {0x7001, LAYOUT_V4K, false, false, 8192, FOUND_IMAGE}}),
            search(p));
  // From an offset: the offsets stay the input's.
  EXPECT_EQ((std::vector<Found>{{0x5000, LAYOUT_TEMPLATE, false, false, 8192, FOUND_IMAGE},
                                {0x7001, LAYOUT_V4K, false, false, 8192, FOUND_IMAGE}}),
            search(p, 0x1201));
}

TEST(ImageSearch, OnlyWholeImagesWhoseChecksumHolds) {
  std::string damaged = v4k_bytes(false);
  damaged[100] ^= 1;
  // A template header off the 4096-byte grid; a Length with no image after
  // it; a damaged image; a v4k image cut by the end of the input.
  std::string s = ff(0x1000) + "\xff\x02\x01" + ff(0x100) + "\x0c\xb8" + ff(0x100) +
                  damaged + ff(0x100) + v4k_bytes(true).substr(0, 300);
  EXPECT_EQ(std::vector<Found>{}, search(s));
  // The same image whole at the very end is found, with what is left of it.
  s = ff(0x1000) + v4k_bytes(true);
  EXPECT_EQ((std::vector<Found>{{0x1000, LAYOUT_V4K, true, false, 376, FOUND_IMAGE}}),
            search(s));
}

TEST(ImageSearch, AcrossWindowsAndAfterACrowdOfFalseStarts) {
  // Many candidates (every byte pair reads 0x0cb8 one way or the other),
  // then images at offsets that fall across the window's refills. The
  // zeros between keep every candidate's region in the crowd from reaching
  // the images: there, a region of crowd words (an even number XOR to zero)
  // and the images' leading words would sum like an image.
  std::string crowd;
  for (int i = 0; i < 40000; i++)
    crowd += "\x0c\xb8";
  std::string s = crowd + std::string(4096, '\0') + dual_bytes(false) + "\x01" +
                  v4k_bytes(true) + std::string(4096, '\0') + crowd;
  std::vector<Found> want = {
      {84096, LAYOUT_DUAL, false, false, 8192, FOUND_IMAGE},
      {84096 + 3256 + 1, LAYOUT_V4K, true, false, 8192, FOUND_IMAGE},
  };
  // The crowd's candidates at a 4 KiB boundary are damaged images where
  // images are kept (the table below tests those); here the intact ones.
  std::vector<Found> found = search(s), intact;
  for (const Found &f : found)
    if (f.kind == FOUND_IMAGE)
      intact.push_back(f);
  EXPECT_EQ(want, intact);
}

TEST(ImageSearch, StopsWhenAsked) {
  std::string s = v4k_bytes(false) + ff(0x1000) + v4k_bytes(false) + ff(0x1000);
  int calls = 0;
  FILE *m = memory_stream(s);
  ASSERT_NE(nullptr, m);
  raw_window_open(&window, {m, nullptr, 0}, 0);
  SearchResult r = raw_window_search(
      &window,
      [](const FoundImage *, void *ctx) {
        ++*static_cast<int *>(ctx);
        return false;
      },
      &calls);
  fclose(m);
  EXPECT_EQ(1, calls);
  EXPECT_EQ(0u, r.end);
  EXPECT_FALSE(r.limited);
}

// Opened at an offset: in a file (a seek), in memory and through a pipe
// (read past); the bytes from there, and the header 0x200 bytes before.
TEST(ImageSearch, OpensAtAnOffset) {
  std::string s = ff(0x1000) + "\x5a\xa5" + ff(0x1fe) + v4k_bytes(true) + ff(100);
  const FileOffset size = s.size();  // 0x1200 + 376 + 100
  struct {
    FileOffset offset;
    bool past_end;
    size_t avail;
    bool header;
  } cases[] = {
      {0x1200, false, 476, true},   // the header before it
      {0x11ff, false, 477, false},
      {0x100, false, (size_t)size - 0x100, false},
      {0x1ff, false, (size_t)size - 0x1ff, false},
      {size, false, 0, false},      // the end is still an offset
      {size + 1, true, 0, false},   // one byte more is past it
      {size + 0x1000, true, 0, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.offset);
    FILE *f = tmpfile();
    fwrite(s.data(), 1, s.size(), f);
    FILE *m = memory_stream(s);
    FILE *p = piped_stream(s);
    for (FILE *in : {f, m, p}) {
      ASSERT_NE(nullptr, in);
      rewind(in);
      RawStart st = raw_window_open(&window, {in, nullptr, 0}, c.offset);
      EXPECT_EQ(c.past_end, st.past_end);
      EXPECT_FALSE(st.past_limit);
      EXPECT_EQ(c.avail, st.avail);
      EXPECT_EQ(c.header, st.has_header);
      if (c.header) {
        EXPECT_EQ(0x1000u, st.header_offset);
      }
      if (c.avail > 0) {
        EXPECT_EQ(s.substr(c.offset, c.avail),
                  std::string(reinterpret_cast<const char *>(st.bytes), st.avail));
      }
      fclose(in);
    }
  }
}

// An input that cannot seek is read past only as far as a search reads it:
// an offset past that is said to be, and is reached no further.
TEST(ImageSearch, AnOffsetPastWhatAPipeIsReadTo) {
  FILE *z = popen("exec cat /dev/zero", "r");
  ASSERT_NE(nullptr, z);
  RawStart st =
      raw_window_open(&window, {z, nullptr, 0}, SEARCH_MAX_BYTES + SEARCH_HEADER_BEFORE + 1);
  EXPECT_TRUE(st.past_limit);
  EXPECT_FALSE(st.past_end);
  pclose(z);
  // As far as the bound itself: the bytes from there.
  z = popen("exec cat /dev/zero", "r");
  ASSERT_NE(nullptr, z);
  st = raw_window_open(&window, {z, nullptr, 0}, SEARCH_MAX_BYTES);
  EXPECT_FALSE(st.past_limit);
  EXPECT_EQ(8192u, st.avail);
  pclose(z);
  // A pipe that ends before the bound: past its end.
  FILE *p = piped_stream(ff(100));
  ASSERT_NE(nullptr, p);
  st = raw_window_open(&window, {p, nullptr, 0}, 0xffffffffffffffffull);
  EXPECT_TRUE(st.past_end);
  EXPECT_FALSE(st.past_limit);
  fclose(p);
}

// Images a search must not lose: one whose checksum fails, or which the end
// of the input cuts short, where an image is kept (0x200 after a 0xa55a
// header, or at a 4 KiB boundary), and only there.
TEST(ImageSearch, DamagedAndCutImagesWhereImagesAreKept) {
  std::string damaged = dual_bytes(true);
  damaged[100] ^= 1;
  std::string header = "\xa5\x5a" + ff(0x1fe);
  struct {
    const char *name;
    std::string input;
    std::vector<Found> want;
  } cases[] = {
      {"damaged after a header", ff(0x1000) + header + damaged + ff(0x1000),
       {{0x1200, LAYOUT_DUAL, true, true, 3256 + 0x1000, FOUND_DAMAGED}}},
      {"damaged at a 4 KiB boundary", ff(0x2000) + damaged + ff(0x1000),
       {{0x2000, LAYOUT_DUAL, true, false, 3256 + 0x1000, FOUND_DAMAGED}}},
      {"damaged at the start", damaged + ff(0x1000),
       {{0, LAYOUT_DUAL, true, false, 3256 + 0x1000, FOUND_DAMAGED}}},
      {"damaged elsewhere: a stray Length", ff(0x2001) + damaged + ff(0x1000), {}},
      {"damaged little-endian v4k after a header at byte 0",
       header + v4k_bytes(false).replace(10, 1, "\x55") + ff(0x100),
       {{0x200, LAYOUT_V4K, false, true, 376 + 0x100, FOUND_DAMAGED}}},
      {"cut after a header", ff(0x1000) + header + dual_bytes(true).substr(0, 1000),
       {{0x1200, LAYOUT_DUAL, true, true, 1000, FOUND_CUT}}},
      {"cut at a 4 KiB boundary", ff(0x1000) + v4k_bytes(false).substr(0, 2),
       {{0x1000, LAYOUT_V4K, false, false, 2, FOUND_CUT}}},
      {"cut elsewhere: a stray Length", ff(0x1003) + dual_bytes(true).substr(0, 1000), {}},
      // The boundary of the look-back: an image exactly 0x200 bytes in,
      // the header at byte 0.
      {"intact, the header at byte 0", header + v4k_bytes(true) + ff(0x100),
       {{0x200, LAYOUT_V4K, true, true, 376 + 0x100, FOUND_IMAGE}}},
      {"the header 0x201 bytes before: none", "\xa5\x5a" + ff(0x1ff) + v4k_bytes(true) + ff(0x100),
       {{0x201, LAYOUT_V4K, true, false, 376 + 0x100, FOUND_IMAGE}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.want, search(c.input));
  }
}

}  // namespace
