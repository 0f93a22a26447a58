#include "eeprom_image.h"

#include <gtest/gtest.h>

namespace {

EepromImage image_with(std::initializer_list<uint16_t> words) {
  EepromImage img = {};
  size_t i = 0;
  for (uint16_t w : words)
    img.words[i++] = w;
  return img;
}

TEST(ByteView, BytesAreLittleEndianOverTheWords) {
  EepromImage img = image_with({0x1234, 0x5678, 0x9abc});
  EXPECT_EQ(0x34, eep_u8(&img, 0));
  EXPECT_EQ(0x12, eep_u8(&img, 1));
  EXPECT_EQ(0x78, eep_u8(&img, 2));
  EXPECT_EQ(0x1234, eep_u16(&img, 0));
  // An odd offset: the high byte of one word, then the low byte of the next.
  EXPECT_EQ(0x7812, eep_u16(&img, 1));
  EXPECT_EQ(0x56781234u, eep_u32(&img, 0));
  EXPECT_EQ(0xbc567812u, eep_u32(&img, 1));
  EXPECT_EQ(0x9abc5678u, eep_u32(&img, 2));
  EXPECT_EQ(0x4u, eep_lo4(&img, 0));
  EXPECT_EQ(0x3u, eep_hi4(&img, 0));
}

// A big-endian image: the same bytes at the same offsets, each 16- and
// 32-bit field taken highest byte first. Bytes 34 12 78 56 bc 9a.
TEST(ByteView, BigEndianFieldsTakeTheSameBytesTheOtherWayRound) {
  EepromImage img = image_with({0x1234, 0x5678, 0x9abc});
  img.big_endian = true;
  EXPECT_EQ(0x34, eep_u8(&img, 0));  // single bytes never change
  EXPECT_EQ(0x12, eep_u8(&img, 1));
  EXPECT_EQ(0x3412, eep_u16(&img, 0));
  EXPECT_EQ(0x1278, eep_u16(&img, 1));
  EXPECT_EQ(0x34127856u, eep_u32(&img, 0));
  EXPECT_EQ(0x127856bcu, eep_u32(&img, 1));
  EXPECT_EQ(0x3412, eep_u16be(&img, 0));
  EXPECT_EQ(0x1234, eep_u16le(&img, 0));  // the explicit orders ignore the flag
  EXPECT_EQ(0xbc9a0000u, eep_u32(&img, 4));  // bytes bc 9a 00 00
  EXPECT_EQ(-17254, eep_s16(&img, 4));        // 0xbc9a
  // At the end of the image the missing bytes read as zero in either order.
  EXPECT_EQ(0x0000u, eep_u16(&img, EEPROM_BYTES));
}

TEST(ByteView, SignedReadsAreTwosComplement) {
  EepromImage img = image_with({0x7f80, 0x8000, 0xffff, 0xfffe});
  EXPECT_EQ(-128, eep_s8(&img, 0));
  EXPECT_EQ(127, eep_s8(&img, 1));
  EXPECT_EQ(-32768, eep_s16(&img, 2));
  EXPECT_EQ(127, eep_s16(&img, 1));  // bytes 0x7f, 0x00
  EXPECT_EQ(-2, eep_s16(&img, 6));
  EXPECT_EQ(-65537, eep_s32(&img, 4));  // 0xfffeffff
}

TEST(ByteView, ReadsStopAtTheEndOfTheImage) {
  EepromImage img = {};  // little-endian
  for (uint16_t &w : img.words)
    w = 0xa5a5;
  EXPECT_EQ(0xa5, eep_u8(&img, EEPROM_BYTES - 1));
  EXPECT_EQ(0, eep_u8(&img, EEPROM_BYTES));
  EXPECT_EQ(0x00a5, eep_u16(&img, EEPROM_BYTES - 1));
  EXPECT_EQ(0x0000a5a5u, eep_u32(&img, EEPROM_BYTES - 2));
  EXPECT_EQ(0u, eep_u32(&img, (size_t)-1));
  EXPECT_TRUE(eep_fits(EEPROM_BYTES - 8, 8));
  EXPECT_FALSE(eep_fits(EEPROM_BYTES - 7, 8));
  EXPECT_FALSE(eep_fits((size_t)-4, 8));
}

}  // namespace
