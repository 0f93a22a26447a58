// ifmon end to end: routing messages written into a socket pair, its output
// read through a pipe message by message and compared, after the time and
// its blank, with text written from the output formats.
#include <gtest/gtest.h>
#include <net/if.h>
#include <regex.h>
#include <time.h>

#include <string>
#include <vector>

#include "ifmon_live.h"
#include "json_check.h"
#include "run_program.h"
#include "test_messages.h"
#include "text.h"

namespace {

using msg::Bytes;
using msg::kMac;
using msg::kMac2;

// The first 19 characters: weekday, month, day, time of day, as the local
// time of some moment between t0 and t1.
void expect_stamp(const std::string &stamp, time_t t0, time_t t1) {
  regex_t re;
  ASSERT_EQ(regcomp(&re,
                    "^(Sun|Mon|Tue|Wed|Thu|Fri|Sat) "
                    "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                    "[ 123][0-9] [012][0-9]:[0-5][0-9]:[0-6][0-9]$",
                    REG_EXTENDED | REG_NOSUB),
            0);
  EXPECT_EQ(regexec(&re, stamp.c_str(), 0, nullptr, 0), 0) << stamp;
  regfree(&re);
  bool seen = false;
  for (time_t t = t0; t <= t1; t++) {
    char b[32];
    seen = seen || stamp == std::string(ctime_r(&t, b), 19);
  }
  EXPECT_TRUE(seen) << stamp << " is not the time of the message";
}

// The "time" of a JSON object: ISO 8601 local time with its offset from
// UTC, of some moment between t0 and t1.
void expect_iso_time(const std::string &iso, time_t t0, time_t t1) {
  regex_t re;
  ASSERT_EQ(regcomp(&re,
                    "^[0-9]{4}-[01][0-9]-[0-3][0-9]T[012][0-9]:[0-5][0-9]:"
                    "[0-6][0-9][+-][0-9]{2}:[0-5][0-9]$",
                    REG_EXTENDED | REG_NOSUB),
            0);
  EXPECT_EQ(regexec(&re, iso.c_str(), 0, nullptr, 0), 0) << iso;
  regfree(&re);
  bool seen = false;
  for (time_t t = t0; t <= t1; t++) {
    struct tm tm;
    localtime_r(&t, &tm);
    char b[64];
    strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%S", &tm);
    long off = tm.tm_gmtoff / 60;
    snprintf(b + 19, sizeof b - 19, "%c%02ld:%02ld", off < 0 ? '-' : '+',
             labs(off) / 60, labs(off) % 60);
    seen = seen || iso == b;
  }
  EXPECT_TRUE(seen) << iso << " is not the time of the message";
}

struct Case {
  Bytes m;
  std::string text;  // what follows the time and its blank
  // With -j: the object's members after "time", its close included; none
  // given, the JSON is not checked.
  std::string json = "";
};

// Sends each message to ifmon -j and checks the line it brings, flushed on
// its own: one strict JSON object, its time, then the members expected.
void expect_json(IfmonLive &p, const std::vector<Case> &cases) {
  const std::string lead = "{\"time\":\"";
  for (const Case &c : cases) {
    if (c.json.empty())
      continue;
    time_t t0 = time(nullptr);
    p.send(c.m);
    std::string out = p.lines(1);
    time_t t1 = time(nullptr);
    JsonValue v;
    std::string err;
    ASSERT_TRUE(json_parse(out.substr(0, out.size() - 1), &v, &err)) << err << ": " << out;
    ASSERT_EQ(out.compare(0, lead.size(), lead), 0) << out;
    size_t end = out.find('"', lead.size());
    ASSERT_NE(end, std::string::npos);
    expect_iso_time(out.substr(lead.size(), end - lead.size()), t0, t1);
    EXPECT_EQ(out.substr(end + 1), "," + c.json + "\n");
  }
}

// Sends each message and checks the text it brings, flushed on its own.
void expect_texts(IfmonLive &p, const std::vector<Case> &cases) {
  for (const Case &c : cases) {
    if (c.text.empty())
      continue;  // a case for the JSON only
    time_t t0 = time(nullptr);
    p.send(c.m);
    std::string out = p.lines(count_lines(c.text));
    time_t t1 = time(nullptr);
    ASSERT_GT(out.size(), 20u) << c.text;
    expect_stamp(out.substr(0, 19), t0, t1);
    EXPECT_EQ(out.substr(19), " " + c.text);
  }
}

void expect_clean_end(IfmonLive &p) {
  std::string rest;
  EXPECT_EQ(p.finish(&rest), 0);
  EXPECT_EQ(rest, "");
  EXPECT_EQ(p.err(), "");
}

// The cases through ifmon and through ifmon -j, each to a clean end.
void expect_text_and_json(const std::vector<Case> &cases) {
  IfmonLive p, pj;
  ASSERT_EQ(p.start(), "");
  ASSERT_EQ(pj.start(SOCK_SEQPACKET, nullptr, {"-j"}), "");
  expect_texts(p, cases);
  expect_clean_end(p);
  expect_json(pj, cases);
  expect_clean_end(pj);
}

// The JSON object of an interface information message, an announcement or
// an 802.11 event on interface 3, after "time".
std::string info_json(int index, const std::string &members) {
  return "\"type\":\"RTM_IFINFO\",\"ifindex\":" + std::to_string(index) + "," +
         members + "}";
}
std::string ann_json(int index, const std::string &members) {
  return "\"type\":\"RTM_IFANNOUNCE\",\"ifindex\":" + std::to_string(index) +
         ",\"name\":\"ath0\"," + members + "}";
}
std::string ev_json(int code, const std::string &members) {
  return "\"type\":\"RTM_IEEE80211\",\"ifindex\":3,\"code\":" +
         std::to_string(code) + "," + members + "}";
}

// The words of a family 7 record 0x12 0x34 0x56 0x78 0x9a 0xbc, in the
// machine's byte order.
#if WL_HOST_BIG_ENDIAN
const std::string kFam7Words = "1234 5678 9abc";
#else
const std::string kFam7Words = "3412 7856 bc9a";
#endif

const std::string kMacText = "00:1b:2c:d0:e1:ff";
const std::string kMac2Text = "02:00:5e:10:0a:01";

TEST(IfmonE2e, InterfaceInformation) {
  Bytes link = msg::pad(msg::sa_link("ath0", kMac, 4));
  Bytes any = msg::pad(msg::sa_inet(0, 0, 0, 0));
  Bytes fam7 = msg::pad(Bytes{8, 7, 0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc});
  const std::string all_flags =
      R"("flags":["UP","BROADCAST","RUNNING","SIMPLEX","MULTICAST"])";
  const std::string link_addr = R"("addr":"ath0:0.1b.2c.d0.e1.ff")";
  expect_text_and_json(
      {
          {msg::ifinfo(2, 0x8843, 2),
           "RTM_IFINFO: if# 2, link: up, flags:<UP,BROADCAST,RUNNING,SIMPLEX,"
           "MULTICAST>\n",
           info_json(2, R"("link":"up",)" + all_flags)},
          {msg::ifinfo(2, 0, 2), "RTM_IFINFO: if# 2, link: up, flags:\n",
           info_json(2, R"("link":"up","flags":[])")},
          {msg::ifinfo(9, 0x8802, 1),
           "RTM_IFINFO: if# 9, link: down, flags:<BROADCAST,SIMPLEX,MULTICAST>\n",
           info_json(9, R"("link":"down","flags":["BROADCAST","SIMPLEX","MULTICAST"])")},
          {msg::ifinfo(1, 0x49, 0),
           "RTM_IFINFO: if# 1, link: unknown<0>, flags:<UP,LOOPBACK,RUNNING>\n",
           info_json(1, R"("link":"unknown<0>","flags":["UP","LOOPBACK","RUNNING"])")},
          {msg::ifinfo(65535, 0x10000, 3),
           "RTM_IFINFO: if# 65535, link: unknown<3>, flags:\n",
           info_json(65535, R"("link":"unknown<3>","flags":[])")},
          {msg::ifinfo(4, 0x8843, 2, 0x30, msg::cat(link, any)),
           "RTM_IFINFO: if# 4, link: up, flags:<UP,BROADCAST,RUNNING,SIMPLEX,"
           "MULTICAST>\nsockaddrs: <IFP,IFA>\n ath0:0.1b.2c.d0.e1.ff default\n",
           info_json(4, R"("link":"up",)" + all_flags + R"(,"sockaddrs":[{"role":"IFP",)" +
                            link_addr + R"(},{"role":"IFA","addr":"default"}])")},
          {msg::ifinfo(4, 0x1, 2, 0x7, msg::cat(msg::cat(Bytes{0, 0, 0, 0}, fam7), link)),
           "RTM_IFINFO: if# 4, link: up, flags:<UP>\nsockaddrs: "
           "<DST,GATEWAY,NETMASK>\n default (7) " + kFam7Words +
               " ath0:0.1b.2c.d0.e1.ff\n",
           info_json(4, R"("link":"up","flags":["UP"],"sockaddrs":[)"
                        R"({"role":"DST","addr":"default"},{"role":"GATEWAY","addr":"(7) )" +
                            kFam7Words + R"("},{"role":"NETMASK",)" + link_addr + "}]")},
          // Bytes of the name that are not printable show as octal escapes:
          // a newline forges no line, a NUL does not hide the address. The
          // JSON holds the text as printed.
          {msg::ifinfo(4, 0x1, 2, 0x10,
                       msg::pad(msg::sa_link(std::string("a\n\0\x1b", 4), kMac, 4))),
           "RTM_IFINFO: if# 4, link: up, flags:<UP>\nsockaddrs: <IFP>\n"
           " a\\012\\000\\033:0.1b.2c.d0.e1.ff\n",
           info_json(4, R"("link":"up","flags":["UP"],"sockaddrs":[{"role":"IFP",)"
                        R"("addr":"a\\012\\000\\033:0.1b.2c.d0.e1.ff"}])")},
          // The last record runs past the message: the line ends before it.
          {msg::ifinfo(4, 0x1, 2, 0x30, msg::cat(link, Bytes(any.begin(), any.begin() + 8))),
           "RTM_IFINFO: if# 4, link: up, flags:<UP>\nsockaddrs: <IFP,IFA>\n"
           " ath0:0.1b.2c.d0.e1.ff\n",
           info_json(4, R"("link":"up","flags":["UP"],"sockaddrs":[{"role":"IFP",)" +
                            link_addr + "}]")},
      });
}

// A message longer than the buffer: its length is said on standard error,
// and what was received is printed.
TEST(IfmonE2e, MessageLongerThanTheBuffer) {
  for (int socktype : {SOCK_SEQPACKET, SOCK_DGRAM}) {
    IfmonLive p;
    ASSERT_EQ(p.start(socktype), "");
    // Eight records of 255 zero bytes (family 0) after the 168 fixed bytes,
    // 2216 bytes: only seven fit in the 2048 bytes read. Each text is "(0)"
    // and 127 words " 0", cut at 256 characters.
    Bytes rec(256, 0);
    rec[0] = 255;
    Bytes area;
    for (int i = 0; i < 8; i++)
      area = msg::cat(area, rec);
    std::string text = "(0)" + repeat(" 0", 126) + " ";
    ASSERT_EQ(text.size(), 256u);
    Bytes m = msg::ifinfo(5, 0x1, 2, 0xff, area);
    ASSERT_EQ(m.size(), 2216u);
    // The same with a length field that does not tell: the socket does.
    Bytes quiet = m;
    quiet[0] = quiet[1] = 0;
    const std::string out = "RTM_IFINFO: if# 5, link: up, flags:<UP>\nsockaddrs: "
                            "<DST,GATEWAY,NETMASK,GENMASK,IFP,IFA,AUTHOR,BRD>\n" +
                            repeat(" " + text, 7) + "\n";
    expect_texts(p, {{m, out}, {quiet, out}, {msg::announce(17, 7, 0),
                                              "RTM_IFANNOUNCE: if# 7, what: arrival\n"}});
    std::string rest;
    EXPECT_EQ(p.finish(&rest), 0);
    EXPECT_EQ(rest, "");
    EXPECT_EQ(p.err(), repeat("ifmon: routing message of 2216 bytes cut to the first 2048\n", 2));
  }
}

// A byte stream (a pipe, a stream socket) keeps no message boundaries: each
// message is told from the next by its length field, whatever the writes.
// Three messages in one write; one in two writes, printed when its second
// piece has come; the long message of the test above and a message after
// it in one write: cut to the buffer, and the next one found.
TEST(IfmonE2e, ByteStreamsAreSplitOnEachMessagesLength) {
  Bytes rec(256, 0);
  rec[0] = 255;
  Bytes area;
  for (int i = 0; i < 8; i++)
    area = msg::cat(area, rec);
  Bytes long_msg = msg::ifinfo(5, 0x1, 2, 0xff, area);
  const std::string long_text = "RTM_IFINFO: if# 5, link: up, flags:<UP>\nsockaddrs: "
                                "<DST,GATEWAY,NETMASK,GENMASK,IFP,IFA,AUTHOR,BRD>\n" +
                                repeat(" (0)" + repeat(" 0", 126) + " ", 7) + "\n";
  const Bytes scan = msg::event(2, 105), gone = msg::announce(17, 2, 1),
              up = msg::ifinfo(2, 0, 2);
  const std::string scan_text = "RTM_IEEE80211: if# 2, scan complete\n",
                    gone_text = "RTM_IFANNOUNCE: if# 2, what: departure\n",
                    up_text = "RTM_IFINFO: if# 2, link: up, flags:\n";
  // The lines of out, each without its time and blank.
  auto texts = [](const std::string &out) {
    std::string t;
    for (size_t at = 0; at < out.size();) {
      size_t nl = out.find('\n', at);
      t += out.substr(at + 20, nl + 1 - at - 20);
      at = nl + 1;
    }
    return t;
  };
  for (int kind : {IfmonLive::kPipe, (int)SOCK_STREAM}) {
    SCOPED_TRACE(kind == IfmonLive::kPipe ? "pipe" : "stream socket");
    IfmonLive p;
    ASSERT_EQ(p.start(kind), "");
    p.send(msg::cat(msg::cat(scan, gone), up));
    EXPECT_EQ(texts(p.lines(3)), scan_text + gone_text + up_text);
    p.send(Bytes(gone.begin(), gone.begin() + 10));
    EXPECT_TRUE(p.quiet(300)) << "printed before the whole message came";
    p.send(Bytes(gone.begin() + 10, gone.end()));
    EXPECT_EQ(texts(p.lines(1)), gone_text);
    p.send(msg::cat(long_msg, scan));
    EXPECT_EQ(p.lines(3).substr(19), " " + long_text);
    EXPECT_EQ(texts(p.lines(1)), scan_text);
    std::string rest;
    EXPECT_EQ(p.finish(&rest), 0);
    EXPECT_EQ(rest, "");
    EXPECT_EQ(p.err(), "ifmon: routing message of 2216 bytes cut to the first 2048\n");
  }
  // A length field too small for the header: there is no next message.
  IfmonLive p;
  ASSERT_EQ(p.start(IfmonLive::kPipe), "");
  Bytes bad = scan;
  msg::set(bad, MSG_AT(RtMsgHeader, rtm_msglen), 2);
  p.send(bad);
  std::string rest;
  EXPECT_EQ(p.finish(&rest), 71);
  EXPECT_EQ(rest, "");
  EXPECT_EQ(p.err(), "ifmon: read: " + errtext(EBADMSG) + "\n");
}

// A descriptor handed over non-blocking, as event loops hand them over: the
// idle program waits for the next message instead of failing its read.
TEST(IfmonE2e, NonBlockingDescriptor) {
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv), 0);
  ASSERT_EQ(fcntl(sv[1], F_SETFL, fcntl(sv[1], F_GETFL) | O_NONBLOCK), 0);
  RunOptions opts;
  opts.env = {"WLANDIAG_ROUTE_FD=" + std::to_string(sv[1])};
  ChildOptions copts;
  copts.keep_fds = {sv[1]};
  Child child;
  ASSERT_EQ(child.start(WL_IFMON, {"-n"}, opts, copts), "");
  close(sv[1]);
  struct timespec idle = {0, 300 * 1000 * 1000};
  nanosleep(&idle, nullptr);
  Bytes m = msg::announce(17, 7, 0);
  ASSERT_EQ(write(sv[0], m.data(), m.size()), (ssize_t)m.size());
  nanosleep(&idle, nullptr);
  close(sv[0]);
  EXPECT_EQ(child.wait(30000), 0);
  EXPECT_EQ(child.err(), "");
  std::string out = child.out();
  ASSERT_EQ(out.size(), 57u) << out;
  EXPECT_EQ(out.substr(19), " RTM_IFANNOUNCE: if# 7, what: arrival\n");
}

// With -n a scope is printed as its number, also the scope of an interface
// that has a name (1, the loopback); no namespace is needed for that.
TEST(IfmonE2e, NumericScope) {
  IfmonLive p;
  ASSERT_EQ(p.start(SOCK_SEQPACKET, nullptr, {"-n"}), "");
  const Bytes lo = {0xfe, 0x80, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  const Bytes doc = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5};
  Bytes area = msg::cat(msg::pad(msg::sa_inet6(lo)), msg::pad(msg::sa_inet6(doc, 1)));
  expect_texts(p, {{msg::ifinfo(6, 0x1, 2, 0x3, area),
                    "RTM_IFINFO: if# 6, link: up, flags:<UP>\nsockaddrs: <DST,GATEWAY>\n"
                    " fe80::1%1 2001:db8::5%1\n"}});
  expect_clean_end(p);
}

TEST(IfmonE2e, Announcements) {
  expect_text_and_json({
      {msg::announce(17, 7, 0), "RTM_IFANNOUNCE: if# 7, what: arrival\n",
       ann_json(7, R"("what":"arrival")")},
      {msg::announce(17, 7, 1), "RTM_IFANNOUNCE: if# 7, what: departure\n",
       ann_json(7, R"("what":"departure")")},
      {msg::announce(17, 0, 2), "RTM_IFANNOUNCE: if# 0, what: #2\n",
       ann_json(0, R"("what":"#2")")},
      {msg::announce(17, 65535, 65535), "RTM_IFANNOUNCE: if# 65535, what: #65535\n",
       ann_json(65535, R"("what":"#65535")")},
  });
}

TEST(IfmonE2e, Ieee80211Events) {
  const std::string h = "RTM_IEEE80211: if# 3, ";
  const std::string cac = h + "channel availability check (channel 52, 5260 MHz flags 0x20140) ";
  const std::string cac_json =
      R"("event":"channel availability check","channel":52,"freq":5260,"flags":131392,"check":)";
  const std::string mac = R"("mac":")" + kMacText + R"(")";
  const std::string src_dst =
      R"(: src 00:1b:2c:d0:e1:ff dst 02:00:5e:10:0a:01)";
  const std::string src_dst_json = R"("src":")" + kMacText + R"(","dst":")" + kMac2Text + R"(")";
  Bytes replay = msg::key_failure(kMac, kMac2, 3, 1, true, 0x8000000000000000ull, 42);
  Bytes replay_max = msg::key_failure(kMac, kMac2, 255, 3, true, ~0ull, 0);
  expect_text_and_json({
      {msg::event(3, 100, kMac), h + "associate with " + kMacText + "\n",
       ev_json(100, R"("event":"associate",)" + mac)},
      {msg::event(3, 101, kMac), h + "reassociate with " + kMacText + "\n",
       ev_json(101, R"("event":"reassociate",)" + mac)},
      {msg::event(3, 102), h + "disassociate\n", ev_json(102, R"("event":"disassociate")")},
      {msg::event(3, 103, kMac), h + kMacText + " station join\n",
       ev_json(103, mac + R"(,"event":"station join")")},
      {msg::event(3, 104, kMac), h + kMacText + " station leave\n",
       ev_json(104, mac + R"(,"event":"station leave")")},
      {msg::event(3, 105), h + "scan complete\n", ev_json(105, R"("event":"scan complete")")},
      {msg::event(3, 106, replay),
       h + "replay failure" + src_dst + " cipher 3 keyix 1 keyrsc 9223372036854775808 rsc 42\n",
       ev_json(106, R"("event":"replay failure",)" + src_dst_json +
                        R"(,"cipher":3,"keyix":1,"keyrsc":9223372036854775808,"rsc":42)")},
      {msg::event(3, 106, replay_max),
       h + "replay failure" + src_dst + " cipher 255 keyix 3 keyrsc 18446744073709551615 rsc 0\n",
       ev_json(106, R"("event":"replay failure",)" + src_dst_json +
                        R"(,"cipher":255,"keyix":3,"keyrsc":18446744073709551615,"rsc":0)")},
      {msg::event(3, 107, msg::key_failure(kMac, kMac2, 4, 255)),
       h + "michael failure" + src_dst + " cipher 4 keyix 255\n",
       ev_json(107, R"("event":"michael failure",)" + src_dst_json + R"(,"cipher":4,"keyix":255)")},
      {msg::event(3, 108, kMac), h + kMacText + " station rejoin\n",
       ev_json(108, mac + R"(,"event":"station rejoin")")},
      {msg::event(3, 109, kMac), h + kMacText + " wds discovery\n",
       ev_json(109, mac + R"(,"event":"wds discovery")")},
      {msg::event(3, 110, msg::channel(0x20140, 5500, 100, 1, 5)),
       h + "channel switch announcement: channel 100 (5500 MHz flags "
           "0x20140) mode 1 count 5\n",
       ev_json(110, R"("event":"channel switch announcement","channel":100,"freq":5500,)"
                    R"("flags":131392,"mode":1,"count":5)")},
      {msg::event(3, 110, msg::channel(0xffffffff, 65535, 255, 255, 255)),
       h + "channel switch announcement: channel 255 (65535 MHz flags "
           "0xffffffff) mode 255 count 255\n",
       ev_json(110, R"("event":"channel switch announcement","channel":255,"freq":65535,)"
                    R"("flags":4294967295,"mode":255,"count":255)")},
      {msg::event(3, 111, kMac), h + "what: #111\n", ev_json(111, R"("what":"#111")")},
      {msg::event(3, 112, msg::channel(0x20140, 5260, 52, 0)), cac + "start timer\n",
       ev_json(112, cac_json + R"("start timer")")},
      {msg::event(3, 112, msg::channel(0x20140, 5260, 52, 1)), cac + "stop timer\n",
       ev_json(112, cac_json + R"("stop timer")")},
      {msg::event(3, 112, msg::channel(0x20140, 5260, 52, 2)), cac + "radar detected\n",
       ev_json(112, cac_json + R"("radar detected")")},
      {msg::event(3, 112, msg::channel(0x20140, 5260, 52, 3)), cac + "timer expired\n",
       ev_json(112, cac_json + R"("timer expired")")},
      {msg::event(3, 112, msg::channel(0x20140, 5260, 52, 4)), cac + "unknown type 4\n",
       ev_json(112, cac_json + R"("unknown type 4")")},
      {msg::event(3, 113, kMac), h + kMacText + " wds deauth\n",
       ev_json(113, mac + R"(,"event":"wds deauth")")},
      {msg::event(3, 114, kMac), h + kMacText + " node authenticate\n",
       ev_json(114, mac + R"(,"event":"node authenticate")")},
      {msg::event(3, 115, msg::cat(kMac, {'D', 'E'})),
       h + kMacText + " adopt country code 'DE'\n",
       ev_json(115, mac + R"(,"event":"adopt country code","cc":"DE")")},
      {msg::event(3, 115, msg::cat(kMac, {'1', '#'})),
       h + kMacText + " adopt country code '1#'\n",
       ev_json(115, mac + R"(,"event":"adopt country code","cc":"1#")")},
      {msg::event(3, 115, msg::cat(kMac, {'\n', 0x1b})),
       h + kMacText + " adopt country code '\\012\\033'\n",
       ev_json(115, mac + R"(,"event":"adopt country code","cc":"\n\u001b")")},
      {msg::event(3, 115, msg::cat(kMac, {0, 0xe9})),
       h + kMacText + " adopt country code '\\000\\351'\n",
       ev_json(115, mac + R"(,"event":"adopt country code","cc":"\u0000\u00e9")")},
      {msg::event(3, 115, msg::cat(kMac, {'"', 0x01})), "",
       ev_json(115, mac + R"(,"event":"adopt country code","cc":"\"\u0001")")},
      {msg::event(3, 116, {1, 0, 0, 0}), h + "radio ON\n",
       ev_json(116, R"("event":"radio","state":"ON")")},
      {msg::event(3, 116, {0x80, 0, 0, 0}), h + "radio ON\n",
       ev_json(116, R"("event":"radio","state":"ON")")},
      {msg::event(3, 116, {0, 0, 0, 0}), h + "radio OFF\n",
       ev_json(116, R"("event":"radio","state":"OFF")")},
      {msg::event(3, 116, {0, 1, 1, 1}), h + "radio OFF\n",
       ev_json(116, R"("event":"radio","state":"OFF")")},
      {msg::event(3, 99), h + "what: #99\n", ev_json(99, R"("what":"#99")")},
      {msg::event(3, 117, kMac), h + "what: #117\n", ev_json(117, R"("what":"#117")")},
      {msg::event(3, 0), h + "what: #0\n", ev_json(0, R"("what":"#0")")},
      {msg::event(65535, 65535), "RTM_IEEE80211: if# 65535, what: #65535\n",
       R"("type":"RTM_IEEE80211","ifindex":65535,"code":65535,"what":"#65535"})"},
  });
}

// Other versions, other types and short messages print nothing that is
// flushed; the next decoded message shows what came before it.
TEST(IfmonE2e, MessagesNotDecoded) {
  IfmonLive p;
  ASSERT_EQ(p.start(), "");
  Bytes v4 = msg::announce(17, 7, 0);
  v4[2] = 4;
  Bytes t1 = msg::announce(17, 7, 0), t12 = msg::ifinfo(1, 1, 2);
  t1[3] = 1;
  t12[3] = 12;
  Bytes ann = msg::announce(17, 7, 0);
  Bytes info = msg::ifinfo(1, 1, 2);
  Bytes replay = msg::event(3, 106, msg::key_failure(kMac, kMac2, 3, 1, true, 1, 2));

  p.send(v4);
  EXPECT_TRUE(p.quiet(200)) << "the version line was flushed";
  p.send(t1);
  p.send(t12);
  p.send({1, 0, 5});
  p.send(Bytes(ann.begin(), ann.begin() + 23));
  p.send(Bytes(info.begin(), info.begin() + 167));
  p.send(Bytes(replay.begin(), replay.begin() + 55));
  p.send(Bytes(replay.begin(), replay.begin() + 24));
  EXPECT_TRUE(p.quiet(200));
  p.send(ann);
  std::string out = p.lines(2);
  EXPECT_EQ(out.substr(0, 41), "routing message version 4 not understood\n");
  EXPECT_EQ(out.substr(60), " RTM_IFANNOUNCE: if# 7, what: arrival\n");

  p.send(v4);  // left in the buffer: written when the program ends
  std::string rest;
  EXPECT_EQ(p.finish(&rest), 0);
  EXPECT_EQ(rest, "routing message version 4 not understood\n");
  EXPECT_EQ(p.err(),
            "ifmon: short routing message: 3 bytes\n"
            "ifmon: short routing message: type 17, 23 bytes\n"
            "ifmon: short routing message: type 14, 167 bytes\n"
            "ifmon: short routing message: type 18, 55 bytes\n"
            "ifmon: short routing message: type 18, 24 bytes\n");
}

// With -j a message of another version and one too short for its kind are
// error objects, written out with the next decoded message; the warnings on
// standard error are those of the text.
TEST(IfmonE2e, MessagesNotDecodedJson) {
  IfmonLive p;
  ASSERT_EQ(p.start(SOCK_SEQPACKET, nullptr, {"-j"}), "");
  Bytes ann = msg::announce(17, 7, 0);
  Bytes v4 = ann;
  v4[2] = 4;
  Bytes t12 = msg::ifinfo(1, 1, 2);
  t12[3] = 12;
  p.send(v4);
  p.send(t12);
  p.send({1, 0, 5});
  p.send(Bytes(ann.begin(), ann.begin() + 23));
  EXPECT_TRUE(p.quiet(200)) << "an error object was flushed";
  p.send(ann);
  std::string out = p.lines(4);
  const char *const errors[] = {"routing message version 4 not understood",
                                "short routing message: 3 bytes",
                                "short routing message: type 17, 23 bytes"};
  size_t pos = 0;
  for (int i = 0; i < 4; i++) {
    size_t end = out.find('\n', pos);
    ASSERT_NE(end, std::string::npos);
    JsonValue v;
    std::string err;
    ASSERT_TRUE(json_parse(out.substr(pos, end - pos), &v, &err)) << err;
    ASSERT_EQ(v.kind, JsonValue::OBJECT);
    ASSERT_NE(v.get("time"), nullptr);
    if (i < 3) {
      EXPECT_EQ(v.members.size(), 2u) << i;
      ASSERT_NE(v.get("error"), nullptr) << i;
      EXPECT_EQ(v.get("error")->str, errors[i]);
    } else {
      ASSERT_NE(v.get("what"), nullptr);
      EXPECT_EQ(v.get("what")->str, "arrival");
    }
    pos = end + 1;
  }
  std::string rest;
  EXPECT_EQ(p.finish(&rest), 0);
  EXPECT_EQ(rest, "");
  EXPECT_EQ(p.err(),
            "ifmon: short routing message: 3 bytes\n"
            "ifmon: short routing message: type 17, 23 bytes\n");
}

// -j and -n together, bundled: the addresses in numeric form. A slot past
// the eight named ones has its bit number as its role.
TEST(IfmonE2e, JsonWithNumericAddresses) {
  IfmonLive p;
  ASSERT_EQ(p.start(SOCK_SEQPACKET, nullptr, {"-jn"}), "");
  const Bytes v6 = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5};
  Bytes area = msg::cat(msg::pad(msg::sa_inet(10, 1, 2, 3)), msg::pad(msg::sa_inet6(v6)));
  Bytes area3 = msg::cat(area, msg::pad(msg::sa_inet(10, 1, 2, 4)));
  expect_json(p, {{msg::ifinfo(6, 0x1, 2, 0x3, area), "",
                   info_json(6, R"("link":"up","flags":["UP"],"sockaddrs":[)"
                                R"({"role":"DST","addr":"10.1.2.3"},)"
                                R"({"role":"GATEWAY","addr":"2001:db8::5"}])")},
                  {msg::ifinfo(6, 0x1, 2, 0x103, area3), "",
                   info_json(6, R"("link":"up","flags":["UP"],"sockaddrs":[)"
                                R"({"role":"DST","addr":"10.1.2.3"},)"
                                R"({"role":"GATEWAY","addr":"2001:db8::5"},)"
                                R"({"role":"b9","addr":"10.1.2.4"}])")}});
  expect_clean_end(p);
}

// Arguments other than options are ignored, unknown options too, but the
// first of those is named in one warning.
TEST(IfmonE2e, DatagramSocketAndIgnoredArguments) {
  IfmonLive p;
  ASSERT_EQ(p.start(SOCK_DGRAM, nullptr, {"-x", "ath0", "-N", "--numeric"}), "");
  expect_texts(p, {{msg::event(2, 105), "RTM_IEEE80211: if# 2, scan complete\n"},
                   {msg::announce(17, 2, 1), "RTM_IFANNOUNCE: if# 2, what: departure\n"}});
  std::string rest;
  EXPECT_EQ(p.finish(&rest), 0);
  EXPECT_EQ(rest, "");
  EXPECT_EQ(p.err(), "ifmon: -x: unknown option ignored\n");
}

TEST(IfmonE2e, RoutingSocketCannotBeOpened) {
  const struct {
    const char *env;
    const char *err;
  } cases[] = {
      // No routing socket here and no descriptor named: the second line says
      // how to hand one over.
      {"WLANDIAG_ROUTE_FD",
       "ifmon: socket: Address family not supported by protocol\n"
       "ifmon: this host has no routing socket; WLANDIAG_ROUTE_FD names an "
       "inherited descriptor to read routing messages from\n"},
      {"WLANDIAG_ROUTE_FD=", "ifmon: socket: Bad file descriptor\n"},
      {"WLANDIAG_ROUTE_FD=abc", "ifmon: socket: Bad file descriptor\n"},
      {"WLANDIAG_ROUTE_FD=917", "ifmon: socket: Bad file descriptor\n"},
  };
  for (const auto &c : cases) {
    RunResult r = run_program(WL_IFMON, {}, RunOptions{{c.env}, "", "", true});
    EXPECT_EQ(r.status, 71) << c.env;
    EXPECT_EQ(r.out, "") << c.env;
    EXPECT_EQ(r.err, c.err) << c.env;
  }
}

TEST(IfmonE2e, ReadFailureEnds) {
  // Standard output is open for writing only: reading it fails.
  RunResult r = run_program(WL_IFMON, {}, RunOptions{{"WLANDIAG_ROUTE_FD=1"}, "", "", true});
  EXPECT_EQ(r.status, 71);
  EXPECT_EQ(r.err, "ifmon: read: Bad file descriptor\n");
}

TEST(IfmonE2e, OutputThatCannotBeWritten) {
  // One message on standard input, read as the routing socket.
  Bytes ann = msg::announce(17, 7, 0);
  Bytes v4 = ann;
  v4[2] = 4;
  const struct {
    const char *what;
    Bytes m;
  } cases[] = {{"decoded message", ann}, {"version line at the end", v4}};
  for (const auto &c : cases) {
    RunOptions o{{"WLANDIAG_ROUTE_FD=0"}, std::string(c.m.begin(), c.m.end()),
                 "/dev/full", true};
    RunResult r = run_program(WL_IFMON, {}, o);
    EXPECT_EQ(r.status, 74) << c.what;
    EXPECT_EQ(r.err, "ifmon: stdout: No space left on device\n") << c.what;
  }
  RunResult r = run_program(
      WL_IFMON, {},
      RunOptions{{"WLANDIAG_ROUTE_FD=0"}, std::string(v4.begin(), v4.end()), "", true});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "routing message version 4 not understood\n");
}

// Name lookups: a private host name, hosts file and files-only resolver.
const char kHosts[] =
    "10.1.2.3 gw.lab.example gw\n"
    "10.1.2.4 srv.sub.lab.example\n"
    "10.1.2.5 x.other.example\n"
    "10.1.2.6 plain\n"
    "10.1.2.7 trail.\n"
    "10.1.2.8 gw.LAB.example\n"
    "2001:db8::5 v6host.lab.example\n"
    "10.1.2.9 esc\033[1m\\name.other.example\n";

std::string long_hosts() {
  return std::string(kHosts) + "192.0.2.9 " + std::string(300, 'h') +
         ".lab.example\n" + "192.0.2.10 " + std::string(270, 'k') +
         ".other.example\n";
}

#define START_IN_NAMESPACE(p, ns)                                            \
  do {                                                                       \
    std::string why = (p).start(SOCK_SEQPACKET, &(ns));                      \
    if (!why.empty())                                                        \
      GTEST_SKIP() << "name lookup test skipped: cannot make a private UTS " \
                      "and mount namespace (" << why << "); run as root";    \
  } while (0)

Bytes addresses(const std::vector<Bytes> &records) {
  Bytes area;
  uint32_t mask = 0;
  for (size_t i = 0; i < records.size(); i++) {
    area = msg::cat(area, msg::pad(records[i]));
    mask |= 1u << i;
  }
  return msg::ifinfo(6, 0x1, 2, mask, area);
}

const Bytes kV6Doc = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5};
const Bytes kV6Other = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x99};
const Bytes kV6Link = {0xfe, 0x80, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

TEST(IfmonE2e, NameLookupsWithLocalDomain) {
  NameSpace ns{"box.lab.example", long_hosts()};
  IfmonLive p;
  START_IN_NAMESPACE(p, ns);
  const std::string head = "RTM_IFINFO: if# 6, link: up, flags:<UP>\nsockaddrs: ";
  std::string scope = "%4";
  char ifname[IF_NAMESIZE];
  if (!p.in_net_namespace() && if_indextoname(4, ifname) != nullptr)
    scope = std::string("%") + ifname;
  expect_texts(
      p,
      {
          {addresses({msg::sa_inet(10, 1, 2, 3), msg::sa_inet(10, 1, 2, 4),
                      msg::sa_inet(10, 1, 2, 5), msg::sa_inet(10, 1, 2, 6)}),
           head + "<DST,GATEWAY,NETMASK,GENMASK>\n gw srv.sub.lab.example "
                  "x.other.example plain\n"},
          {addresses({msg::sa_inet(10, 1, 2, 7), msg::sa_inet(10, 1, 2, 8),
                      msg::sa_inet(10, 9, 9, 9), msg::sa_inet(0, 0, 0, 0)}),
           head + "<DST,GATEWAY,NETMASK,GENMASK>\n trail. gw.LAB.example "
                  "10.9.9.9 default\n"},
          {addresses({msg::sa_inet(192, 0, 2, 9), msg::sa_inet(192, 0, 2, 10)}),
           head + "<DST,GATEWAY>\n " + std::string(256, 'h') + " " +
               std::string(256, 'k') + "\n"},
          {addresses({msg::sa_inet6(kV6Doc), msg::sa_inet6(kV6Other),
                      msg::sa_inet6(kV6Link)}),
           head + "<DST,GATEWAY,NETMASK>\n v6host.lab.example 2001:db8::99 "
                  "fe80::1" + scope + "\n"},
          // A name's control bytes, escaped as in the other names.
          {addresses({msg::sa_inet(10, 1, 2, 9)}),
           head + "<DST>\n esc\\033[1m\\name.other.example\n"},
      });
  expect_clean_end(p);
}

TEST(IfmonE2e, NameLookupsWithoutDomain) {
  NameSpace ns{"box", kHosts};
  IfmonLive p;
  START_IN_NAMESPACE(p, ns);
  expect_texts(p, {{addresses({msg::sa_inet(10, 1, 2, 3), msg::sa_inet(10, 1, 2, 7),
                               msg::sa_inet(10, 1, 2, 6)}),
                    "RTM_IFINFO: if# 6, link: up, flags:<UP>\nsockaddrs: "
                    "<DST,GATEWAY,NETMASK>\n gw.lab.example trail plain\n"}});
  expect_clean_end(p);
}

// The domain is taken from the host name at the first address formatted,
// even a record of length 0, and kept for the whole run.
TEST(IfmonE2e, LocalDomainTakenOnce) {
  NameSpace ns{"box.lab.example", kHosts};
  IfmonLive p;
  START_IN_NAMESPACE(p, ns);
  expect_texts(p, {{addresses({Bytes{0, 0, 0, 0}}),
                    "RTM_IFINFO: if# 6, link: up, flags:<UP>\nsockaddrs: <DST>\n"
                    " default\n"}});
  pid_t helper = fork();
  if (helper == 0) {
    std::string path = "/proc/" + std::to_string(p.pid()) + "/ns/uts";
    int fd = open(path.c_str(), O_RDONLY);
    const char name[] = "box.other.example";
    _exit(fd >= 0 && setns(fd, CLONE_NEWUTS) == 0 &&
                  sethostname(name, sizeof name - 1) == 0
              ? 0
              : 1);
  }
  int st = -1;
  ASSERT_EQ(waitpid(helper, &st, 0), helper);
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "could not rename the host";
  expect_texts(p, {{addresses({msg::sa_inet(10, 1, 2, 3), msg::sa_inet(10, 1, 2, 5)}),
                    "RTM_IFINFO: if# 6, link: up, flags:<UP>\nsockaddrs: "
                    "<DST,GATEWAY>\n gw x.other.example\n"}});
  expect_clean_end(p);
}


#define START_IN_NAMESPACE_ARGS(p, ns, args)                                 \
  do {                                                                       \
    std::string why = (p).start(SOCK_SEQPACKET, &(ns), args);                \
    if (!why.empty())                                                        \
      GTEST_SKIP() << "name lookup test skipped: cannot make a private UTS, " \
                      "mount and network namespace (" << why << "); run as root"; \
  } while (0)

double seconds_since(const struct timespec &t0) {
  struct timespec t1;
  clock_gettime(CLOCK_MONOTONIC, &t1);
  return (double)(t1.tv_sec - t0.tv_sec) + (t1.tv_nsec - t0.tv_nsec) / 1e9;
}

// A name server that never answers: what the hosts file does not name
// prints in numeric form, IPv6 as well as IPv4 (and the scope of a
// link-local address stays), never "invalid". Each unnamed address waits
// out the resolver's one-second timeout.
TEST(IfmonE2e, NameServerDownGivesNumericForms) {
  NameSpace ns{"box.lab.example", kHosts, true};
  IfmonLive p;
  START_IN_NAMESPACE_ARGS(p, ns, {});
  const std::string head = "RTM_IFINFO: if# 6, link: up, flags:<UP>\nsockaddrs: ";
  expect_texts(
      p,
      {
          {addresses({msg::sa_inet6(kV6Other), msg::sa_inet(10, 9, 9, 9),
                      msg::sa_inet6(kV6Doc), msg::sa_inet(10, 1, 2, 3)}),
           head + "<DST,GATEWAY,NETMASK,GENMASK>\n 2001:db8::99 10.9.9.9 "
                  "v6host.lab.example gw\n"},
          {addresses({msg::sa_inet6(kV6Link)}), head + "<DST>\n fe80::1%4\n"},
      });
  expect_clean_end(p);
}

// -n: numeric forms at once, even for addresses the hosts file names and
// with a name server that would hold every question for a second. Other
// arguments around it are still ignored; it may come in a bundle.
TEST(IfmonE2e, NumericOptionAsksNoName) {
  const std::vector<std::string> arg_lists[] = {
      {"-n"}, {"ath0", "-n", "-x"}, {"-xn"}, {"ath0", "-nx", "--", "-h"}};
  for (const auto &args : arg_lists) {
    NameSpace ns{"box.lab.example", kHosts, true};
    IfmonLive p;
    START_IN_NAMESPACE_ARGS(p, ns, args);
    struct timespec t0;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    expect_texts(p, {{addresses({msg::sa_inet(10, 1, 2, 3), msg::sa_inet6(kV6Doc),
                                 msg::sa_inet(10, 9, 9, 9), msg::sa_inet6(kV6Other),
                                 msg::sa_inet6(kV6Link), msg::sa_inet(0, 0, 0, 0)}),
                      "RTM_IFINFO: if# 6, link: up, flags:<UP>\nsockaddrs: "
                      "<DST,GATEWAY,NETMASK,GENMASK,IFP,IFA>\n 10.1.2.3 2001:db8::5 "
                      "10.9.9.9 2001:db8::99 fe80::1%4 default\n"}});
    EXPECT_LT(seconds_since(t0), 0.9) << "a name was asked for";
    std::string rest;
    EXPECT_EQ(p.finish(&rest), 0);
    EXPECT_EQ(rest, "");
    const bool plain = args.size() == 1 && args[0] == "-n";
    EXPECT_EQ(p.err(), plain ? "" : "ifmon: -x: unknown option ignored\n");
  }
}

std::string args_text(const std::vector<std::string> &args) {
  std::string s = "ifmon";
  for (const std::string &a : args)
    s += " " + a;
  return s;
}

// The options the getopt way: flags bundled, "--" ends them; options after
// other arguments still count, unknown ones are ignored; of -h, --help and
// --version the first one given is obeyed.
TEST(IfmonE2e, HelpAndVersion) {
  const char *usage = "usage: ifmon [-jn]\n";
  const char *version = "ifmon (wlandiag) 1.0.0\n";
  const struct {
    std::vector<std::string> args;
    const char *out;
  } cases[] = {
      {{"--help"}, usage},
      {{"-h"}, usage},
      {{"-n", "--help"}, usage},
      {{"-nh"}, usage},
      {{"-hn"}, usage},
      {{"-xh"}, usage},
      {{"-jh"}, usage},
      {{"-n", "ath0", "-hn"}, usage},
      {{"-h", "--version"}, usage},
      {{"--version"}, version},
      {{"ath0", "--version"}, version},
      {{"-n", "--version", "-h"}, version},
      {{"--verbose", "-", "--version"}, version},
  };
  for (const auto &c : cases) {
    // No routing socket is opened: none is at hand.
    RunResult r = run_program(WL_IFMON, c.args,
                              RunOptions{{"WLANDIAG_ROUTE_FD"}, "", "", true});
    std::string line = args_text(c.args);
    EXPECT_EQ(r.status, 0) << line;
    EXPECT_EQ(r.out, c.out) << line;
    EXPECT_EQ(r.err, "") << line;
  }
}

// After "--" nothing is an option, and a bundle without h gives no help:
// ifmon goes on to open the routing socket, of which there is none here. An
// unknown option on the way is named first, its bytes escaped.
TEST(IfmonE2e, NoHelpAfterDoubleDash) {
  const struct {
    std::vector<std::string> args;
    const char *warning;
  } cases[] = {
      {{"--", "-h"}, ""},
      {{"-n", "--", "--help"}, ""},
      {{"--", "--version"}, ""},
      {{"--", "-x"}, ""},
      {{"-nx"}, "ifmon: -x: unknown option ignored\n"},
      {{"---h"}, "ifmon: ---h: unknown option ignored\n"},
      {{"-j\033", "-q"}, "ifmon: -\\033: unknown option ignored\n"},
  };
  for (const auto &c : cases) {
    RunResult r = run_program(WL_IFMON, c.args,
                              RunOptions{{"WLANDIAG_ROUTE_FD="}, "", "", true});
    std::string line = args_text(c.args);
    EXPECT_EQ(r.status, 71) << line;
    EXPECT_EQ(r.out, "") << line;
    EXPECT_EQ(r.err, std::string(c.warning) + "ifmon: socket: Bad file descriptor\n") << line;
  }
}

}  // namespace
