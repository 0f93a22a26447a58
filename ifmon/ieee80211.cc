#include "format.h"
#include "host_order.h"
#include "monitor.h"
#include "octal_escape.h"
#include "route_layout.h"

// 802.11 event payloads (StationEvent, KeyFailureEvent, CsaEvent, CacEvent,
// CountryEvent, RadioEvent) are declared in route_layout.h. Each text reads
// its fields within the n payload bytes received; the table below says how
// many bytes each code needs, and shorter messages never reach it.

struct Event;
typedef void PrintFn(FILE *out, const Event *e, const uint8_t *p, size_t n);

struct Event {
  uint16_t code;    // the event's number (ifan_what)
  uint8_t need;     // payload bytes read
  PrintFn *print;
  const char *before, *after;  // text around the MAC address or alone
};

static void print_text(FILE *out, const Event *e, const uint8_t *, size_t) {
  fprintf(out, "%s", e->before);
}

static void print_station(FILE *out, const Event *e, const uint8_t *p, size_t) {
  fprintf(out, "%s%s%s", e->before,
          format_mac(p + offsetof(StationEvent, iev_addr)), e->after);
}

// The two addresses in two steps: format_mac has one buffer.
static void print_key_failure(FILE *out, const Event *e, const uint8_t *p,
                              size_t n) {
  fprintf(out, "%s failure: src %s ", e->before,
          format_mac(p + offsetof(KeyFailureEvent, iev_src)));
  fprintf(out, "dst %s cipher %u keyix %u",
          format_mac(p + offsetof(KeyFailureEvent, iev_dst)),
          host_u8_at(p, n, offsetof(KeyFailureEvent, iev_cipher)),
          host_u8_at(p, n, offsetof(KeyFailureEvent, iev_keyix)));
}

static void print_replay(FILE *out, const Event *e, const uint8_t *p,
                         size_t n) {
  print_key_failure(out, e, p, n);
  fprintf(out, " keyrsc %llu rsc %llu",
          (unsigned long long)host_u64_at(p, n, offsetof(KeyFailureEvent, iev_keyrsc)),
          (unsigned long long)host_u64_at(p, n, offsetof(KeyFailureEvent, iev_rsc)));
}

static void print_csa(FILE *out, const Event *, const uint8_t *p, size_t n) {
  fprintf(out,
          "channel switch announcement: channel %u (%u MHz flags 0x%x) "
          "mode %d count %d",
          host_u8_at(p, n, offsetof(CsaEvent, iev_ieee)),
          host_u16_at(p, n, offsetof(CsaEvent, iev_freq)),
          host_u32_at(p, n, offsetof(CsaEvent, iev_flags)),
          host_u8_at(p, n, offsetof(CsaEvent, iev_mode)),
          host_u8_at(p, n, offsetof(CsaEvent, iev_count)));
}

static void print_cac(FILE *out, const Event *, const uint8_t *p, size_t n) {
  static const char *const types[] = {"start timer", "stop timer",
                                      "radar detected", "timer expired"};
  unsigned type = host_u8_at(p, n, offsetof(CacEvent, iev_type));
  fprintf(out, "channel availability check (channel %u, %u MHz flags 0x%x) ",
          host_u8_at(p, n, offsetof(CacEvent, iev_ieee)),
          host_u16_at(p, n, offsetof(CacEvent, iev_freq)),
          host_u32_at(p, n, offsetof(CacEvent, iev_flags)));
  if (type < sizeof types / sizeof types[0])
    fprintf(out, "%s", types[type]);
  else
    fprintf(out, "unknown type %d", (int)type);
}

// The code's two bytes as they came, but for those not printable.
static void print_country(FILE *out, const Event *, const uint8_t *p,
                          size_t n) {
  size_t cc = offsetof(CountryEvent, iev_cc);
  char text[2 * OCTAL_ESCAPE_MAX + 1];
  size_t len = octal_escape(text, (uint8_t)host_u8_at(p, n, cc));
  len += octal_escape(text + len, (uint8_t)host_u8_at(p, n, cc + 1));
  text[len] = '\0';
  fprintf(out, "%s adopt country code '%s'",
          format_mac(p + offsetof(CountryEvent, iev_addr)), text);
}

static void print_radio(FILE *out, const Event *, const uint8_t *p, size_t n) {
  fprintf(out, "radio %s",
          host_u8_at(p, n, offsetof(RadioEvent, iev_on)) ? "ON" : "OFF");
}

// Bytes read: the whole record, or up to the first field not read.
static const uint8_t kStation = sizeof(StationEvent);
static const uint8_t kReplay = sizeof(KeyFailureEvent);
static const uint8_t kMichael = offsetof(KeyFailureEvent, iev_spare);
static const uint8_t kCsa = sizeof(CsaEvent);
static const uint8_t kCac = sizeof(CacEvent);
static const uint8_t kCountry = sizeof(CountryEvent);
static const uint8_t kRadio = offsetof(RadioEvent, iev_rest);

// The events with a text of their own; any other code (111, radar, among
// them) prints as its number.
static const Event events[] = {
    {100, kStation, print_station, "associate with ", ""},
    {101, kStation, print_station, "reassociate with ", ""},
    {102, 0, print_text, "disassociate", ""},
    {103, kStation, print_station, "", " station join"},
    {104, kStation, print_station, "", " station leave"},
    {105, 0, print_text, "scan complete", ""},
    {106, kReplay, print_replay, "replay", ""},
    {107, kMichael, print_key_failure, "michael", ""},
    {108, kStation, print_station, "", " station rejoin"},
    {109, kStation, print_station, "", " wds discovery"},
    {110, kCsa, print_csa, "", ""},  // channel switch
    {112, kCac, print_cac, "", ""},  // channel availability check
    {113, kStation, print_station, "", " wds deauth"},
    {114, kStation, print_station, "", " node authenticate"},
    {115, kCountry, print_country, "", ""},
    {116, kRadio, print_radio, "", ""},
};

static const Event *event_of(unsigned code) {
  for (const Event &e : events)
    if (e.code == code)
      return &e;
  return nullptr;
}

size_t ieee80211_payload_need(unsigned code) {
  const Event *e = event_of(code);
  return e != nullptr ? e->need : 0;
}

void ieee80211_print_event(FILE *out, unsigned code, const uint8_t *p,
                           size_t n) {
  const Event *e = event_of(code);
  if (e != nullptr)
    e->print(out, e, p, n);
  else
    fprintf(out, "what: #%d", (int)code);
}
