/*
 * Tests ifmon_print_message on messages built by test_messages.h, each decoded into an in-memory
 * stream with a fixed time text, once as text and once as JSON, and compares the return value and
 * the whole output. The cases cover rejected messages (another version, an unknown type, too
 * short), the texts and objects of every kind, arbitrary bytes in an announced name, iso_time in
 * several time zones, and every prefix of valid messages. JSON outputs are also parsed by
 * json_check to confirm one strict object per line. print_json sets the global ifmon_json only for
 * the duration of its call.
 */
#include "monitor.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "json_check.h"
#include "test_messages.h"
#include "writer.h"

namespace {

using msg::Bytes;

// A whole ctime text; the expected text output begins with its first 19 characters and a space,
// kStamp.
const char kWhen[] = "Tue Mar  5 14:07:09 2024\n";
const std::string kStamp = "Tue Mar  5 14:07:09 ";
// The same moment as -j writes it, and what leads every object.
const char kIso[] = "2024-03-05T14:07:09+01:00";
// The decoder writes the given time text as is, so each object begins with this member.
const std::string kTime = "{\"time\":\"2024-03-05T14:07:09+01:00\",";

// decoded is ifmon_print_message's return value, out every byte written to the stream.
struct Printed {
  int decoded;
  std::string out;
};

// Decodes an exact-size copy of the first n bytes of m.
Printed print(const Bytes &m, size_t n) {
  // An exact-size copy: a read past n bytes leaves the allocation instead of reaching the rest of
  // m.
  Bytes buf(m.begin(), m.begin() + n);
  char *out = nullptr;
  size_t size = 0;
  // open_memstream sets out and size only after fclose, which is why they are read after it; the
  // buffer is then the caller's to free.
  FILE *f = open_memstream(&out, &size);
  Printed p;
  p.decoded = ifmon_print_message(f, buf.data(), buf.size(), kWhen);
  fclose(f);
  // Assigned by size, so embedded NULs in the output are kept.
  p.out.assign(out, size);
  free(out);
  return p;
}
Printed print(const Bytes &m) { return print(m, m.size()); }

// The same with -j.
Printed print_json(const Bytes &m, size_t n) {
  Bytes buf(m.begin(), m.begin() + n);
  char *out = nullptr;
  size_t size = 0;
  FILE *f = open_memstream(&out, &size);
  Printed p;
  // ifmon_json is global state read by the decoder and the writer; it is reset right after the
  // call so that later text cases run in text form.
  ifmon_json = true;
  p.decoded = ifmon_print_message(f, buf.data(), buf.size(), kIso);
  ifmon_json = false;
  fclose(f);
  p.out.assign(out, size);
  free(out);
  return p;
}
Printed print_json(const Bytes &m) { return print_json(m, m.size()); }

// A line of JSON Lines: one strict JSON object and its newline.
::testing::AssertionResult is_json_line(const std::string &line) {
  // Exactly one newline, and it must be the last byte.
  if (line.empty() || line.back() != '\n' ||
      line.find('\n') != line.size() - 1)
    return ::testing::AssertionFailure() << "not one line: " << line;
  JsonValue v;
  std::string err;
  if (!json_parse(line.substr(0, line.size() - 1), &v, &err))
    return ::testing::AssertionFailure() << err << ": " << line;
  if (v.kind != JsonValue::OBJECT)
    return ::testing::AssertionFailure() << "not an object: " << line;
  return ::testing::AssertionSuccess();
}

TEST(Monitor, NotDecoded) {
  // Byte 2 is the version and byte 3 the type, as the cases below show by changing them.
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

// With -j what the text reports becomes an error object, and so does a
// message too short for its kind (the text warns on standard error only).
TEST(Monitor, NotDecodedJson) {
  Bytes ann = msg::announce(17, 3, 0);
  Bytes v4 = ann;
  v4[2] = 4;
  Bytes t12 = ann;
  t12[3] = 12;
  const struct {
    const char *what;
    Bytes m;
    std::string out;
  } cases[] = {
      {"version 4", v4,
       kTime + "\"error\":\"routing message version 4 not understood\"}\n"},
      {"type 12", t12, ""},
      {"empty", {}, kTime + "\"error\":\"short routing message: 0 bytes\"}\n"},
      {"23 bytes", Bytes(ann.begin(), ann.begin() + 23),
       kTime + "\"error\":\"short routing message: type 17, 23 bytes\"}\n"},
  };
  for (const auto &c : cases) {
    Printed p = print_json(c.m);
    EXPECT_EQ(p.decoded, 0) << c.what;
    EXPECT_EQ(p.out, c.out) << c.what;
    // An empty output is not a line, so only non-empty ones are checked.
    if (!c.out.empty()) {
      EXPECT_TRUE(is_json_line(p.out)) << c.what;
    }
  }
}

// Each message as text and as JSON (what follows the time), both written
// from the output formats.
TEST(Monitor, DecodedTexts) {
  // The expected text of msg::kMac in colon form.
  const std::string mac = "00:1b:2c:d0:e1:ff";
  const struct {
    Bytes m;
    std::string out;
    std::string json;
  } cases[] = {
      {msg::ifinfo(2, 0x8843, 2),
       "RTM_IFINFO: if# 2, link: up, flags:<UP,BROADCAST,RUNNING,SIMPLEX,"
       "MULTICAST>\n",
       R"("type":"RTM_IFINFO","ifindex":2,"link":"up","flags":["UP","BROADCAST","RUNNING","SIMPLEX","MULTICAST"]})"},
      {msg::ifinfo(65535, 0, 1), "RTM_IFINFO: if# 65535, link: down, flags:\n",
       R"("type":"RTM_IFINFO","ifindex":65535,"link":"down","flags":[]})"},
      {msg::ifinfo(1, 0x1, 0), "RTM_IFINFO: if# 1, link: unknown<0>, flags:<UP>\n",
       R"("type":"RTM_IFINFO","ifindex":1,"link":"unknown<0>","flags":["UP"]})"},
      {msg::ifinfo(1, 0x1, 255),
       "RTM_IFINFO: if# 1, link: unknown<255>, flags:<UP>\n",
       R"("type":"RTM_IFINFO","ifindex":1,"link":"unknown<255>","flags":["UP"]})"},
      {msg::ifinfo(4, 0x41, 2, 0x10,
                   msg::pad(msg::sa_link("ath0", msg::kMac, 4))),
       "RTM_IFINFO: if# 4, link: up, flags:<UP,RUNNING>\nsockaddrs: <IFP>\n"
       " ath0:0.1b.2c.d0.e1.ff\n",
       R"("type":"RTM_IFINFO","ifindex":4,"link":"up","flags":["UP","RUNNING"],)"
       R"("sockaddrs":[{"role":"IFP","addr":"ath0:0.1b.2c.d0.e1.ff"}]})"},
      {msg::ifinfo(4, 0x1, 2, 0xa2,
                   msg::cat(msg::cat(msg::pad(msg::sa_inet(10, 1, 2, 3)),
                                     msg::pad(msg::sa_link("", msg::kMac, 4))),
                            msg::pad(msg::sa_inet(0, 0, 0, 0)))),
       "RTM_IFINFO: if# 4, link: up, flags:<UP>\nsockaddrs: <GATEWAY,IFA,BRD>\n"
       " 10.1.2.3 0.1b.2c.d0.e1.ff default\n",
       R"("type":"RTM_IFINFO","ifindex":4,"link":"up","flags":["UP"],"sockaddrs":[)"
       R"({"role":"GATEWAY","addr":"10.1.2.3"},{"role":"IFA","addr":"0.1b.2c.d0.e1.ff"},)"
       R"({"role":"BRD","addr":"default"}]})"},
      {msg::announce(17, 7, 0), "RTM_IFANNOUNCE: if# 7, what: arrival\n",
       R"("type":"RTM_IFANNOUNCE","ifindex":7,"name":"ath0","what":"arrival"})"},
      {msg::announce(17, 7, 1), "RTM_IFANNOUNCE: if# 7, what: departure\n",
       R"("type":"RTM_IFANNOUNCE","ifindex":7,"name":"ath0","what":"departure"})"},
      {msg::announce(17, 7, 2), "RTM_IFANNOUNCE: if# 7, what: #2\n",
       R"("type":"RTM_IFANNOUNCE","ifindex":7,"name":"ath0","what":"#2"})"},
      {msg::event(3, 100, msg::kMac),
       "RTM_IEEE80211: if# 3, associate with " + mac + "\n",
       R"("type":"RTM_IEEE80211","ifindex":3,"code":100,"event":"associate","mac":")" +
           mac + "\"}"},
      {msg::event(3, 104, msg::kMac),
       "RTM_IEEE80211: if# 3, " + mac + " station leave\n",
       R"("type":"RTM_IEEE80211","ifindex":3,"code":104,"mac":")" + mac +
           R"(","event":"station leave"})"},
      {msg::event(3, 99), "RTM_IEEE80211: if# 3, what: #99\n",
       R"("type":"RTM_IEEE80211","ifindex":3,"code":99,"what":"#99"})"},
  };
  for (const auto &c : cases) {
    Printed p = print(c.m);
    EXPECT_EQ(p.decoded, 1);
    EXPECT_EQ(p.out, kStamp + c.out);
    Printed j = print_json(c.m);
    EXPECT_EQ(j.decoded, 1);
    EXPECT_EQ(j.out, kTime + c.json + "\n");
    EXPECT_TRUE(is_json_line(j.out));
  }
}

// An announced interface's name is any bytes: the JSON string holds each of
// them as the character of the same number, a name of 16 bytes (no NUL)
// whole, and nothing after the first NUL.
TEST(Monitor, AnnouncedNameAnyBytes) {
  const struct {
    std::string name;  // the 16 bytes of the field, NUL-padded
    std::string json;
  } cases[] = {
      {std::string("a\"b\\c\n\x01\x7f\xe9", 9) + std::string(7, '\0'),
       R"(a\"b\\c\n\u0001\u007f\u00e9)"},
      {"wlan0123456789ab", "wlan0123456789ab"},
      {std::string("ath0\0junk", 9) + std::string(7, '\0'), "ath0"},
      {std::string(16, '\0'), ""},
  };
  for (const auto &c : cases) {
    Bytes m = msg::announce(17, 5, 1);
    // Overwrites the 16 name bytes in place.
    for (size_t i = 0; i < 16; i++)
      m[offsetof(IfAnnounceMsg, ifan_name) + i] = (uint8_t)c.name[i];
    Printed j = print_json(m);
    EXPECT_EQ(j.out, kTime + R"("type":"RTM_IFANNOUNCE","ifindex":5,"name":")" +
                         c.json + R"(","what":"departure"})" + "\n");
    ASSERT_TRUE(is_json_line(j.out));
    JsonValue v;
    std::string err, bytes;
    ASSERT_TRUE(json_parse(j.out.substr(0, j.out.size() - 1), &v, &err)) << err;
    ASSERT_TRUE(json_latin1_bytes(v.get("name")->str, &bytes));
    // find gives npos when the name has no NUL, and substr then keeps all 16 bytes.
    EXPECT_EQ(bytes, c.name.substr(0, c.name.find('\0')));
  }
}

// ISO 8601 local time with the offset from UTC, in a few time zones.
TEST(Monitor, IsoTime) {
  // TZ is restored, or unset if it was, when the test ends; tzset is called after each change so
  // that local time follows it.
  const char *tz = getenv("TZ");
  std::string saved = tz != nullptr ? tz : "";
  const struct {
    const char *tz;
    time_t t;
    const char *text;
  } cases[] = {
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1797090455, "2026-12-12T16:47:35+01:00"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1782900000, "2026-07-01T12:00:00+02:00"},
      {"<-0330>3:30", 0, "1969-12-31T20:30:00-03:30"},
      {"UTC0", 0, "1970-01-01T00:00:00+00:00"},
      {"<+1345>-13:45", 1797090455, "2026-12-13T05:32:35+13:45"},
  };
  for (const auto &c : cases) {
    setenv("TZ", c.tz, 1);
    tzset();
    char text[32];
    iso_time(c.t, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.tz;
  }
  if (tz != nullptr)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

// Every prefix of a valid message: below the bytes its kind and event read
// nothing is printed; from there on the whole text (these messages carry
// no addresses).
TEST(Monitor, EveryPrefix) {
  // need is the first length that decodes: 24 for the fixed part of an announcement or event, 30
  // with a 6-byte MAC read, 168 for interface information; codes 111 and 117 read no payload, and
  // 116 reads one byte.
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
    std::string whole_json = print_json(c.m).out;
    ASSERT_TRUE(is_json_line(whole_json));
    // The loop includes the whole length, n equal to the size.
    for (size_t n = 0; n <= c.m.size(); n++) {
      Printed p = print(c.m, n);
      // Below need a message is short: nothing is decoded and the text output stays empty.
      EXPECT_EQ(p.decoded, n >= c.need ? 1 : 0) << "type " << (int)c.m[3]
                                                 << " length " << n;
      EXPECT_EQ(p.out, n >= c.need ? whole : "") << "type " << (int)c.m[3]
                                                  << " length " << n;
      // With -j: the whole object, or below that an error object.
      Printed j = print_json(c.m, n);
      EXPECT_EQ(j.decoded, p.decoded) << "length " << n;
      if (n >= c.need) {
        EXPECT_EQ(j.out, whole_json) << "length " << n;
      } else {
        ASSERT_TRUE(is_json_line(j.out)) << "length " << n;
        // Checks only the leading time member and the 8 characters of "error":, since the message
        // text varies with n.
        EXPECT_EQ(j.out.compare(0, kTime.size() + 8, kTime + "\"error\":"), 0)
            << j.out;
      }
    }
  }
}

}  // namespace
