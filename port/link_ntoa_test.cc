/*
 * Table-driven checks of link_ntoa on records built by msg::sa_link, covering names and addresses
 * alone or together, cuts made by the record's length field or by the bytes received, escaping of
 * unprintable name bytes, the two longest texts a 255-byte record can give, and every prefix of
 * one record.
 */
#include "link_ntoa.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_messages.h"

namespace {

// A link-level record: test_messages.h's, on interface index 3.
std::vector<uint8_t> link_record(const std::string &name,
                                 const std::vector<uint8_t> &addr,
                                 size_t selector = 0, int length = -1) {
  return msg::sa_link(name, addr, 3, selector, length);
}

const std::vector<uint8_t> &kMac = msg::kMac;

struct Case {
  const char *what;
  std::vector<uint8_t> rec;
  size_t avail;  // 0 means the whole record
  const char *text;
};

TEST(LinkNtoa, Texts) {
  // In the length cases 8 is the header and 4 the name "ath0": 8+4+3 keeps three address bytes,
  // and 10 keeps two name bytes, "at". A length of 200 is capped by the bytes actually present, so
  // the whole record still shows. A record length of 0 or 7 is shorter than the header, so the
  // text is empty.
  const Case cases[] = {
      {"name and address", link_record("ath0", kMac), 0, "ath0:0.1b.2c.d0.e1.ff"},
      {"address only", link_record("", kMac), 0, "0.1b.2c.d0.e1.ff"},
      {"name only", link_record("lo0", {}), 0, "lo0"},
      {"neither", link_record("", {}), 0, ""},
      {"zero bytes print one digit", link_record("a", {0, 0, 0x10}), 0, "a:0.0.10"},
      {"selector ignored", link_record("ath1", {0xaa, 0xbb}, 3), 0, "ath1:aa.bb"},
      {"long name cut at 16, address found after the whole name",
       link_record("abcdefghijklmnopqrst", {1, 2}), 0, "abcdefghijklmnop:1.2"},
      {"record length cuts the address", link_record("ath0", kMac, 0, 8 + 4 + 3),
       0, "ath0:0.1b.2c"},
      {"record length cuts the name", link_record("ath0", kMac, 0, 10), 0, "at"},
      {"record length ends at the name", link_record("ath0", kMac, 0, 12), 0, "ath0"},
      {"bytes received cut the address", link_record("ath0", kMac), 8 + 4 + 2,
       "ath0:0.1b"},
      {"header only", link_record("ath0", kMac, 0, 8), 0, ""},
      {"shorter than the header", link_record("ath0", kMac, 0, 7), 0, ""},
      {"length 0", link_record("ath0", kMac, 0, 0), 0, ""},
      {"name length past the record", link_record("ath0", kMac, 0, 200), 0,
       "ath0:0.1b.2c.d0.e1.ff"},
      {"a newline in the name escaped", link_record("ath\n0", kMac), 0,
       "ath\\0120:0.1b.2c.d0.e1.ff"},
      {"a NUL in the name does not hide the address", link_record(std::string("a\0b", 3), kMac),
       0, "a\\000b:0.1b.2c.d0.e1.ff"},
      {"escape sequences and bytes past ASCII escaped",
       link_record("\x1b[2J\x7f\x80\xff", {1}), 0, "\\033[2J\\177\\200\\377:1"},
      {"printable text unchanged", link_record(" a~\\!", {1}), 0, " a~\\!:1"},
      {"a name of NULs", link_record(std::string(2, '\0'), {}), 0, "\\000\\000"},
      {"the cut counts bytes, not their text",
       link_record(std::string(15, 'n') + "\t\t", {2}), 0, "nnnnnnnnnnnnnnn\\011:2"},
  };
  for (const Case &c : cases) {
    // An exact-size copy, so that a read past it is caught by the sanitizer.
    size_t avail = c.avail ? c.avail : c.rec.size();
    // The copy holds only avail bytes, so the record's own length field cannot lead the read past
    // them.
    std::vector<uint8_t> buf(c.rec.begin(), c.rec.begin() + avail);
    EXPECT_STREQ(link_ntoa(buf.data(), buf.size()), c.text) << c.what;
  }
}

TEST(LinkNtoa, LongestRecordFitsTheBuffer) {
  // 255 minus the 8-byte header and the 20 name bytes leaves 227 address bytes. Only 16 name
  // characters are shown, but the address is taken from after all 20 name bytes.
  std::vector<uint8_t> addr(255 - 8 - 20, 0xff);
  std::vector<uint8_t> r = link_record(std::string(20, 'n'), addr);
  ASSERT_EQ(r.size(), 255u);
  std::string want = std::string(16, 'n') + ":";
  for (size_t i = 0; i < addr.size(); i++)
    want += i ? ".ff" : "ff";
  EXPECT_EQ(link_ntoa(r.data(), r.size()), want);
}

TEST(LinkNtoa, LongestEscapedRecordFitsTheBuffer) {
  // This is the other extreme: 16 name bytes, each escaped to four characters, and 231 address
  // bytes.
  std::vector<uint8_t> addr(255 - 8 - 16, 0xff);
  std::vector<uint8_t> r = link_record(std::string(16, '\x01'), addr);
  ASSERT_EQ(r.size(), 255u);
  std::string want;
  for (int i = 0; i < 16; i++)
    want += "\\001";
  want += ":";
  for (size_t i = 0; i < addr.size(); i++)
    want += i ? ".ff" : "ff";
  EXPECT_EQ(link_ntoa(r.data(), r.size()), want);
}

TEST(LinkNtoa, EveryPrefixStaysInside) {
  // The selector of 2 bytes sits past the address and never shows in the text.
  std::vector<uint8_t> r = link_record("ath0", kMac, 2);
  size_t last = 0;
  // Each loop grows the prefix by one byte, from none to the whole record, and the text may only
  // lengthen as bytes are added.
  for (size_t n = 0; n <= r.size(); n++) {
    std::vector<uint8_t> buf(r.begin(), r.begin() + n);
    // For n of 0 a pointer into the full record is passed, since an empty vector's data may be
    // null. link_ntoa returns before reading it when avail is 0.
    std::string t = link_ntoa(n ? buf.data() : r.data(), n);
    EXPECT_GE(t.size(), last) << n;
    last = t.size();
  }
  EXPECT_EQ(last, strlen("ath0:0.1b.2c.d0.e1.ff"));
}

}  // namespace
