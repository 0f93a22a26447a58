/*
 * Decodes one routing message and prints it through the writer, as text or as a JSON object.
 * ifmon_print_message checks in order the header length, the version, then the kinds entry whose
 * type matches, its fixed length and, where it has a need function, the bytes its contents read;
 * only then does that entry's printer run between out_begin and out_end. ifmon_handle_message
 * stamps the message with time_text and flushes standard output only when something was printed.
 * report_short and the version check report the rejected messages.
 */
#include "monitor.h"

#include <err.h>
#include <errno.h>
#include <stdarg.h>
#include <string.h>
#include <time.h>

#include "format.h"
#include "host_order.h"
#include "route_layout.h"
#include "stdout_check.h"
#include "writer.h"

namespace {

// Interface information: if# N, link: WORD, flags:<A,B>, then the
// addresses (print_sockaddrs).
void print_ifinfo(FILE *out, const uint8_t *m, size_t len,
                  const char *when) {
  // Only 1 and 2 select from this table, so its null entry is never read; any other state, such as
  // 0 or 255, is written as "unknown<N>" into the buffer below.
  static const char *const link_states[] = {nullptr, "down", "up"};
  unsigned link = host_u8_at(m, len, IFM_LINK_STATE);
  out_begin(out, when, "RTM_IFINFO",
            host_u16_at(m, len, offsetof(IfInfoMsg, ifm_index)));
  // The largest byte value gives "unknown<255>": 12 characters and the NUL fit.
  char unknown[24];
  const char *word = unknown;
  if (link == 1 || link == 2)
    word = link_states[link];
  else
    snprintf(unknown, sizeof unknown, "unknown<%d>", (int)link);
  out_str(out, "link", "link: %s", word);
  out_text(out, ", flags:");
  out_bitnames(out, "flags",
               (int32_t)host_u32_at(m, len, offsetof(IfInfoMsg, ifm_flags)),
               ifnetflags);
  // The records follow the fixed part; ifmon_print_message has already checked len against
  // sizeof(IfInfoMsg), so the subtraction cannot wrap.
  print_sockaddrs(out, (int32_t)host_u32_at(m, len, offsetof(IfInfoMsg, ifm_addrs)),
                  m + sizeof(IfInfoMsg), len - sizeof(IfInfoMsg));
  out_end(out);
}

// Announcement: if# N, what: arrival, departure or #N; the JSON also has
// the interface's name, which the text leaves out.
void print_announce(FILE *out, const uint8_t *m, size_t len,
                    const char *when) {
  static const char *const whats[] = {"arrival", "departure"};
  unsigned what = host_u16_at(m, len, offsetof(IfAnnounceMsg, ifan_what));
  out_begin(out, when, "RTM_IFANNOUNCE",
            host_u16_at(m, len, offsetof(IfAnnounceMsg, ifan_index)));
  const uint8_t *name = m + offsetof(IfAnnounceMsg, ifan_name);
  // The field need not end in NUL: a name filling it is taken whole, otherwise up to the first
  // NUL.
  const uint8_t *nul = (const uint8_t *)memchr(name, 0, sizeof(IfAnnounceMsg::ifan_name));
  out_bytes(out, nullptr, "name", name,
            nul != nullptr ? (size_t)(nul - name) : sizeof(IfAnnounceMsg::ifan_name),
            nullptr);
  // The largest 16-bit code, "#65535", is 6 characters and the NUL.
  char code[8];
  const char *word = code;
  if (what == IFAN_ARRIVAL || what == IFAN_DEPARTURE)
    word = whats[what];
  else
    snprintf(code, sizeof code, "#%d", (int)what);
  out_str(out, "what", "what: %s", word);
  out_end(out);
}

// An 802.11 event keeps its code where an announcement keeps ifan_what, and its payload follows
// that same fixed part.
unsigned ieee80211_code(const uint8_t *m, size_t len) {
  return host_u16_at(m, len, offsetof(IfAnnounceMsg, ifan_what));
}

// Called only after the fixed-length check. An associate event (code 100) carrying a MAC needs 24
// fixed bytes plus 6, that is 30.
size_t ieee80211_need(const uint8_t *m, size_t len) {
  return sizeof(IfAnnounceMsg) + ieee80211_payload_need(ieee80211_code(m, len));
}

void print_ieee80211(FILE *out, const uint8_t *m, size_t len,
                     const char *when) {
  out_begin(out, when, "RTM_IEEE80211",
            host_u16_at(m, len, offsetof(IfAnnounceMsg, ifan_index)));
  ieee80211_print_event(out, ieee80211_code(m, len), m + sizeof(IfAnnounceMsg),
                        len - sizeof(IfAnnounceMsg));
  out_end(out);
}

// Searched by type in ifmon_print_message; a type with no entry is dropped without a word.
const struct {
  uint8_t type;
  size_t fixed;                         // bytes of the fixed part
  // Null when the fixed part is all the printer needs.
  size_t (*need)(const uint8_t *msg, size_t len);  // bytes its contents read
  void (*print)(FILE *, const uint8_t *msg, size_t len, const char *when);
} kinds[] = {
    {RTM_IFINFO, sizeof(IfInfoMsg), nullptr, print_ifinfo},
    {RTM_IFANNOUNCE, sizeof(IfAnnounceMsg), nullptr, print_announce},
    {RTM_IEEE80211, sizeof(IfAnnounceMsg), ieee80211_need, print_ieee80211},
};

// A message that is not decoded for its length: reported on standard
// error, and in JSON also as an error object (not written out at once).
void report_short(FILE *out, const char *when, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));
void report_short(FILE *out, const char *when, const char *fmt, ...) {
  char text[64];
  va_list ap;
  va_start(ap, fmt);
  // Texts longer than 63 characters are cut.
  vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  warnx("%s", text);
  if (ifmon_json)
    out_error(out, when, text);
}

// The time text changes once a second: made only then (or when the form
// changes, as in the fuzz target). Text: ctime's form (its first 19
// characters are printed); JSON: ISO 8601.
const char *time_text(void) {
  // With -1 the first call always formats; last_json makes a switch between the two forms reformat
  // within the same second.
  static time_t last = -1;
  static bool last_json;
  static char text[32];
  time_t now = time(nullptr);
  if (now != last || ifmon_json != last_json) {
    last_json = ifmon_json;
    if (ifmon_json) {
      iso_time(now, text, sizeof text);
    } else {
      const char *t = ctime(&now);
      // A null from ctime gives an empty stamp instead of a crash.
      snprintf(text, sizeof text, "%s", t != nullptr ? t : "");
    }
    last = now;
  }
  return text;
}

}  // namespace

int ifmon_print_message(FILE *out, const uint8_t *m, size_t len,
                        const char *when) {
  // Checked first so that the version and type bytes can be read; 3 bytes are short, while a
  // 4-byte header already reaches the version check.
  if (len < sizeof(RtMsgHeader)) {
    report_short(out, when, "short routing message: %zu bytes", len);
    return 0;
  }
  unsigned version = host_u8_at(m, len, offsetof(RtMsgHeader, rtm_version));
  unsigned type = host_u8_at(m, len, offsetof(RtMsgHeader, rtm_type));
  // A version error goes to out even in text form, where short messages only warn.
  if (version != RTM_VERSION) {
    char text[48];
    snprintf(text, sizeof text, "routing message version %d not understood",
             (int)version);
    out_error(out, when, text);
    return 0;
  }
  for (const auto &k : kinds) {
    if (type != k.type)
      continue;
    // A 23-byte announcement is one byte under its 24-byte fixed part: "type 17, 23 bytes".
    if (len < k.fixed || (k.need != nullptr && len < k.need(m, len))) {
      report_short(out, when, "short routing message: type %d, %zu bytes",
                   (int)type, len);
      return 0;
    }
    k.print(out, m, len, when);
    return 1;
  }
  return 0;
}

bool ifmon_handle_message(const uint8_t *buf, size_t len) {
  // Error objects from rejected messages are not flushed here; they go out with the next decoded
  // message.
  if (ifmon_print_message(stdout, buf, len, time_text()))
    return stdout_flushed();
  return true;
}

void ifmon_report_dropped(void) {
  // Saved before warn, so that strerror below sees the read's errno.
  int e = errno;
  warn("read");
  if (ifmon_json) {
    char text[128];
    snprintf(text, sizeof text, "read: %s", strerror(e));
    out_error(stdout, time_text(), text);
  }
}
