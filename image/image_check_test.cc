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

// Writes v at the even byte off in the image's own order.
void put16(EepromImage *img, size_t off, uint16_t v) {
  img->words[off / 2] =
      img->big_endian ? (uint16_t)(v >> 8 | (v & 0xff) << 8) : v;
}

// Writes Length and the Checksum that makes the words 0 .. length/2 - 1 XOR
// to 0xffff in the image's order (the test's own reckoning, word by word).
void seal(EepromImage *img, uint16_t length) {
  put16(img, 0, length);
  put16(img, 2, 0);
  uint16_t x = 0;
  for (size_t w = 0; w < length / 2u; w++)
    x ^= eep_u16(img, 2 * w);
  put16(img, 2, (uint16_t)(x ^ 0xffff));
}

TEST(ImageChecksum, WorkedExample) {
  // Words 0 to 3: Length 8, Checksum, Version 0x1234, then 0x00ff.
  // 0x0008 ^ 0x1234 ^ 0x00ff ^ 0xffff = 0xed3c.
  EepromImage img = {};
  put16(&img, 0, 0x0008);
  put16(&img, 2, 0xed3c);
  put16(&img, 4, 0x1234);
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
    {"Length 4: Length and Checksum only", V4K_STORED_BYTES, 4, 4, 2, true, true},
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
    // Length, word 0, is itself in the region: seal for the region, then
    // keep the sum when Length changes by moving the difference into the
    // Checksum.
    seal(&img, t.sealed_for);
    put16(&img, 2, (uint16_t)(img.words[1] ^ t.sealed_for ^ t.length));
    put16(&img, 0, t.length);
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
  // Length 1 keeps the region to word 0 alone, which cannot hold the sum.
  EepromImage img = {};
  put16(&img, 0, 0x0001);
  EXPECT_FALSE(image_checksum(&img, V4K_STORED_BYTES).holds);
  EXPECT_FALSE(image_checksum(&img, V4K_STORED_BYTES).expected_defined);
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
    {"dual: Version", DUAL_STORED_BYTES, 4, true},
    {"dual: Checksum", DUAL_STORED_BYTES, 3, true},
    {"dual: the word after Version", DUAL_STORED_BYTES, 6, true},
    {"dual: MAC", DUAL_STORED_BYTES, 13, true},
    {"dual: the middle (CTL index)", DUAL_STORED_BYTES, 2080, true},
    {"dual: the last byte of the region", DUAL_STORED_BYTES, 3255, true},
    {"dual: eeNumCtls, just past the region", DUAL_STORED_BYTES, 3256, false},
    {"dual: antennaGainMax", DUAL_STORED_BYTES, 4796, false},
    {"dual: the last byte of the image", DUAL_STORED_BYTES, 8191, false},
    {"v4k: Version", V4K_STORED_BYTES, 5, true},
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
  // But erased flash shorter than the image, the rest never read, is.
  for (size_t w = 0; w < EEPROM_WORDS; w++)
    img.words[w] = w < EEPROM_WORDS / 2 ? 0xffff : 0;
  EXPECT_TRUE(image_blank(&img, &fill));
  EXPECT_EQ(0xff, fill);
  img.words[EEPROM_WORDS - 1] = 1;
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
  DUAL_SEALED,      // patterned, Length 3256, sealed, little-endian
  DUAL_SEALED_BE,   // the same, big-endian, eepMisc bit 0 set
  DUAL_BE_NO_MISC,  // big-endian with eepMisc bit 0 clear
  V4K_SEALED,       // patterned, Length 376, sealed
  V4K_SEALED_BE,
  V4K_THEN_ERASED,  // a sealed v4k image, 0xff from byte 376 on
  DUAL_DAMAGED,     // DUAL_SEALED with one bit changed in the region
  DUAL_V4K_SUM,     // a dual-band image whose first 188 words also XOR to 0xffff
  TEMPLATE,         // zero but Version 2, Template 1 and a MAC
  TEMPLATE_SUM,     // a template header whose bytes also make a sum hold
  REAL_START,       // the first 20 bytes of a real big-endian dual-band image
  ZEROS,
  ONES,
  PATTERN,          // patterned: no layout's Length, no template header
};

// The start of a real dual-band image, as published: Length 0x0cb8,
// Checksum 0x0861, Version 0xe016 (14.22), eepMisc 0x01, RegDomain 0x0000
// 0x001f, MAC 00:27:22:20:9a:31, RxMask and TxMask 0x03, big-endian. The rest
// is not given, so its checksum cannot hold here.
const uint8_t kRealStart[] = {0x0c, 0xb8, 0x08, 0x61, 0xe0, 0x16, 0x01,
                              0x01, 0x00, 0x00, 0x00, 0x1f, 0x00, 0x27,
                              0x22, 0x20, 0x9a, 0x31, 0x03, 0x03};

void set_byte(EepromImage *img, size_t off, uint8_t v) {
  uint16_t &w = img->words[off / 2];
  w = off & 1 ? (uint16_t)((w & 0x00ff) | v << 8) : (uint16_t)((w & 0xff00) | v);
}

EepromImage make(Kind k) {
  EepromImage img = patterned();
  switch (k) {
    case DUAL_SEALED:
      set_byte(&img, 7, 0x00);
      seal(&img, DUAL_STORED_BYTES);
      break;
    case DUAL_SEALED_BE:
    case DUAL_BE_NO_MISC:
      img.big_endian = true;
      set_byte(&img, 7, k == DUAL_SEALED_BE ? 0x01 : 0x00);
      seal(&img, DUAL_STORED_BYTES);
      break;
    case V4K_SEALED:
      set_byte(&img, 7, 0x00);
      seal(&img, V4K_STORED_BYTES);
      break;
    case V4K_SEALED_BE:
      img.big_endian = true;
      set_byte(&img, 7, 0x01);
      seal(&img, V4K_STORED_BYTES);
      break;
    case V4K_THEN_ERASED:
      set_byte(&img, 7, 0x00);
      seal(&img, V4K_STORED_BYTES);
      for (size_t w = V4K_STORED_BYTES / 2; w < EEPROM_WORDS; w++)
        img.words[w] = 0xffff;
      break;
    case DUAL_DAMAGED:
      set_byte(&img, 7, 0x00);
      seal(&img, DUAL_STORED_BYTES);
      img.words[500] ^= 0x0010;
      break;
    case DUAL_V4K_SUM: {
      // Words 188 to 1627 XOR to zero, so the v4k region's sum holds too.
      set_byte(&img, 7, 0x00);
      uint16_t x = 0;
      for (size_t w = 188; w < 1627; w++)
        x ^= img.words[w];
      img.words[1627] = x;
      seal(&img, DUAL_STORED_BYTES);
      break;
    }
    case TEMPLATE:
      img = {};
      img.words[0] = 0x0102;
      img.words[1] = 0x1b02;
      img.words[2] = 0x4d2c;
      break;
    case TEMPLATE_SUM:
      // Version 2, Template 1: read as a Length, 0x0102, whose region of 129
      // words is made to hold.
      img = {};
      img.words[0] = 0x0102;
      img.words[1] = (uint16_t)(0x0102 ^ 0xffff);
      break;
    case REAL_START:
      img = {};
      for (size_t i = 0; i < sizeof kRealStart; i++)
        set_byte(&img, i, kRealStart[i]);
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
  img.big_endian = false;  // as loaded: the order is identification's to find
  return img;
}

struct IdCase {
  const char *name;
  Kind kind;
  OrderChoice order;
  ImageLayout layout;
  bool intact;
  bool big;
  ImageLayout other_order;
  bool misc_disagrees;
};

const IdCase kIdCases[] = {
    {"dual-band", DUAL_SEALED, ORDER_DETECT, LAYOUT_DUAL, true, false, LAYOUT_UNKNOWN, false},
    {"dual-band, big-endian", DUAL_SEALED_BE, ORDER_DETECT, LAYOUT_DUAL, true, true,
     LAYOUT_UNKNOWN, false},
    {"big-endian, eepMisc says little", DUAL_BE_NO_MISC, ORDER_DETECT, LAYOUT_DUAL, true, true,
     LAYOUT_UNKNOWN, true},
    {"v4k", V4K_SEALED, ORDER_DETECT, LAYOUT_V4K, true, false, LAYOUT_UNKNOWN, false},
    {"v4k, big-endian", V4K_SEALED_BE, ORDER_DETECT, LAYOUT_V4K, true, true, LAYOUT_UNKNOWN,
     false},
    {"v4k followed by erased bytes", V4K_THEN_ERASED, ORDER_DETECT, LAYOUT_V4K, true, false,
     LAYOUT_UNKNOWN, false},
    {"dual-band with a bit changed: damaged, still dual-band", DUAL_DAMAGED, ORDER_DETECT,
     LAYOUT_DUAL, false, false, LAYOUT_UNKNOWN, false},
    {"dual-band whose v4k region sums too: its Length says dual-band", DUAL_V4K_SUM,
     ORDER_DETECT, LAYOUT_DUAL, true, false, LAYOUT_UNKNOWN, false},
    {"template header", TEMPLATE, ORDER_DETECT, LAYOUT_TEMPLATE, true, false, LAYOUT_UNKNOWN,
     false},
    {"a template whose bytes make a sum hold is still a template", TEMPLATE_SUM,
     ORDER_DETECT, LAYOUT_TEMPLATE, true, false, LAYOUT_UNKNOWN, false},
    {"a real image's start: dual-band, big-endian, damaged here", REAL_START, ORDER_DETECT,
     LAYOUT_DUAL, false, true, LAYOUT_UNKNOWN, false},
    {"big-endian read as little: unknown, dual-band the other way", DUAL_SEALED_BE,
     ORDER_LITTLE, LAYOUT_UNKNOWN, false, false, LAYOUT_DUAL, false},
    {"little-endian forced big: unknown", V4K_SEALED, ORDER_BIG, LAYOUT_UNKNOWN, false, true,
     LAYOUT_V4K, false},
    {"big-endian forced big", DUAL_SEALED_BE, ORDER_BIG, LAYOUT_DUAL, true, true,
     LAYOUT_UNKNOWN, false},
    {"a template whatever the order asked", TEMPLATE, ORDER_BIG, LAYOUT_TEMPLATE, true, true,
     LAYOUT_UNKNOWN, false},
    {"blank 0x00", ZEROS, ORDER_DETECT, LAYOUT_BLANK, false, false, LAYOUT_UNKNOWN, false},
    {"blank 0xff", ONES, ORDER_DETECT, LAYOUT_BLANK, false, false, LAYOUT_UNKNOWN, false},
    {"no layout's Length, no header", PATTERN, ORDER_DETECT, LAYOUT_UNKNOWN, false, false,
     LAYOUT_UNKNOWN, false},
};

TEST(ImageIdentify, ByLengthThenChecksum) {
  for (const IdCase &t : kIdCases) {
    SCOPED_TRACE(t.name);
    EepromImage img = make(t.kind);
    ImageCheck c = image_identify(&img, t.order);
    EXPECT_EQ(t.layout, c.layout);
    EXPECT_EQ(t.intact, c.intact);
    EXPECT_EQ(t.big, c.big_endian);
    EXPECT_EQ(t.big, img.big_endian) << "the image reads in the order found";
    EXPECT_EQ(t.other_order, c.other_order);
    EXPECT_EQ(t.misc_disagrees, c.misc_disagrees);
    EXPECT_EQ(t.kind == ZEROS || t.kind == ONES, c.blank);
    if (t.layout == LAYOUT_DUAL || t.layout == LAYOUT_V4K) {
      EXPECT_EQ(layout_stored_bytes(t.layout), c.sum.length);
      EXPECT_EQ(t.intact, c.sum.holds);
    }
  }
  EepromImage ones = make(ONES);
  EXPECT_EQ(0xff, image_identify(&ones, ORDER_DETECT).fill);
}

TEST(ImageIdentify, TheRealImagesStartReadsAsPublished) {
  EepromImage img = make(REAL_START);
  ImageCheck c = image_identify(&img, ORDER_DETECT);
  EXPECT_EQ(3256, eep_u16(&img, 0));
  EXPECT_EQ(0x0861, c.sum.stored);
  EXPECT_EQ(0xe016, eep_u16(&img, 4));
  EXPECT_EQ(0x001f, eep_u16(&img, 10));
  EXPECT_EQ(0x00, eep_u8(&img, 12));  // MAC bytes as they lie
  EXPECT_EQ(0x27, eep_u8(&img, 13));
  // Read little-endian, as the text dump of it would be.
  img.big_endian = false;
  EXPECT_EQ(0xb80c, eep_u16(&img, 0));
  EXPECT_EQ(0x1f00, eep_u16(&img, 10));
}

// What the decoder of layout mine is told the image is instead.
ImageLayout other_layout(Kind k, ImageLayout mine) {
  EepromImage img = make(k);
  ImageCheck c = image_identify(&img, ORDER_DETECT);
  ImageLayout other = LAYOUT_BLANK;
  if (image_other_layout(&c, mine, &other) == nullptr)
    return LAYOUT_UNKNOWN;
  return other;
}

struct OtherCase {
  const char *name;
  Kind kind;
  ImageLayout dual, v4k, tmpl;  // what each decoder is told
};

const OtherCase kOtherCases[] = {
    {"dual-band", DUAL_SEALED, LAYOUT_UNKNOWN, LAYOUT_DUAL, LAYOUT_DUAL},
    {"dual-band, damaged: still dual-band", DUAL_DAMAGED, LAYOUT_UNKNOWN, LAYOUT_DUAL,
     LAYOUT_DUAL},
    {"dual-band whose v4k region sums too", DUAL_V4K_SUM, LAYOUT_UNKNOWN, LAYOUT_DUAL,
     LAYOUT_DUAL},
    {"v4k followed by erased bytes", V4K_THEN_ERASED, LAYOUT_V4K, LAYOUT_UNKNOWN, LAYOUT_V4K},
    {"v4k, big-endian", V4K_SEALED_BE, LAYOUT_V4K, LAYOUT_UNKNOWN, LAYOUT_V4K},
    {"template: nvdual and nvsolo point to nvtmpl", TEMPLATE, LAYOUT_TEMPLATE,
     LAYOUT_TEMPLATE, LAYOUT_UNKNOWN},
    {"unknown", PATTERN, LAYOUT_UNKNOWN, LAYOUT_UNKNOWN, LAYOUT_UNKNOWN},
    {"blank", ZEROS, LAYOUT_UNKNOWN, LAYOUT_UNKNOWN, LAYOUT_UNKNOWN},
};

TEST(ImageOtherLayout, WhatEachDecoderIsTold) {
  for (const OtherCase &t : kOtherCases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.dual, other_layout(t.kind, LAYOUT_DUAL));
    EXPECT_EQ(t.v4k, other_layout(t.kind, LAYOUT_V4K));
    EXPECT_EQ(t.tmpl, other_layout(t.kind, LAYOUT_TEMPLATE));
  }
}

TEST(ImageErased, OnlyAllOnesAfterTheImage) {
  EepromImage img = make(V4K_THEN_ERASED);
  EXPECT_TRUE(image_erased(&img, V4K_STORED_BYTES, EEPROM_BYTES));
  EXPECT_TRUE(image_erased(&img, V4K_STORED_BYTES, 1000));
  EXPECT_FALSE(image_erased(&img, V4K_STORED_BYTES - 1, EEPROM_BYTES));
  EXPECT_FALSE(image_erased(&img, 1000, 1000)) << "nothing after the image";
  image_clear(&img, V4K_STORED_BYTES + 1, 1000);
  EXPECT_EQ(0xff, eep_u8(&img, V4K_STORED_BYTES));
  EXPECT_EQ(0x00, eep_u8(&img, V4K_STORED_BYTES + 1));
  EXPECT_EQ(0x00, eep_u8(&img, 999));
  EXPECT_EQ(0xff, eep_u8(&img, 1000));
  EXPECT_FALSE(image_erased(&img, V4K_STORED_BYTES, EEPROM_BYTES));
}

// The range's last byte counts: one byte not erased at the end of the range
// (the image's last byte, or the one before a shorter read's end) is found,
// and a range that ends just before it is erased; clearing reaches it.
TEST(ImageErased, TheLastByteOfTheRange) {
  struct {
    size_t unerased;  // the byte set to 0x00
    size_t to;
    bool erased;
  } cases[] = {
      {EEPROM_BYTES - 1, EEPROM_BYTES, false},
      {EEPROM_BYTES - 1, EEPROM_BYTES - 1, true},
      {999, 1000, false},
      {999, 999, true},
      {V4K_STORED_BYTES, V4K_STORED_BYTES + 1, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.unerased) + " to " + std::to_string(c.to));
    EepromImage img = make(V4K_THEN_ERASED);
    set_byte(&img, c.unerased, 0x00);
    EXPECT_EQ(c.erased, image_erased(&img, V4K_STORED_BYTES, c.to));
    // Cleared, the range's last byte too, and not the one after it.
    image_clear(&img, V4K_STORED_BYTES, c.to);
    EXPECT_EQ(0x00, eep_u8(&img, c.to - 1));
    if (c.to < EEPROM_BYTES && c.to != c.unerased) {
      EXPECT_EQ(0xff, eep_u8(&img, c.to));
    }
  }
}

TEST(ByteOrderNames, BigAndLittle) {
  OrderChoice o = ORDER_DETECT;
  EXPECT_TRUE(order_by_name("big", &o));
  EXPECT_EQ(ORDER_BIG, o);
  EXPECT_TRUE(order_by_name("little", &o));
  EXPECT_EQ(ORDER_LITTLE, o);
  EXPECT_FALSE(order_by_name("Big", &o));
  EXPECT_FALSE(order_by_name("", &o));
  EXPECT_STREQ("big", order_name(true));
  EXPECT_STREQ("little", order_name(false));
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
