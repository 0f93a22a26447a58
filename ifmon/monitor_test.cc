#include "monitor.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "test_messages.h"

namespace {

using msg::Bytes;

const char kWhen[] = "Tue Mar  5 14:07:09 2024\n";
const std::string kStamp = "Tue Mar  5 14:07:09 ";

struct Printed {
  int decoded;
  std::string out;
};

// Decodes an exact-size copy of the first n bytes of m.
Printed print(const Bytes &m, size_t n) {
  Bytes buf(m.begin(), m.begin() + n);
  char *out = nullptr;
  size_t size = 0;
  FILE *f = open_memstream(&out, &size);
  Printed p;
  p.decoded = ifmon_print_message(f, buf.data(), buf.size(), kWhen);
  fclose(f);
  p.out.assign(out, size);
  free(out);
  return p;
}
Printed print(const Bytes &m) { return print(m, m.size()); }

TEST(Monitor, NotDecoded) {
  Bytes ann = msg::announce(17, 3, 0);
  Bytes v4 = ann;
  v4[2] = 4;
  Bytes v0 = ann;
  v0[2] = 0;
  Bytes t1 = ann, t12 = ann, t15 = ann;
  t1[3] = 1;
  t12[3] = 12;
  t15[3] = 15;
  const struct {
    const char *what;
    Bytes m;
    const char *out;
  } cases[] = {
      {"version 4", v4, "routing message version 4 not understood\n"},
      {"version 0", v0, "routing message version 0 not understood\n"},
      {"version 4, header only", Bytes(v4.begin(), v4.begin() + 4),
       "routing message version 4 not understood\n"},
      {"type 1", t1, ""},
      {"type 12", t12, ""},
      {"type 15", t15, ""},
      {"empty", {}, ""},
      {"3 bytes", {3, 0, 5}, ""},
  };
  for (const auto &c : cases) {
    Printed p = print(c.m);
    EXPECT_EQ(p.decoded, 0) << c.what;
    EXPECT_EQ(p.out, c.out) << c.what;
  }
}

TEST(Monitor, DecodedTexts) {
  const struct {
    Bytes m;
    std::string out;
  } cases[] = {
      {msg::ifinfo(2, 0x8843, 2),
       "RTM_IFINFO: if# 2, link: up, flags:<UP,BROADCAST,RUNNING,SIMPLEX,"
       "MULTICAST>\n"},
      {msg::ifinfo(65535, 0, 1), "RTM_IFINFO: if# 65535, link: down, flags:\n"},
      {msg::ifinfo(1, 0x1, 0), "RTM_IFINFO: if# 1, link: unknown<0>, flags:<UP>\n"},
      {msg::ifinfo(1, 0x1, 255),
       "RTM_IFINFO: if# 1, link: unknown<255>, flags:<UP>\n"},
      {msg::ifinfo(4, 0x41, 2, 0x10,
                   msg::pad(msg::sa_link("ath0", msg::kMac, 4))),
       "RTM_IFINFO: if# 4, link: up, flags:<UP,RUNNING>\nsockaddrs: <IFP>\n"
       " ath0:0.1b.2c.d0.e1.ff\n"},
      {msg::announce(17, 7, 0), "RTM_IFANNOUNCE: if# 7, what: arrival\n"},
      {msg::announce(17, 7, 1), "RTM_IFANNOUNCE: if# 7, what: departure\n"},
      {msg::announce(17, 7, 2), "RTM_IFANNOUNCE: if# 7, what: #2\n"},
      {msg::event(3, 100, msg::kMac),
       "RTM_IEEE80211: if# 3, associate with 00:1b:2c:d0:e1:ff\n"},
      {msg::event(3, 99), "RTM_IEEE80211: if# 3, what: #99\n"},
  };
  for (const auto &c : cases) {
    Printed p = print(c.m);
    EXPECT_EQ(p.decoded, 1);
    EXPECT_EQ(p.out, kStamp + c.out);
  }
}

// Every prefix of a valid message: below the bytes its kind and event read
// nothing is printed; from there on the whole text (these messages carry
// no addresses).
TEST(Monitor, EveryPrefix) {
  const struct {
    Bytes m;
    size_t need;
  } cases[] = {
      {msg::ifinfo(2, 0x8843, 2), 168},
      {msg::announce(17, 7, 1), 24},
      {msg::event(3, 100, msg::kMac), 30},
      {msg::event(3, 101, msg::kMac), 30},
      {msg::event(3, 102), 24},
      {msg::event(3, 103, msg::kMac), 30},
      {msg::event(3, 104, msg::kMac), 30},
      {msg::event(3, 105), 24},
      {msg::event(3, 106, msg::key_failure(msg::kMac, msg::kMac2, 3, 1, true,
                                           1, 2)),
       56},
      {msg::event(3, 107, msg::key_failure(msg::kMac, msg::kMac2, 3, 1)), 38},
      {msg::event(3, 108, msg::kMac), 30},
      {msg::event(3, 109, msg::kMac), 30},
      {msg::event(3, 110, msg::channel(0x140, 5500, 100, 1, 5)), 33},
      {msg::event(3, 111, msg::kMac), 24},
      {msg::event(3, 112, msg::channel(0x140, 5500, 100, 2)), 32},
      {msg::event(3, 113, msg::kMac), 30},
      {msg::event(3, 114, msg::kMac), 30},
      {msg::event(3, 115, msg::cat(msg::kMac, {'D', 'E'})), 32},
      {msg::event(3, 116, {1, 0, 0, 0}), 25},
      {msg::event(3, 117, msg::kMac), 24},
  };
  for (const auto &c : cases) {
    ASSERT_GE(c.m.size(), c.need);
    std::string whole = print(c.m).out;
    ASSERT_NE(whole, "");
    for (size_t n = 0; n <= c.m.size(); n++) {
      Printed p = print(c.m, n);
      EXPECT_EQ(p.decoded, n >= c.need ? 1 : 0) << "type " << (int)c.m[3]
                                                 << " length " << n;
      EXPECT_EQ(p.out, n >= c.need ? whole : "") << "type " << (int)c.m[3]
                                                  << " length " << n;
    }
  }
}

}  // namespace
