#include "format.h"
#include "host_order.h"
#include "monitor.h"

// 802.11 event payloads, from byte 24 of the message:
//   station     0  6  MAC address
//   key failure 0  6  source MAC address
//               6  6  destination MAC address
//              12  1  cipher
//              13  1  key index
//              14  2  spare
//              16  8  key receive sequence counter (replay only)
//              24  8  receive sequence counter of the frame (replay only)
//   channel     0  4  channel flags
//               4  2  frequency, MHz
//               6  1  IEEE channel number
//               7  1  switch mode (switch) or check event type (check)
//               8  1  switch count (switch only)
//   country     0  6  MAC address
//               6  2  country code, two characters
//   radio       0  4  radio state; its first byte nonzero means on

struct Event;
typedef void PrintFn(FILE *out, const Event *e, const uint8_t *p);

struct Event {
  uint8_t need;     // payload bytes read
  PrintFn *print;
  const char *before, *after;  // text around the MAC address or alone
};

static void print_text(FILE *out, const Event *e, const uint8_t *) {
  fprintf(out, "%s", e->before);
}

static void print_station(FILE *out, const Event *e, const uint8_t *p) {
  fprintf(out, "%s%s%s", e->before, format_mac(p), e->after);
}

// The two addresses in two steps: format_mac has one buffer.
static void print_key_failure(FILE *out, const Event *e, const uint8_t *p) {
  fprintf(out, "%s failure: src %s ", e->before, format_mac(p));
  fprintf(out, "dst %s cipher %u keyix %u", format_mac(p + 6), p[12], p[13]);
}

static void print_replay(FILE *out, const Event *e, const uint8_t *p) {
  print_key_failure(out, e, p);
  fprintf(out, " keyrsc %llu rsc %llu", (unsigned long long)host_u64(p + 16),
          (unsigned long long)host_u64(p + 24));
}

static void print_csa(FILE *out, const Event *, const uint8_t *p) {
  fprintf(out,
          "channel switch announcement: channel %u (%u MHz flags 0x%x) "
          "mode %d count %d",
          p[6], host_u16(p + 4), host_u32(p), p[7], p[8]);
}

static void print_cac(FILE *out, const Event *, const uint8_t *p) {
  static const char *const types[] = {"start timer", "stop timer",
                                      "radar detected", "timer expired"};
  fprintf(out, "channel availability check (channel %u, %u MHz flags 0x%x) ",
          p[6], host_u16(p + 4), host_u32(p));
  if (p[7] < 4)
    fprintf(out, "%s", types[p[7]]);
  else
    fprintf(out, "unknown type %d", p[7]);
}

static void print_country(FILE *out, const Event *, const uint8_t *p) {
  fprintf(out, "%s adopt country code '%c%c'", format_mac(p), p[6], p[7]);
}

static void print_radio(FILE *out, const Event *, const uint8_t *p) {
  fprintf(out, "radio %s", p[0] ? "ON" : "OFF");
}

enum { EVENT_FIRST = 100 };

// Codes 100 to 116; 111 (radar) has no text of its own.
static const Event events[] = {
    {6, print_station, "associate with ", ""},        // 100 associate
    {6, print_station, "reassociate with ", ""},      // 101 reassociate
    {0, print_text, "disassociate", ""},              // 102 disassociate
    {6, print_station, "", " station join"},          // 103 join
    {6, print_station, "", " station leave"},         // 104 leave
    {0, print_text, "scan complete", ""},             // 105 scan
    {32, print_replay, "replay", ""},                 // 106 replay
    {14, print_key_failure, "michael", ""},           // 107 michael
    {6, print_station, "", " station rejoin"},        // 108 rejoin
    {6, print_station, "", " wds discovery"},         // 109 wds
    {9, print_csa, "", ""},                           // 110 channel switch
    {0, nullptr, "", ""},                             // 111 radar
    {8, print_cac, "", ""},                           // 112 availability check
    {6, print_station, "", " wds deauth"},            // 113 deauth
    {6, print_station, "", " node authenticate"},     // 114 authenticate
    {8, print_country, "", ""},                       // 115 country
    {1, print_radio, "", ""},                         // 116 radio
};

static const Event *event_of(unsigned code) {
  unsigned i = code - EVENT_FIRST;
  if (code < EVENT_FIRST || i >= sizeof events / sizeof events[0] ||
      events[i].print == nullptr)
    return nullptr;
  return &events[i];
}

size_t ieee80211_payload_need(unsigned code) {
  const Event *e = event_of(code);
  return e != nullptr ? e->need : 0;
}

void ieee80211_print_event(FILE *out, unsigned code, const uint8_t *p) {
  const Event *e = event_of(code);
  if (e != nullptr)
    e->print(out, e, p);
  else
    fprintf(out, "what: #%d", (int)code);
}
