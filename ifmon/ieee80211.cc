#include "format.h"
#include "host_order.h"
#include "monitor.h"
#include "route_layout.h"
#include "writer.h"

// 802.11 event payloads (StationEvent, KeyFailureEvent, CsaEvent, CacEvent,
// CountryEvent, RadioEvent) are declared in route_layout.h. Each text reads
// its fields within the n payload bytes received; the table below says how
// many bytes each code needs, and shorter messages never reach it.

namespace {

struct Event;
typedef void PrintFn(FILE *out, const Event *e, const uint8_t *p, size_t n);

struct Event {
  uint16_t code;    // the event's number (ifan_what)
  uint8_t need;     // payload bytes read
  PrintFn *print;
  const char *name;  // the event in the text's words: JSON "event"
  bool mac_first;    // a station event: "MAC name", not "name with MAC"
};

// Each text below is written piece by piece through the writer (writer.h):
// the format of each piece beside its JSON key.

void print_name(FILE *out, const Event *e) {
  out_str(out, "event", "%s", e->name);
}

void print_text(FILE *out, const Event *e, const uint8_t *, size_t) {
  print_name(out, e);
}

void print_station(FILE *out, const Event *e, const uint8_t *p, size_t) {
  const char *mac = format_mac(p + offsetof(StationEvent, iev_addr));
  if (e->mac_first) {
    out_str(out, "mac", "%s ", mac);
    print_name(out, e);
  } else {
    print_name(out, e);
    out_str(out, "mac", " with %s", mac);
  }
}

// "NAME: src MAC dst MAC cipher N keyix N"; format_mac has one buffer, so
// one address at a time.
void print_key_failure(FILE *out, const Event *e, const uint8_t *p,
                       size_t n) {
  print_name(out, e);
  out_str(out, "src", ": src %s",
          format_mac(p + offsetof(KeyFailureEvent, iev_src)));
  out_str(out, "dst", " dst %s",
          format_mac(p + offsetof(KeyFailureEvent, iev_dst)));
  out_uint(out, "cipher", " cipher %u",
           host_u8_at(p, n, offsetof(KeyFailureEvent, iev_cipher)));
  out_uint(out, "keyix", " keyix %u",
           host_u8_at(p, n, offsetof(KeyFailureEvent, iev_keyix)));
}

// The same, then " keyrsc N rsc N".
void print_replay(FILE *out, const Event *e, const uint8_t *p,
                  size_t n) {
  print_key_failure(out, e, p, n);
  out_u64(out, "keyrsc", " keyrsc %llu",
          (unsigned long long)host_u64_at(p, n, offsetof(KeyFailureEvent, iev_keyrsc)));
  out_u64(out, "rsc", " rsc %llu",
          (unsigned long long)host_u64_at(p, n, offsetof(KeyFailureEvent, iev_rsc)));
}

// "NAME: channel N (F MHz flags 0xX) mode N count N"
void print_csa(FILE *out, const Event *e, const uint8_t *p, size_t n) {
  print_name(out, e);
  out_uint(out, "channel", ": channel %u",
           host_u8_at(p, n, offsetof(CsaEvent, iev_ieee)));
  out_uint(out, "freq", " (%u MHz", host_u16_at(p, n, offsetof(CsaEvent, iev_freq)));
  out_uint(out, "flags", " flags 0x%x)",
           host_u32_at(p, n, offsetof(CsaEvent, iev_flags)));
  out_uint(out, "mode", " mode %u", host_u8_at(p, n, offsetof(CsaEvent, iev_mode)));
  out_uint(out, "count", " count %u",
           host_u8_at(p, n, offsetof(CsaEvent, iev_count)));
}

// "NAME (channel N, F MHz flags 0xX) CHECK"
void print_cac(FILE *out, const Event *e, const uint8_t *p, size_t n) {
  static const char *const types[] = {"start timer", "stop timer",
                                      "radar detected", "timer expired"};
  unsigned type = host_u8_at(p, n, offsetof(CacEvent, iev_type));
  print_name(out, e);
  out_uint(out, "channel", " (channel %u",
           host_u8_at(p, n, offsetof(CacEvent, iev_ieee)));
  out_uint(out, "freq", ", %u MHz", host_u16_at(p, n, offsetof(CacEvent, iev_freq)));
  out_uint(out, "flags", " flags 0x%x) ",
           host_u32_at(p, n, offsetof(CacEvent, iev_flags)));
  char unknown[24];
  const char *check = unknown;
  if (type < sizeof types / sizeof types[0])
    check = types[type];
  else
    snprintf(unknown, sizeof unknown, "unknown type %d", (int)type);
  out_str(out, "check", "%s", check);
}

// "MAC NAME 'CC'": the code's two bytes as they came, but for those not
// printable (octal escapes in the text).
void print_country(FILE *out, const Event *e, const uint8_t *p,
                   size_t n) {
  out_str(out, "mac", "%s ", format_mac(p + offsetof(CountryEvent, iev_addr)));
  print_name(out, e);
  size_t cc = offsetof(CountryEvent, iev_cc);
  const uint8_t code[2] = {(uint8_t)host_u8_at(p, n, cc),
                           (uint8_t)host_u8_at(p, n, cc + 1)};
  out_bytes(out, " '", "cc", code, sizeof code, "'");
}

// "NAME ON" or "NAME OFF"
void print_radio(FILE *out, const Event *e, const uint8_t *p, size_t n) {
  print_name(out, e);
  out_str(out, "state", " %s",
          host_u8_at(p, n, offsetof(RadioEvent, iev_on)) ? "ON" : "OFF");
}

// Bytes read: the whole record, or up to the first field not read.
const uint8_t kStation = sizeof(StationEvent);
const uint8_t kReplay = sizeof(KeyFailureEvent);
const uint8_t kMichael = offsetof(KeyFailureEvent, iev_spare);
const uint8_t kCsa = sizeof(CsaEvent);
const uint8_t kCac = sizeof(CacEvent);
const uint8_t kCountry = sizeof(CountryEvent);
const uint8_t kRadio = offsetof(RadioEvent, iev_rest);

// The events with a text of their own; any other code (111, radar, among
// them) prints as its number.
const Event events[] = {
    {100, kStation, print_station, "associate", false},
    {101, kStation, print_station, "reassociate", false},
    {102, 0, print_text, "disassociate", false},
    {103, kStation, print_station, "station join", true},
    {104, kStation, print_station, "station leave", true},
    {105, 0, print_text, "scan complete", false},
    {106, kReplay, print_replay, "replay failure", false},
    {107, kMichael, print_key_failure, "michael failure", false},
    {108, kStation, print_station, "station rejoin", true},
    {109, kStation, print_station, "wds discovery", true},
    {110, kCsa, print_csa, "channel switch announcement", false},
    {112, kCac, print_cac, "channel availability check", false},
    {113, kStation, print_station, "wds deauth", true},
    {114, kStation, print_station, "node authenticate", true},
    {115, kCountry, print_country, "adopt country code", false},
    {116, kRadio, print_radio, "radio", false},
};

const Event *event_of(unsigned code) {
  for (const Event &e : events)
    if (e.code == code)
      return &e;
  return nullptr;
}

}  // namespace

size_t ieee80211_payload_need(unsigned code) {
  const Event *e = event_of(code);
  return e != nullptr ? e->need : 0;
}

void ieee80211_print_event(FILE *out, unsigned code, const uint8_t *p,
                           size_t n) {
  const Event *e = event_of(code);
  if (e == nullptr) {
    char what[8];
    snprintf(what, sizeof what, "#%d", (int)code);
    out_json_uint(out, "code", code);
    out_str(out, "what", "what: %s", what);
    return;
  }
  out_json_uint(out, "code", code);
  e->print(out, e, p, n);
}
