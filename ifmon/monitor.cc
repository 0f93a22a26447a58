#include "monitor.h"

#include <err.h>
#include <time.h>

#include "format.h"
#include "host_order.h"

// Every routing message starts with:
//   offset 0  2  message length (not read)
//          2  1  version, 5
//          3  1  message type
enum { RTM_HDR = 4, RTM_VERSION = 5 };
enum { RTM_IFINFO = 14, RTM_IFANNOUNCE = 17, RTM_IEEE80211 = 18 };

// Interface information, the fixed part (168 bytes):
//   offset 4  4  address mask, signed
//          8  4  interface flags, signed
//         12  2  interface index
//         16 152 interface data; its byte 4 (offset 20) is the link state
//        168     one socket address record per set bit of the mask
enum { IFINFO_FIXED = 168 };

static void print_ifinfo(FILE *out, const uint8_t *m, size_t len,
                         const char *when) {
  static const char *const link_states[] = {nullptr, "down", "up"};
  unsigned link = m[20];
  fprintf(out, "%.19s RTM_IFINFO: if# %d, ", when, host_u16(m + 12));
  if (link == 1 || link == 2)
    fprintf(out, "link: %s, flags:", link_states[link]);
  else
    fprintf(out, "link: unknown<%d>, flags:", (int)link);
  print_bitnames(out, (int32_t)host_u32(m + 8), ifnetflags);
  print_sockaddrs(out, (int32_t)host_u32(m + 4), m + IFINFO_FIXED,
                  len - IFINFO_FIXED);
}

// Interface announcement and 802.11 event share a 24-byte header:
//   offset 4  2  interface index
//          6 16  interface name (not printed)
//         22  2  what: 0 arrival, 1 departure; for 802.11 events the code
//         24     802.11 event payload
enum { ANNOUNCE_FIXED = 24 };

static void print_announce(FILE *out, const uint8_t *m, size_t,
                           const char *when) {
  static const char *const whats[] = {"arrival", "departure"};
  unsigned what = host_u16(m + 22);
  fprintf(out, "%.19s RTM_IFANNOUNCE: if# %d, what: ", when, host_u16(m + 4));
  if (what < 2)
    fprintf(out, "%s", whats[what]);
  else
    fprintf(out, "#%d", (int)what);
  fprintf(out, "\n");
}

static size_t ieee80211_need(const uint8_t *m) {
  return ANNOUNCE_FIXED + ieee80211_payload_need(host_u16(m + 22));
}

static void print_ieee80211(FILE *out, const uint8_t *m, size_t,
                            const char *when) {
  fprintf(out, "%.19s RTM_IEEE80211: if# %d, ", when, host_u16(m + 4));
  ieee80211_print_event(out, host_u16(m + 22), m + ANNOUNCE_FIXED);
  fprintf(out, "\n");
}

static const struct {
  uint8_t type;
  size_t fixed;                         // bytes of the fixed part
  size_t (*need)(const uint8_t *msg);   // more bytes its contents read
  void (*print)(FILE *, const uint8_t *msg, size_t len, const char *when);
} kinds[] = {
    {RTM_IFINFO, IFINFO_FIXED, nullptr, print_ifinfo},
    {RTM_IFANNOUNCE, ANNOUNCE_FIXED, nullptr, print_announce},
    {RTM_IEEE80211, ANNOUNCE_FIXED, ieee80211_need, print_ieee80211},
};

int ifmon_print_message(FILE *out, const uint8_t *m, size_t len,
                        const char *when) {
  if (len < RTM_HDR) {
    warnx("short routing message: %zu bytes", len);
    return 0;
  }
  if (m[2] != RTM_VERSION) {
    fprintf(out, "routing message version %d not understood\n", m[2]);
    return 0;
  }
  for (const auto &k : kinds) {
    if (m[3] != k.type)
      continue;
    if (len < k.fixed || (k.need != nullptr && len < k.need(m))) {
      warnx("short routing message: type %d, %zu bytes", m[3], len);
      return 0;
    }
    k.print(out, m, len, when);
    return 1;
  }
  return 0;
}

// The time text changes once a second: converted only then.
static const char *time_text(void) {
  static time_t last = -1;
  static char text[32];
  time_t now = time(nullptr);
  if (now != last) {
    const char *t = ctime(&now);
    snprintf(text, sizeof text, "%s", t != nullptr ? t : "");
    last = now;
  }
  return text;
}

void ifmon_flush_stdout(void) {
  if (fflush(stdout) != 0 || ferror(stdout))
    err(EX_STDOUT, "stdout");
}

void ifmon_handle_message(const uint8_t *buf, size_t len) {
  if (ifmon_print_message(stdout, buf, len, time_text()))
    ifmon_flush_stdout();
}
