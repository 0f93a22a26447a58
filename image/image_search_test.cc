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
  bool operator==(const Found &o) const {
    return offset == o.offset && layout == o.layout && big == o.big && header == o.header &&
           avail == o.avail;
  }
};

void PrintTo(const Found &f, std::ostream *os) {
  *os << "{0x" << std::hex << f.offset << std::dec << ", layout " << f.layout
      << (f.big ? ", big" : ", little") << (f.header ? ", header" : "") << ", " << f.avail
      << " bytes}";
}

bool collect(const FoundImage *f, void *ctx) {
  auto *v = static_cast<std::vector<Found> *>(ctx);
  v->push_back({f->offset, f->layout, f->big_endian, f->has_header, f->avail});
  return true;
}

// The images found in s, read from memory, from a file and from a pipe,
// starting at offset: the three must agree.
std::vector<Found> search(const std::string &s, FileOffset offset = 0) {
  std::vector<Found> mem, file, pipe_found;
  raw_window_open({nullptr, reinterpret_cast<const uint8_t *>(s.data()), s.size()}, offset);
  raw_window_search(collect, &mem);

  FILE *f = tmpfile();
  fwrite(s.data(), 1, s.size(), f);
  rewind(f);
  raw_window_open({f, nullptr, 0}, offset);
  raw_window_search(collect, &file);
  fclose(f);

  FILE *p = piped_stream(s);
  EXPECT_NE(nullptr, p);
  if (p != nullptr) {
    raw_window_open({p, nullptr, 0}, offset);
    raw_window_search(collect, &pipe_found);
    fclose(p);
  }
  EXPECT_EQ(mem, file) << "a file";
  EXPECT_EQ(mem, pipe_found) << "a pipe";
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
  EXPECT_EQ((std::vector<Found>{{0x1200, LAYOUT_DUAL, true, true, 8192},
                                {0x5000, LAYOUT_TEMPLATE, false, false, 8192},
                                {0x7001, LAYOUT_V4K, false, false, 8192}}),
            search(p));
  // From an offset: the offsets stay the input's.
  EXPECT_EQ((std::vector<Found>{{0x5000, LAYOUT_TEMPLATE, false, false, 8192},
                                {0x7001, LAYOUT_V4K, false, false, 8192}}),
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
  EXPECT_EQ((std::vector<Found>{{0x1000, LAYOUT_V4K, true, false, 376}}), search(s));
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
      {84096, LAYOUT_DUAL, false, false, 8192},
      {84096 + 3256 + 1, LAYOUT_V4K, true, false, 8192},
  };
  EXPECT_EQ(want, search(s));
}

TEST(ImageSearch, StopsWhenAsked) {
  std::string s = v4k_bytes(false) + ff(0x1000) + v4k_bytes(false) + ff(0x1000);
  int calls = 0;
  raw_window_open({nullptr, reinterpret_cast<const uint8_t *>(s.data()), s.size()}, 0);
  SearchResult r = raw_window_search(
      [](const FoundImage *, void *ctx) {
        ++*static_cast<int *>(ctx);
        return false;
      },
      &calls);
  EXPECT_EQ(1, calls);
  EXPECT_EQ(0u, r.end);
  EXPECT_FALSE(r.limited);
}

TEST(ImageSearch, OpensPastTheEnd) {
  std::string s = ff(100);
  RawStart st = raw_window_open({nullptr, reinterpret_cast<const uint8_t *>(s.data()), 100}, 101);
  EXPECT_TRUE(st.past_end);
  st = raw_window_open({nullptr, reinterpret_cast<const uint8_t *>(s.data()), 100}, 100);
  EXPECT_FALSE(st.past_end);
  EXPECT_EQ(0u, st.avail);
}

}  // namespace
