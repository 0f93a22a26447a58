/*
 * Tests print_bitnames through an in-memory stream against the interface-flag and address-slot
 * tables and small hand-built tables, format_mac on sample addresses, and bitname's lookup of
 * single bits, including numbers outside 1 to 32.
 */
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "format.h"

namespace {

std::string bitnames(int32_t value, const char *table) {
  char *buf = nullptr;
  size_t size = 0;
  // open_memstream grows buf as print_bitnames writes; buf and size are final only after fclose,
  // so the string is built after it.
  FILE *f = open_memstream(&buf, &size);
  print_bitnames(f, value, table);
  fclose(f);
  std::string s(buf, size);
  free(buf);
  return s;
}

TEST(PrintBitnames, Flags) {
  // The -1 case sets all 32 bits yet prints the same as 0xffff, because ifnetflags names bits 1 to
  // 16 only, as the sixteen names of that case show.
  const struct {
    int32_t value;
    const char *table;
    const char *text;
  } cases[] = {
      {0, ifnetflags, ""},
      {0x10000, ifnetflags, ""},  // set, but unnamed: not even brackets
      {0x1, ifnetflags, "<UP>"},
      {0x8001, ifnetflags, "<UP,MULTICAST>"},
      {0x43, ifnetflags, "<UP,BROADCAST,RUNNING>"},
      {0x8843, ifnetflags, "<UP,BROADCAST,RUNNING,SIMPLEX,MULTICAST>"},
      {0x18001, ifnetflags, "<UP,MULTICAST>"},
      {0xffff, ifnetflags,
       "<UP,BROADCAST,DEBUG,LOOPBACK,PTP,b6,RUNNING,NOARP,PPROMISC,ALLMULTI,"
       "OACTIVE,SIMPLEX,LINK0,LINK1,LINK2,MULTICAST>"},
      {-1, ifnetflags,
       "<UP,BROADCAST,DEBUG,LOOPBACK,PTP,b6,RUNNING,NOARP,PPROMISC,ALLMULTI,"
       "OACTIVE,SIMPLEX,LINK0,LINK1,LINK2,MULTICAST>"},
      {0x30, addrnames, "<IFP,IFA>"},
      {0xff, addrnames, "<DST,GATEWAY,NETMASK,GENMASK,IFP,IFA,AUTHOR,BRD>"},
      {0x100, addrnames, ""},
      // Any order, bit 32, names print in table order.
      {(int32_t)0x80000001u, "\040TOP\001LOW", "<TOP,LOW>"},
      {(int32_t)0x80000000u, "\001LOW\040TOP", "<TOP>"},
      {0x2, "\001LOW", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(bitnames(c.value, c.table), c.text) << std::hex << c.value;
}

TEST(FormatMac, Texts) {
  const struct {
    uint8_t mac[6];
    const char *text;
  } cases[] = {
      {{0x00, 0x1b, 0x2c, 0xd0, 0xe1, 0xff}, "00:1b:2c:d0:e1:ff"},
      {{0, 0, 0, 0, 0, 0}, "00:00:00:00:00:00"},
      {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, "ff:ff:ff:ff:ff:ff"},
      {{0xa, 0xb, 0xc, 0x10, 0x20, 0x9}, "0a:0b:0c:10:20:09"},
  };
  for (const auto &c : cases)
    EXPECT_STREQ(format_mac(c.mac), c.text);
}

// The name of one bit, as the JSON gives an address its role; a bit the
// table does not name (past its end too) has none.
TEST(Bitnames, OneBit) {
  const struct {
    unsigned bit;
    const char *name;
  } cases[] = {{1, "DST"}, {5, "IFP"}, {8, "BRD"}, {9, ""}, {32, ""}, {0, ""}, {33, ""}};
  for (const auto &c : cases) {
    int len = -1;
    const char *name = bitname(addrnames, c.bit, &len);
    EXPECT_EQ(std::string(name, (size_t)len), c.name) << c.bit;
  }
  int len = -1;
  // MULTICAST is the table's last entry, so its length of 9 comes from the terminating zero rather
  // than from a following bit number.
  EXPECT_EQ(std::string(bitname(ifnetflags, 16, &len), 9), "MULTICAST");
  EXPECT_EQ(len, 9);
}

}  // namespace
