/*
 * Checks the host-order accessors against how the machine itself stores integers, as memcpy copies
 * them. It also checks that a write read back returns its value, and that the bounded forms read 0
 * and write nothing for any field that does not lie wholly inside the buffer.
 */
#include "host_order.h"

#include <gtest/gtest.h>
#include <string.h>

namespace {

TEST(HostOrder, ReadsAsTheMachineStoresIt) {
  const uint8_t b[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x88};
  uint16_t v16;
  uint32_t v32;
  uint64_t v64;
  memcpy(&v16, b, 2);
  memcpy(&v32, b, 4);
  memcpy(&v64, b, 8);
  EXPECT_EQ(host_u16(b), v16);
  EXPECT_EQ(host_u32(b), v32);
  EXPECT_EQ(host_u64(b), v64);
#if !WL_HOST_BIG_ENDIAN
  // On a little-endian host byte 0 is the least significant, so 01 02 03 04 reads as 0x04030201
  // and the last byte 0x88 becomes the top byte, its high bit kept.
  EXPECT_EQ(host_u32(b), 0x04030201u);
  EXPECT_EQ(host_u64(b), 0x8807060504030201ull);
#endif
}

TEST(HostOrder, WriteThenRead) {
  uint8_t b[8];
  put_host_uint(b, 0x8000000000000001ull, 8);
  EXPECT_EQ(host_u64(b), 0x8000000000000001ull);
  put_host_uint(b, 0xbeef, 2);
  EXPECT_EQ(host_u16(b), 0xbeef);
}

// A field is read only when all of it lies within the bytes given.
TEST(HostOrder, BoundedReads) {
  const uint8_t b[8] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  EXPECT_EQ(host_u8_at(b, 8, 7), 0x88);
  EXPECT_EQ(host_u16_at(b, 8, 6), host_u16(b + 6));
  EXPECT_EQ(host_u32_at(b, 8, 4), host_u32(b + 4));
  EXPECT_EQ(host_u64_at(b, 8, 0), host_u64(b));
  const struct {
    size_t len, off;
    int width;
  } outside[] = {
      {8, 8, 1}, {8, 7, 2}, {8, 5, 4}, {8, 1, 8}, {7, 0, 8}, {0, 0, 1},
      {8, 9, 1}, {8, (size_t)-1, 1}, {8, (size_t)-2, 4},
  };
  // Offsets past len, including ones near SIZE_MAX where off + width would wrap, are refused
  // because off is checked against len before len - off is taken.
  for (const auto &c : outside) {
    EXPECT_EQ(host_uint_at(b, c.len, c.off, c.width), 0u)
        << c.len << " " << c.off << " " << c.width;
    uint8_t w[8] = {};
    put_host_uint_at(w, c.len, c.off, ~0ull, c.width);  // writes nothing
    for (uint8_t x : w)
      EXPECT_EQ(x, 0) << c.len << " " << c.off << " " << c.width;
  }
  // A write inside the bounds touches only bytes 4 to 7, so the word at 0 stays zero.
  uint8_t w[8] = {};
  put_host_uint_at(w, 8, 4, 0x11223344, 4);
  EXPECT_EQ(host_u32_at(w, 8, 4), 0x11223344u);
  EXPECT_EQ(host_u32_at(w, 8, 0), 0u);
}

}  // namespace
