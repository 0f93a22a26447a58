#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "format.h"
#include "lookup.h"
#include "test_messages.h"
#include "writer.h"

namespace {

using msg::Bytes;

// Numeric texts only: no test here asks the resolver.
class Numeric : public ::testing::Test {
 protected:
  void SetUp() override { lookup_numeric_only = true; }
  void TearDown() override { lookup_numeric_only = false; }
};

// format_sockaddr on an exact-size copy of the first avail bytes, so that a
// read past what was received is caught by the sanitizer.
std::string text_of(const Bytes &rec, size_t avail) {
  Bytes buf(rec.begin(), rec.begin() + avail);
  return format_sockaddr(buf.data(), buf.size());
}
std::string text_of(const Bytes &rec) { return text_of(rec, rec.size()); }

std::string sockaddrs(int32_t mask, const Bytes &area) {
  Bytes buf(area);
  char *out = nullptr;
  size_t size = 0;
  FILE *f = open_memstream(&out, &size);
  print_sockaddrs(f, mask, buf.data(), buf.size());
  out_end(f);  // the message's end: its last newline
  fclose(f);
  std::string s(out, size);
  free(out);
  return s;
}

const Bytes kV6Doc = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5};
// fe80:1234::1 and ff02:1234::1: link-local with the scope 0x1234 (4660,
// which names no interface) in address bytes 2 and 3.
const Bytes kV6Link = {0xfe, 0x80, 0x12, 0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
const Bytes kV6Mcast = {0xff, 0x02, 0x12, 0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
// fe80:1::1: scope 1, the loopback interface, which has a name.
const Bytes kV6LinkLo = {0xfe, 0x80, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
const Bytes kV6Site = {0xfe, 0xc0, 0x12, 0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

// A record of family 7 and the given length whose bytes after the header
// count 0x12, 0x34, 0x56, ...
Bytes other(int len, int family = 7) {
  Bytes r(len > 2 ? len : 2, 0);
  r[0] = (uint8_t)len;
  r[1] = (uint8_t)family;
  for (int i = 2; i < len; i++)
    r[i] = (uint8_t)(0x12 + 0x22 * (i - 2));
  return r;
}

TEST_F(Numeric, FormatSockaddrByFamily) {
  // An IPv4 record of length 2 followed (outside it) by an address.
  Bytes v4short = {2, 2, 0, 0, 10, 1, 2, 3};
  // A netmask cut to its nonzero bytes; the kernel zeroes the padding.
  Bytes v4mask = {7, 2, 0, 0, 255, 255, 255, 0};
  // The padding is read as received, as the address at offset 4 takes it.
  Bytes v4padding = {7, 2, 0, 0, 255, 255, 255, 0x55};
  // A record of length 4 takes 4 bytes: its address would be the next record.
  Bytes v4len4 = {4, 2, 0, 0, 16, 2, 0, 0, 10, 1, 2, 3};
  Bytes v6long = msg::cat(msg::sa_inet6(kV6Doc), Bytes(12, 0xee));
  v6long[0] = 40;
  const struct {
    const char *what;
    Bytes rec;
    size_t avail;  // 0: all of it
    const char *text;
  } cases[] = {
      {"length 0", {0, 2, 0, 0, 10, 1, 2, 3}, 0, "default"},
      {"length 0, nothing after it", {0}, 0, "default"},
      {"ipv4 0.0.0.0", msg::sa_inet(0, 0, 0, 0), 0, "default"},
      {"ipv4 length 1", {1, 2, 0, 0, 10, 1, 2, 3}, 0, "default"},
      {"ipv4 length 2", v4short, 0, "default"},
      {"ipv4 length 3", {3, 2, 0, 0, 10, 1, 2, 3}, 0, "default"},
      {"ipv4 numeric", msg::sa_inet(10, 1, 2, 3), 0, "10.1.2.3"},
      {"ipv4 netmask cut short", v4mask, 0, "255.255.255.0"},
      {"ipv4 padding byte", v4padding, 0, "255.255.255.85"},
      {"ipv4 length 4 does not read the next record", v4len4, 0, "default"},
      {"ipv4 at the end of the message", msg::sa_inet(10, 1, 2, 3, 5), 0,
       "10.0.0.0"},
      {"ipv6", msg::sa_inet6(kV6Doc), 0, "2001:db8::5"},
      {"ipv6 link-local scope moved", msg::sa_inet6(kV6Link), 0, "fe80::1%4660"},
      {"ipv6 link-local multicast scope moved", msg::sa_inet6(kV6Mcast), 0,
       "ff02::1%4660"},
      {"ipv6 with its own scope kept", msg::sa_inet6(kV6Link, 7), 0,
       "fe80:1234::1%7"},
      {"ipv6 link-local scope of an interface (the loopback) as its number",
       msg::sa_inet6(kV6LinkLo), 0, "fe80::1%1"},
      {"ipv6 own scope of an interface as its number", msg::sa_inet6(kV6Doc, 1), 0,
       "2001:db8::5%1"},
      {"ipv6 site-local not moved", msg::sa_inet6(kV6Site), 0, "fec0:1234::1"},
      {"ipv6 shorter record not moved", msg::sa_inet6(kV6Link, 0, 24), 0,
       "fe80:1234::1"},
      {"ipv6 shorter record, missing bytes zero", msg::sa_inet6(kV6Doc, 0, 12), 0,
       "2001:db8::"},
      {"ipv6 longer record: 28 bytes used", v6long, 0, "2001:db8::5"},
      {"link", msg::sa_link("ath0", msg::kMac), 0, "ath0:0.1b.2c.d0.e1.ff"},
#if !WL_HOST_BIG_ENDIAN
      {"other family", other(8), 0, "(7) 3412 7856 bc9a"},
      {"other family, odd length", other(7), 0, "(7) 3412 7856 9a"},
      {"other family, odd length, padding received", msg::cat(other(7), {0xbc}), 0,
       "(7) 3412 7856 bc9a"},
#else
      {"other family", other(8), 0, "(7) 1234 5678 9abc"},
      {"other family, odd length", other(7), 0, "(7) 1234 5678 9a00"},
      {"other family, odd length, padding received", msg::cat(other(7), {0xbc}), 0,
       "(7) 1234 5678 9abc"},
#endif
      {"other family, header only", other(2), 0, "(7)"},
      {"other family, length 1", other(1, 0), 0, "(0)"},
      // Only the length byte came: the family is not read, it counts as 0.
      {"length byte only", {5}, 0, "(0) 0 0"},
      {"family 0 of length 4", {4, 0, 0, 0}, 0, "(0) 0"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(text_of(c.rec, c.avail ? c.avail : c.rec.size()), c.text)
        << c.what;
}

TEST_F(Numeric, OtherFamilyCutAt256) {
  Bytes r = other(255, 99);
  std::string t = text_of(r);
  EXPECT_EQ(t.size(), 256u);
  // The uncut text, word by word; the last word's second byte is past the
  // record and reads as zero.
  Bytes padded = msg::cat(r, {0});
  std::string full = "(99)";
  for (int i = 2; i < 256; i += 2) {
    char w[8];
    snprintf(w, sizeof w, " %x", host_u16(&padded[i]));
    full += w;
  }
  EXPECT_EQ(t, full.substr(0, 256));
}

TEST_F(Numeric, LocalDomainFromTheHostName) {
  // Numeric texts leave the host name alone; a record of length 0 asks the
  // resolver nothing either way.
  lookup_numeric_only = false;
  format_sockaddr(Bytes{0}.data(), 1);
  char host[300] = "";
  ASSERT_EQ(gethostname(host, sizeof host), 0);
  const char *dot = strchr(host, '.');
  EXPECT_STREQ(local_domain, dot ? dot + 1 : "");
}

TEST(HostText, LocalDomainShortening) {
  std::string longname(300, 'h');
  const struct {
    std::string name, domain, text;
  } cases[] = {
      {"gw.lab.example", "lab.example", "gw"},
      {"srv.sub.lab.example", "lab.example", "srv.sub.lab.example"},
      {"gw.lab.example", "", "gw.lab.example"},
      {"gw.lab.example", "example", "gw.lab.example"},
      {"gw.LAB.example", "lab.example", "gw.LAB.example"},
      {"trail.", "", "trail"},
      {"plain", "lab.example", "plain"},
      {"plain", "", "plain"},
      {longname, "lab.example", longname.substr(0, 256)},
      {longname + ".lab.example", "lab.example", longname.substr(0, 256)},
  };
  for (const auto &c : cases) {
    char out[ADDR_TEXT_MAX + 1];
    host_text(out, c.name.c_str(), c.domain.c_str());
    EXPECT_EQ(out, c.text) << c.name << " in " << c.domain;
  }
}

TEST_F(Numeric, PrintSockaddrs) {
  Bytes link = msg::pad(msg::sa_link("ath0", msg::kMac));
  Bytes v4 = msg::pad(msg::sa_inet(10, 1, 2, 3));
  Bytes v4b = msg::pad(msg::sa_inet(192, 0, 2, 9));
  const struct {
    const char *what;
    int32_t mask;
    Bytes area;
    const char *text;
  } cases[] = {
      {"empty mask", 0, v4, "\n"},
      {"interface and address", 0x30, msg::cat(link, v4),
       "\nsockaddrs: <IFP,IFA>\n ath0:0.1b.2c.d0.e1.ff 10.1.2.3\n"},
      {"unnamed slot still takes a record", 0x101, msg::cat(v4, v4b),
       "\nsockaddrs: <DST>\n 10.1.2.3 192.0.2.9\n"},
      {"slot 32", (int32_t)0x80000001u, msg::cat(v4, v4b),
       "\nsockaddrs: <DST>\n 10.1.2.3 192.0.2.9\n"},
      {"unpadded last record", 0x3, msg::cat(v4, msg::sa_link("ath0", {1})),
       "\nsockaddrs: <DST,GATEWAY>\n 10.1.2.3 ath0:1\n"},
      {"no bytes at all", 0x1, {}, "\nsockaddrs: <DST>\n\n"},
      {"fewer records than slots", 0x7, msg::cat(v4, v4b),
       "\nsockaddrs: <DST,GATEWAY,NETMASK>\n 10.1.2.3 192.0.2.9\n"},
      {"record running past the end", 0x3,
       msg::cat(v4, Bytes(v4b.begin(), v4b.begin() + 15)),
       "\nsockaddrs: <DST,GATEWAY>\n 10.1.2.3\n"},
      {"length byte only", 0x3, msg::cat(v4, Bytes{16}),
       "\nsockaddrs: <DST,GATEWAY>\n 10.1.2.3\n"},
      {"length 0 as the last byte", 0x3, msg::cat(v4, Bytes{0}),
       "\nsockaddrs: <DST,GATEWAY>\n 10.1.2.3 default\n"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(sockaddrs(c.mask, c.area), c.text) << c.what;
}

TEST_F(Numeric, RecordRoomRoundsToFour) {
  // A first record of each length, then a link record that must be found
  // where the rounding puts it.
  const struct {
    int len;
    size_t room;
    const char *first;
  } cases[] = {
      {0, 4, "default"},   {4, 4, "default"},   {5, 8, "10.0.0.0"},
      {8, 8, "10.1.2.3"},  {16, 16, "10.1.2.3"}, {17, 20, "10.1.2.3"},
      {255, 256, "10.1.2.3"},
  };
  for (const auto &c : cases) {
    Bytes first(c.room, 0);
    if (c.len > 0) {
      Bytes r = msg::sa_inet(10, 1, 2, 3, c.len > 8 ? 8 : c.len);
      std::copy(r.begin(), r.end(), first.begin());
      first[0] = (uint8_t)c.len;
    }
    Bytes area = msg::cat(first, msg::sa_link("x", {}));
    EXPECT_EQ(sockaddrs(0x3, area),
              std::string("\nsockaddrs: <DST,GATEWAY>\n ") + c.first + " x\n")
        << c.len;
  }
}

TEST_F(Numeric, EveryPrefixOfTheAddressArea) {
  Bytes area = msg::cat(msg::cat(msg::pad(msg::sa_link("ath0", msg::kMac)),
                                 msg::pad(msg::sa_inet(10, 1, 2, 3))),
                        msg::pad(msg::sa_inet6(kV6Doc)));
  const std::string head = "\nsockaddrs: <IFP,IFA,BRD>\n";
  const std::string texts[] = {" ath0:0.1b.2c.d0.e1.ff", " 10.1.2.3",
                               " 2001:db8::5"};
  const size_t ends[] = {18, 36, 64};  // where each record's bytes end
  for (size_t n = 0; n <= area.size(); n++) {
    std::string want = head;
    for (int i = 0; i < 3; i++)
      if (n >= ends[i])
        want += texts[i];
    EXPECT_EQ(sockaddrs(0xb0, Bytes(area.begin(), area.begin() + n)), want + "\n")
        << n;
  }
}

}  // namespace
