#include "image_check.h"

#include <string.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A pattern in every byte, so that no region is uniform.
EepromImage patterned() {
  EepromImage img = {};
  for (size_t w = 0; w < EEPROM_WORDS; w++)
    img.words[w] = (uint16_t)(w * 0x0301 + 0x1234);
  return img;
}

void put16(EepromImage *img, size_t off, uint16_t v) {
  img->words[off / 2] = v;
}

// Writes Length and the Checksum that makes the words 0 .. length/2 - 1 XOR
// to 0xffff (the test's own reckoning, word by word).
void seal(EepromImage *img, uint16_t length) {
  put16(img, 4, length);
  put16(img, 2, 0);
  uint16_t x = 0;
  for (size_t w = 0; w < length / 2u; w++)
    x ^= img->words[w];
  put16(img, 2, (uint16_t)(x ^ 0xffff));
}

TEST(ImageChecksum, WorkedExample) {
  // Words 0 to 3: Version 0x1234, Checksum, Length 8, then 0x00ff.
  // 0x1234 ^ 0x0008 ^ 0x00ff ^ 0xffff = 0xed3c.
  EepromImage img = {};
  put16(&img, 0, 0x1234);
  put16(&img, 2, 0xed3c);
  put16(&img, 4, 0x0008);
  put16(&img, 6, 0x00ff);
  put16(&img, 8, 0x5555);  // word 4, outside the region
  for (size_t size : {(size_t)V4K_STORED_BYTES, (size_t)DUAL_STORED_BYTES}) {
    ChecksumCheck c = image_checksum(&img, size);
    EXPECT_EQ(4u, c.words);
    EXPECT_EQ(0xed3c, c.stored);
    EXPECT_EQ(0x0008, c.length);
    EXPECT_TRUE(c.expected_defined);
    EXPECT_EQ(0xed3c, c.expected);
    EXPECT_TRUE(c.holds);
  }
  put16(&img, 2, 0x0000);
  ChecksumCheck c = image_checksum(&img, V4K_STORED_BYTES);
  EXPECT_FALSE(c.holds);
  EXPECT_EQ(0xed3c, c.expected);
  EXPECT_EQ(0x0000, c.stored);
}

// The region and the expected checksum as Length varies; every image is
// sealed for a length of its own, then given the Length of the case.
struct LengthCase {
  const char *name;
  size_t stored_bytes;
  uint16_t sealed_for;  // the region the checksum was made for
  uint16_t length;      // the Length then written
  unsigned words;       // N
  bool defined;
  bool holds;
};

const LengthCase kLengthCases[] = {
    {"dual, Length the stored size", DUAL_STORED_BYTES, 3256, 3256, 1628, true, true},
    {"v4k, Length the stored size", V4K_STORED_BYTES, 376, 376, 188, true, true},
    {"dual, Length above the size is cut to it", DUAL_STORED_BYTES, 3256, 0xffff, 1628,
     true, true},
    {"v4k, Length above the size is cut to it", V4K_STORED_BYTES, 376, 0x0ec0, 188,
     true, true},
    {"dual, odd Length above the size", DUAL_STORED_BYTES, 3256, 3257, 1628, true, true},
    {"v4k, odd Length rounds down", V4K_STORED_BYTES, 100, 101, 50, true, true},
    {"dual, a small region", DUAL_STORED_BYTES, 6, 6, 3, true, true},
    {"Length 4: Version and Checksum only", V4K_STORED_BYTES, 4, 4, 2, true, true},
    {"Length 5 rounds down to the same", V4K_STORED_BYTES, 4, 5, 2, true, true},
    {"Length 3: the region ends before the checksum", V4K_STORED_BYTES, 4, 3, 1, false,
     false},
    {"Length 2", DUAL_STORED_BYTES, 4, 2, 1, false, false},
    {"Length 0: no region", DUAL_STORED_BYTES, 4, 0, 0, false, false},
};

TEST(ImageChecksum, LengthDecidesTheRegion) {
  for (const LengthCase &t : kLengthCases) {
    SCOPED_TRACE(t.name);
    EepromImage img = patterned();
    // Length is itself in the region: seal with the Length written, unless
    // the case changes it afterwards.
    seal(&img, t.sealed_for);
    if (t.length != t.sealed_for && t.length / 2u > 2) {
      // The new Length word is in the region too: keep the sum by moving the
      // difference into the Checksum.
      put16(&img, 2, (uint16_t)(img.words[1] ^ t.sealed_for ^ t.length));
    }
    put16(&img, 4, t.length);
    ChecksumCheck c = image_checksum(&img, t.stored_bytes);
    EXPECT_EQ(t.words, c.words);
    EXPECT_EQ(t.length, c.length);
    EXPECT_EQ(t.defined, c.expected_defined);
    EXPECT_EQ(t.holds, c.holds);
    if (t.holds) {
      EXPECT_EQ(c.stored, c.expected) << "a sum that holds expects what is stored";
    }
    if (!t.defined) {
      EXPECT_EQ(0, c.expected);
    }
  }
}

TEST(ImageChecksum, ALoneVersionOf0xffffIsNotAnIntactImage) {
  EepromImage img = {};
  put16(&img, 0, 0xffff);
  put16(&img, 4, 2);  // region: word 0 alone, XOR 0xffff
  EXPECT_FALSE(image_checksum(&img, V4K_STORED_BYTES).holds);
  EXPECT_EQ(LAYOUT_UNKNOWN, image_identify(&img).layout);
}

// A one-bit change in every part of the image: inside the region the sum
// fails and the expected checksum moves by that bit; outside it nothing
// changes.
struct BitCase {
  const char *name;
  size_t stored_bytes;
  size_t byte;  // the byte whose bit 0 (or bit 7) is flipped
  bool in_region;
};

const BitCase kBitCases[] = {
    {"dual: Version", DUAL_STORED_BYTES, 0, true},
    {"dual: Checksum", DUAL_STORED_BYTES, 3, true},
    {"dual: the word after Length", DUAL_STORED_BYTES, 6, true},
    {"dual: MAC", DUAL_STORED_BYTES, 13, true},
    {"dual: the middle (CTL index)", DUAL_STORED_BYTES, 2080, true},
    {"dual: the last byte of the region", DUAL_STORED_BYTES, 3255, true},
    {"dual: eeNumCtls, just past the region", DUAL_STORED_BYTES, 3256, false},
    {"dual: antennaGainMax", DUAL_STORED_BYTES, 4796, false},
    {"dual: the last byte of the image", DUAL_STORED_BYTES, 8191, false},
    {"v4k: Version", V4K_STORED_BYTES, 1, true},
    {"v4k: Checksum", V4K_STORED_BYTES, 2, true},
    {"v4k: modal header", V4K_STORED_BYTES, 60, true},
    {"v4k: the last byte of the region", V4K_STORED_BYTES, 375, true},
    {"v4k: eeNumCtls, just past the region", V4K_STORED_BYTES, 376, false},
    {"v4k: ee_antennaGainMax", V4K_STORED_BYTES, 1148, false},
};

TEST(ImageChecksum, OneBitChangedInEachRegion) {
  for (const BitCase &t : kBitCases) {
    for (unsigned bit : {0u, 7u}) {
      SCOPED_TRACE(std::string(t.name) + ", bit " + std::to_string(bit));
      EepromImage img = patterned();
      seal(&img, (uint16_t)t.stored_bytes);
      ChecksumCheck before = image_checksum(&img, t.stored_bytes);
      ASSERT_TRUE(before.holds);
      uint16_t mask = (uint16_t)((1u << bit) << (t.byte & 1 ? 8 : 0));
      img.words[t.byte / 2] ^= mask;
      ChecksumCheck after = image_checksum(&img, t.stored_bytes);
      EXPECT_EQ(!t.in_region, after.holds);
      // A changed Checksum leaves the expected one; a changed word of the
      // region moves it by the same bit.
      bool moves = t.in_region && t.byte / 2 != 1;
      EXPECT_EQ(before.expected ^ (moves ? mask : 0), after.expected);
    }
  }
}

TEST(ImageBlank, AllZeroAllOnesAndNearly) {
  uint8_t fill = 0x55;
  EepromImage img = {};
  EXPECT_TRUE(image_blank(&img, &fill));
  EXPECT_EQ(0x00, fill);
  memset(img.words, 0xff, sizeof img.words);
  EXPECT_TRUE(image_blank(&img, &fill));
  EXPECT_EQ(0xff, fill);

  // One byte different anywhere, the first or the last included.
  for (size_t off : {(size_t)0, (size_t)1, (size_t)4096, (size_t)8191}) {
    for (uint16_t base : {(uint16_t)0x0000, (uint16_t)0xffff}) {
      SCOPED_TRACE(off);
      for (uint16_t &w : img.words)
        w = base;
      img.words[off / 2] ^= (uint16_t)(off & 1 ? 0x0100 : 0x0001);
      EXPECT_FALSE(image_blank(&img, &fill));
    }
  }
  // Half zero and half 0xff is not blank either.
  for (size_t w = 0; w < EEPROM_WORDS; w++)
    img.words[w] = w < EEPROM_WORDS / 2 ? 0 : 0xffff;
  EXPECT_FALSE(image_blank(&img, &fill));
}

TEST(ImageTemplateHeader, BothNumbersFrom1To15) {
  struct {
    unsigned version, number;
    bool fits;
  } cases[] = {
      {1, 1, true},   {15, 15, true}, {2, 1, true},   {0, 1, false},
      {1, 0, false},  {16, 1, false}, {1, 16, false}, {15, 16, false},
      {0, 0, false},  {255, 1, false}, {1, 255, false},
  };
  for (const auto &t : cases) {
    SCOPED_TRACE(std::to_string(t.version) + "," + std::to_string(t.number));
    EepromImage img = {};
    img.words[0] = (uint16_t)(t.version | t.number << 8);
    EXPECT_EQ(t.fits, image_template_header(&img));
  }
}

// Images for the identification table.
enum Kind {
  DUAL_SEALED,      // patterned, Length 3256, sealed
  V4K_SEALED,       // patterned, Length 376, sealed
  V4K_THEN_ERASED,  // a sealed v4k image, 0xff from byte 376 on
  DUAL_BROKEN,      // DUAL_SEALED with one bit changed in the region
  TEMPLATE,         // zero but Version 2, Template 1 and a MAC
  TEMPLATE_SEALED,  // a template header whose bytes also seal the v4k sum
  ZEROS,
  ONES,
  PATTERN,          // patterned, no sum holds
};

EepromImage make(Kind k) {
  EepromImage img = patterned();
  switch (k) {
    case DUAL_SEALED:
      seal(&img, DUAL_STORED_BYTES);
      break;
    case V4K_SEALED:
      seal(&img, V4K_STORED_BYTES);
      break;
    case V4K_THEN_ERASED:
      seal(&img, V4K_STORED_BYTES);
      for (size_t w = V4K_STORED_BYTES / 2; w < EEPROM_WORDS; w++)
        img.words[w] = 0xffff;
      break;
    case DUAL_BROKEN:
      seal(&img, DUAL_STORED_BYTES);
      img.words[500] ^= 0x0010;
      break;
    case TEMPLATE:
      img = {};
      img.words[0] = 0x0102;
      img.words[1] = 0x1b02;
      img.words[2] = 0x4d2c;
      break;
    case TEMPLATE_SEALED:
      img = {};
      img.words[0] = 0x0102;
      seal(&img, 4);
      break;
    case ZEROS:
      img = {};
      break;
    case ONES:
      memset(img.words, 0xff, sizeof img.words);
      break;
    case PATTERN:
      break;
  }
  return img;
}

struct IdCase {
  const char *name;
  Kind kind;
  ImageLayout layout;
  bool intact;
};

const IdCase kIdCases[] = {
    {"dual-band, intact", DUAL_SEALED, LAYOUT_DUAL, true},
    {"v4k, intact", V4K_SEALED, LAYOUT_V4K, true},
    {"v4k followed by erased bytes: v4k, not dual-band", V4K_THEN_ERASED, LAYOUT_V4K, true},
    {"dual-band with a bit changed", DUAL_BROKEN, LAYOUT_UNKNOWN, false},
    {"template header", TEMPLATE, LAYOUT_TEMPLATE, true},
    {"a checksum that holds wins over a template header", TEMPLATE_SEALED, LAYOUT_V4K,
     true},
    {"blank 0x00", ZEROS, LAYOUT_BLANK, false},
    {"blank 0xff", ONES, LAYOUT_BLANK, false},
    {"no sum, no header", PATTERN, LAYOUT_UNKNOWN, false},
};

TEST(ImageIdentify, InOrder) {
  for (const IdCase &t : kIdCases) {
    SCOPED_TRACE(t.name);
    EepromImage img = make(t.kind);
    ImageCheck c = image_identify(&img);
    EXPECT_EQ(t.layout, c.layout);
    EXPECT_EQ(t.layout, c.fits);
    EXPECT_EQ(t.intact, c.intact);
    EXPECT_EQ(t.kind == ZEROS || t.kind == ONES, c.blank);
    const ChecksumCheck *sum = image_check_sum(&c);
    EXPECT_EQ(t.layout == LAYOUT_DUAL || t.layout == LAYOUT_V4K, sum != nullptr);
    if (sum != nullptr) {
      EXPECT_TRUE(sum->holds);
    }
  }
  EepromImage ones = make(ONES);
  EXPECT_EQ(0xff, image_identify(&ones).fill);
}

struct ForcedCase {
  const char *name;
  Kind kind;
  ImageLayout as;
  bool intact;
  ImageLayout fits;  // what identification says
};

const ForcedCase kForcedCases[] = {
    {"dual as dual", DUAL_SEALED, LAYOUT_DUAL, true, LAYOUT_DUAL},
    {"v4k as v4k", V4K_SEALED, LAYOUT_V4K, true, LAYOUT_V4K},
    {"v4k then erased, as dual: its sum holds as well", V4K_THEN_ERASED, LAYOUT_DUAL, true,
     LAYOUT_V4K},
    {"dual as v4k", DUAL_SEALED, LAYOUT_V4K, false, LAYOUT_DUAL},
    {"a broken dual as dual", DUAL_BROKEN, LAYOUT_DUAL, false, LAYOUT_UNKNOWN},
    {"template as dual", TEMPLATE, LAYOUT_DUAL, false, LAYOUT_TEMPLATE},
    {"template as template", TEMPLATE, LAYOUT_TEMPLATE, true, LAYOUT_TEMPLATE},
    {"anything not blank as template", PATTERN, LAYOUT_TEMPLATE, true, LAYOUT_UNKNOWN},
    {"a v4k image as template", V4K_SEALED, LAYOUT_TEMPLATE, true, LAYOUT_V4K},
    {"blank 0x00 as template", ZEROS, LAYOUT_TEMPLATE, false, LAYOUT_BLANK},
    {"blank 0xff as template", ONES, LAYOUT_TEMPLATE, false, LAYOUT_BLANK},
    {"blank 0xff as dual", ONES, LAYOUT_DUAL, false, LAYOUT_BLANK},
    {"blank 0x00 as v4k", ZEROS, LAYOUT_V4K, false, LAYOUT_BLANK},
};

TEST(ImageCheckAs, ForcedLayouts) {
  for (const ForcedCase &t : kForcedCases) {
    SCOPED_TRACE(t.name);
    EepromImage img = make(t.kind);
    ImageCheck c = image_check_as(&img, t.as);
    EXPECT_EQ(t.as, c.layout);
    EXPECT_EQ(t.intact, c.intact);
    EXPECT_EQ(t.fits, c.fits);
    const ChecksumCheck *sum = image_check_sum(&c);
    if (t.as == LAYOUT_TEMPLATE) {
      EXPECT_EQ(nullptr, sum);
    } else {
      ASSERT_NE(nullptr, sum);
      EXPECT_EQ(t.intact, sum->holds);
    }
  }
}

// What the decoder of layout mine is told the image is instead.
ImageLayout other_layout(const EepromImage *img, ImageLayout mine) {
  ImageLayout other = LAYOUT_BLANK;
  const char *why = image_other_layout(img, mine, &other);
  if (why == nullptr)
    return LAYOUT_UNKNOWN;
  EXPECT_NE(LAYOUT_BLANK, other);
  return other;
}

struct OtherCase {
  const char *name;
  Kind kind;
  ImageLayout dual, v4k, tmpl;  // what each decoder is told
};

const OtherCase kOtherCases[] = {
    {"dual-band", DUAL_SEALED, LAYOUT_UNKNOWN, LAYOUT_DUAL, LAYOUT_DUAL},
    {"v4k followed by erased bytes", V4K_THEN_ERASED, LAYOUT_V4K, LAYOUT_UNKNOWN,
     LAYOUT_V4K},
    {"v4k: its Length keeps both sums to the same words", V4K_SEALED, LAYOUT_V4K,
     LAYOUT_UNKNOWN, LAYOUT_V4K},
    {"template", TEMPLATE, LAYOUT_UNKNOWN, LAYOUT_UNKNOWN, LAYOUT_UNKNOWN},
    {"broken", DUAL_BROKEN, LAYOUT_UNKNOWN, LAYOUT_UNKNOWN, LAYOUT_UNKNOWN},
    {"blank", ZEROS, LAYOUT_UNKNOWN, LAYOUT_UNKNOWN, LAYOUT_UNKNOWN},
};

TEST(ImageOtherLayout, WhatEachDecoderIsTold) {
  for (const OtherCase &t : kOtherCases) {
    SCOPED_TRACE(t.name);
    EepromImage img = make(t.kind);
    EXPECT_EQ(t.dual, other_layout(&img, LAYOUT_DUAL));
    EXPECT_EQ(t.v4k, other_layout(&img, LAYOUT_V4K));
    EXPECT_EQ(t.tmpl, other_layout(&img, LAYOUT_TEMPLATE));
  }
}

TEST(ImageOtherLayout, TheDualBandSumVouchesOnlyBeyondTheV4kRegion) {
  // Length 378: the dual-band region has one word more than the v4k one.
  // Sealed for it, with that word zero, both sums hold: dual-band.
  EepromImage img = patterned();
  img.words[188] = 0;
  seal(&img, 378);
  ASSERT_TRUE(image_checksum(&img, V4K_STORED_BYTES).holds);
  EXPECT_EQ(LAYOUT_UNKNOWN, other_layout(&img, LAYOUT_DUAL));
  // Length 377: the same words in both regions: v4k.
  put16(&img, 2, (uint16_t)(img.words[1] ^ 378 ^ 377));
  put16(&img, 4, 377);
  ASSERT_TRUE(image_checksum(&img, DUAL_STORED_BYTES).holds);
  EXPECT_EQ(LAYOUT_V4K, other_layout(&img, LAYOUT_DUAL));

  // A full dual-band image whose first 376 bytes happen to sum right too:
  // words 188 to 1627 XOR to zero.
  img = patterned();
  uint16_t x = 0;
  for (size_t w = 188; w < 1627; w++)
    x ^= img.words[w];
  img.words[1627] = x;
  seal(&img, DUAL_STORED_BYTES);
  ASSERT_TRUE(image_checksum(&img, V4K_STORED_BYTES).holds);
  EXPECT_EQ(LAYOUT_UNKNOWN, other_layout(&img, LAYOUT_DUAL));
  EXPECT_EQ(LAYOUT_V4K, other_layout(&img, LAYOUT_TEMPLATE));

  // A v4k image whose own sum fails while the dual-band one holds.
  img = patterned();
  seal(&img, DUAL_STORED_BYTES);
  EXPECT_EQ(LAYOUT_DUAL, other_layout(&img, LAYOUT_V4K));
}

TEST(LayoutNames, KeysTitlesDecoders) {
  struct {
    ImageLayout layout;
    const char *key, *title, *decoder;
  } cases[] = {
      {LAYOUT_DUAL, "dual", "dual-band", "nvdual"},
      {LAYOUT_V4K, "v4k", "v4k", "nvsolo"},
      {LAYOUT_TEMPLATE, "template", "template", "nvtmpl"},
      {LAYOUT_BLANK, "blank", "blank", nullptr},
      {LAYOUT_UNKNOWN, "unknown", "unknown", nullptr},
  };
  for (const auto &t : cases) {
    const LayoutInfo *l = layout_info(t.layout);
    EXPECT_STREQ(t.key, l->key);
    EXPECT_STREQ(t.title, l->title);
    if (t.decoder == nullptr) {
      EXPECT_EQ(nullptr, l->decoder);
      EXPECT_EQ(nullptr, layout_by_key(t.key)) << "not for -t";
    } else {
      EXPECT_STREQ(t.decoder, l->decoder);
      EXPECT_EQ(l, layout_by_key(t.key));
    }
  }
  EXPECT_EQ(nullptr, layout_by_key("Dual"));
  EXPECT_EQ(nullptr, layout_by_key(""));
}

}  // namespace
