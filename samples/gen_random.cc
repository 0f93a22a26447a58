// Random dumps for comparing the decoders' output between two builds
// (scripts/output-check.sh): the same dump for the same number, on any host.
// Five kinds in turn: whole images of random words; images rich in the bytes
// that steer the decoders (0xff channel bytes, 0 and 0xff CTL indices,
// eeNumCtls around and far past the edge table, the calibration form byte);
// short dumps; dumps cut in the middle of a line; and images whose bytes past
// the dual-band layout are zero.
#include <stddef.h>
#include <stdint.h>

#include "dual_layout.h"
#include "samples.h"
#include "v4k_layout.h"

namespace {

// splitmix64: small, and the same sequence everywhere.
struct Random {
  uint64_t state;
  uint64_t next() {
    uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  unsigned below(unsigned n) { return (unsigned)(next() % n); }
  // True with the chance percent in 100.
  bool chance(unsigned percent) { return below(100) < percent; }
};

struct Range {
  size_t from, to;  // bytes [from, to)
};

// The bytes that hold channels, indices and empty-slot marks in the layouts:
// pier channels, the target power tables and the CTL indices.
const Range kMarkers[] = {
    {offsetof(DualImage, calFreqPier5G), offsetof(DualImage, calPier5G)},
    {offsetof(DualImage, target5G11a), offsetof(DualImage, reserved1)},
    {offsetof(V4kImage, calFreqPier2G), offsetof(V4kImage, calPier2G)},
    {offsetof(V4kImage, target2GCck), offsetof(V4kImage, notRead1)},
};

// Where each layout keeps its number of CTLs.
const size_t kNumCtls[] = {offsetof(DualImage, eeNumCtls),
                           offsetof(V4kImage, eeNumCtls)};

const unsigned kPicks[] = {127, 128, 63, 64, 192, 197, 1, 254};
const unsigned kCounts[] = {0, 1, 2, 3, 12, 13, 24, 25, 77, 78, 122, 123, 124, 65535};

bool is_marker(size_t off) {
  for (const Range &r : kMarkers)
    if (off >= r.from && off < r.to)
      return true;
  return false;
}

unsigned steering_byte(Random &r, bool marker) {
  unsigned p = r.below(100);
  if (marker)
    return p < 35 ? 255 : p < 45 ? 0 : r.below(256);
  if (p < 15)
    return 255;
  if (p < 25)
    return 0;
  if (p < 35)
    return kPicks[r.below(8)];
  return r.below(256);
}

}  // namespace

std::string random_dump(unsigned n) {
  Random r = {0x5eed0000ull + n};
  const unsigned kind = n % 5;
  const size_t dual_end = sizeof(DualImage);
  ImageBytes img;
  for (size_t off = 0; off < 8192; off++) {
    if (kind == 0)
      img.u8(off, r.below(256));
    else if (kind == 4 && off >= dual_end)
      img.u8(off, 0);
    else
      img.u8(off, steering_byte(r, is_marker(off)));
  }
  for (size_t at : kNumCtls)
    img.u16(at, r.chance(70) ? kCounts[r.below(14)] : r.below(65536));
  if (kind != 0) {
    const size_t form = offsetof(DualBaseHeader, openLoopPwrCntl);
    img.u8(form, r.chance(50) ? 0 : r.chance(50) ? 1 : r.below(256));
  }
  std::string dump = img.dump();
  const size_t line = 46;  // "iiii:" and eight " wwww", and the newline
  if (kind == 2)
    dump = dump.substr(0, r.below(600) * line) + "\n";
  else if (kind == 3)
    dump = dump.substr(0, r.below(600 * line));
  return dump;
}
