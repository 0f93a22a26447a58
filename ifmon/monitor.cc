#include "monitor.h"

#include <err.h>
#include <errno.h>
#include <time.h>

#include "format.h"
#include "host_order.h"
#include "route_layout.h"
#include "stdout_check.h"

static void print_ifinfo(FILE *out, const uint8_t *m, size_t len,
                         const char *when) {
  static const char *const link_states[] = {nullptr, "down", "up"};
  unsigned link = host_u8_at(m, len, IFM_LINK_STATE);
  fprintf(out, "%.19s RTM_IFINFO: if# %d, ", when,
          host_u16_at(m, len, offsetof(IfInfoMsg, ifm_index)));
  if (link == 1 || link == 2)
    fprintf(out, "link: %s, flags:", link_states[link]);
  else
    fprintf(out, "link: unknown<%d>, flags:", (int)link);
  print_bitnames(out, (int32_t)host_u32_at(m, len, offsetof(IfInfoMsg, ifm_flags)),
                 ifnetflags);
  print_sockaddrs(out, (int32_t)host_u32_at(m, len, offsetof(IfInfoMsg, ifm_addrs)),
                  m + sizeof(IfInfoMsg), len - sizeof(IfInfoMsg));
}

static void print_announce(FILE *out, const uint8_t *m, size_t len,
                           const char *when) {
  static const char *const whats[] = {"arrival", "departure"};
  unsigned what = host_u16_at(m, len, offsetof(IfAnnounceMsg, ifan_what));
  fprintf(out, "%.19s RTM_IFANNOUNCE: if# %d, what: ", when,
          host_u16_at(m, len, offsetof(IfAnnounceMsg, ifan_index)));
  if (what == IFAN_ARRIVAL || what == IFAN_DEPARTURE)
    fprintf(out, "%s", whats[what]);
  else
    fprintf(out, "#%d", (int)what);
  fprintf(out, "\n");
}

static unsigned ieee80211_code(const uint8_t *m, size_t len) {
  return host_u16_at(m, len, offsetof(IfAnnounceMsg, ifan_what));
}

static size_t ieee80211_need(const uint8_t *m, size_t len) {
  return sizeof(IfAnnounceMsg) + ieee80211_payload_need(ieee80211_code(m, len));
}

static void print_ieee80211(FILE *out, const uint8_t *m, size_t len,
                            const char *when) {
  fprintf(out, "%.19s RTM_IEEE80211: if# %d, ", when,
          host_u16_at(m, len, offsetof(IfAnnounceMsg, ifan_index)));
  ieee80211_print_event(out, ieee80211_code(m, len), m + sizeof(IfAnnounceMsg),
                        len - sizeof(IfAnnounceMsg));
  fprintf(out, "\n");
}

static const struct {
  uint8_t type;
  size_t fixed;                         // bytes of the fixed part
  size_t (*need)(const uint8_t *msg, size_t len);  // bytes its contents read
  void (*print)(FILE *, const uint8_t *msg, size_t len, const char *when);
} kinds[] = {
    {RTM_IFINFO, sizeof(IfInfoMsg), nullptr, print_ifinfo},
    {RTM_IFANNOUNCE, sizeof(IfAnnounceMsg), nullptr, print_announce},
    {RTM_IEEE80211, sizeof(IfAnnounceMsg), ieee80211_need, print_ieee80211},
};

int ifmon_print_message(FILE *out, const uint8_t *m, size_t len,
                        const char *when) {
  if (len < sizeof(RtMsgHeader)) {
    warnx("short routing message: %zu bytes", len);
    return 0;
  }
  unsigned version = host_u8_at(m, len, offsetof(RtMsgHeader, rtm_version));
  unsigned type = host_u8_at(m, len, offsetof(RtMsgHeader, rtm_type));
  if (version != RTM_VERSION) {
    fprintf(out, "routing message version %d not understood\n", (int)version);
    return 0;
  }
  for (const auto &k : kinds) {
    if (type != k.type)
      continue;
    if (len < k.fixed || (k.need != nullptr && len < k.need(m, len))) {
      warnx("short routing message: type %d, %zu bytes", (int)type, len);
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

bool ifmon_handle_message(const uint8_t *buf, size_t len) {
  if (ifmon_print_message(stdout, buf, len, time_text()))
    return stdout_flushed();
  return true;
}
