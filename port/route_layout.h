// The routing messages that ifmon decodes and the socket address records
// they carry, as the kernel lays them out: FreeBSD 12, 32-bit ABI, every
// multi-byte field in the machine's byte order (little-endian on the target)
// unless said otherwise.
//
// Each struct names the bytes of one record; its members are byte arrays so
// that the compiler computes the offsets. A struct is never laid over a
// buffer: a field is read with the bounded host-order accessors
// (host_order.h) at offsetof(Record, field), within the bytes received.
#ifndef WLANDIAG_PORT_ROUTE_LAYOUT_H_
#define WLANDIAG_PORT_ROUTE_LAYOUT_H_

#include <stddef.h>
#include <stdint.h>

// ---- Routing messages ----

// The common header that starts every routing message.
struct RtMsgHeader {
  uint8_t rtm_msglen[2];   // message length (not read)
  uint8_t rtm_version[1];  // RTM_VERSION
  uint8_t rtm_type[1];     // one of the types below; others are skipped
};
static_assert(sizeof(RtMsgHeader) == 4, "routing message header");
static_assert(offsetof(RtMsgHeader, rtm_version) == 2, "rtm_version");
static_assert(offsetof(RtMsgHeader, rtm_type) == 3, "rtm_type");

enum { RTM_VERSION = 5 };
enum { RTM_IFINFO = 14, RTM_IFANNOUNCE = 17, RTM_IEEE80211 = 18 };

// Interface data, of which only the link state is read.
struct IfData {
  uint8_t ifi_head[4];        // not read
  uint8_t ifi_link_state[1];  // 0 unknown, 1 down, 2 up
  uint8_t ifi_rest[147];      // not read
};
static_assert(sizeof(IfData) == 152, "interface data");

// Interface information (RTM_IFINFO): the fixed part, then one socket
// address record for each set bit of ifm_addrs, lowest bit first.
struct IfInfoMsg {
  uint8_t ifm_header[4];  // RtMsgHeader
  uint8_t ifm_addrs[4];   // address mask, signed
  uint8_t ifm_flags[4];   // interface flags, signed
  uint8_t ifm_index[2];   // interface index
  uint8_t ifm_spare[2];   // not read
  IfData ifm_data;
};
static_assert(sizeof(IfInfoMsg) == 168, "interface information");
static_assert(offsetof(IfInfoMsg, ifm_addrs) == 4, "ifm_addrs");
static_assert(offsetof(IfInfoMsg, ifm_flags) == 8, "ifm_flags");
static_assert(offsetof(IfInfoMsg, ifm_index) == 12, "ifm_index");
static_assert(offsetof(IfInfoMsg, ifm_data) == 16, "ifm_data");

// The link state's place in the message.
static const size_t IFM_LINK_STATE =
    offsetof(IfInfoMsg, ifm_data) + offsetof(IfData, ifi_link_state);
static_assert(IFM_LINK_STATE == 20, "ifi_link_state");

// Interface announcement (RTM_IFANNOUNCE) and 802.11 event (RTM_IEEE80211):
// the header they share; an 802.11 event's payload follows it.
struct IfAnnounceMsg {
  uint8_t ifan_header[4];  // RtMsgHeader
  uint8_t ifan_index[2];   // interface index
  uint8_t ifan_name[16];   // interface name (not printed)
  uint8_t ifan_what[2];    // IFAN_ARRIVAL, IFAN_DEPARTURE, or the event code
};
static_assert(sizeof(IfAnnounceMsg) == 24, "announcement header");
static_assert(offsetof(IfAnnounceMsg, ifan_index) == 4, "ifan_index");
static_assert(offsetof(IfAnnounceMsg, ifan_what) == 22, "ifan_what");

enum { IFAN_ARRIVAL = 0, IFAN_DEPARTURE = 1 };

// ---- 802.11 event payloads (from the end of IfAnnounceMsg) ----

// A station event (associate, reassociate, join, leave, rejoin, wds
// discovery, wds deauth, authenticate).
struct StationEvent {
  uint8_t iev_addr[6];  // MAC address, transmission order
};
static_assert(sizeof(StationEvent) == 6, "station event");

// A key failure: replay (all of it) or Michael (up to the key index).
struct KeyFailureEvent {
  uint8_t iev_src[6];     // source MAC address
  uint8_t iev_dst[6];     // destination MAC address
  uint8_t iev_cipher[1];
  uint8_t iev_keyix[1];   // key index
  uint8_t iev_spare[2];   // aligns the counters to 8 bytes
  uint8_t iev_keyrsc[8];  // key receive sequence counter (replay only)
  uint8_t iev_rsc[8];     // receive sequence counter of the frame (replay only)
};
static_assert(sizeof(KeyFailureEvent) == 32, "key failure event");
static_assert(offsetof(KeyFailureEvent, iev_cipher) == 12, "iev_cipher");
static_assert(offsetof(KeyFailureEvent, iev_spare) == 14, "iev_spare");
static_assert(offsetof(KeyFailureEvent, iev_keyrsc) == 16, "iev_keyrsc");
static_assert(offsetof(KeyFailureEvent, iev_rsc) == 24, "iev_rsc");

// A channel switch announcement.
struct CsaEvent {
  uint8_t iev_flags[4];  // channel flags
  uint8_t iev_freq[2];   // frequency, MHz
  uint8_t iev_ieee[1];   // IEEE channel number
  uint8_t iev_mode[1];   // switch mode
  uint8_t iev_count[1];  // switch count
};
static_assert(sizeof(CsaEvent) == 9, "channel switch event");
static_assert(offsetof(CsaEvent, iev_freq) == 4, "iev_freq");
static_assert(offsetof(CsaEvent, iev_count) == 8, "iev_count");

// A channel availability check: the channel switch's first fields, then
// the check event type.
struct CacEvent {
  uint8_t iev_flags[4];
  uint8_t iev_freq[2];
  uint8_t iev_ieee[1];
  uint8_t iev_type[1];  // IEEE80211_NOTIFY_CAC_*
};
static_assert(sizeof(CacEvent) == 8, "availability check event");
static_assert(offsetof(CacEvent, iev_type) == offsetof(CsaEvent, iev_mode),
              "the check type where a switch has its mode");

// Country code adopted.
struct CountryEvent {
  uint8_t iev_addr[6];  // MAC address
  uint8_t iev_cc[2];    // country code, two characters
};
static_assert(sizeof(CountryEvent) == 8, "country event");

// Radio on or off: a 4-byte state of which only the first byte is tested.
struct RadioEvent {
  uint8_t iev_on[1];    // nonzero: on
  uint8_t iev_rest[3];  // not read
};
static_assert(sizeof(RadioEvent) == 4, "radio event");

// ---- Socket address records ----
//
// In a message each record takes its length rounded up to a multiple of
// 4 bytes; a record of length 0 takes 4 bytes.

// What every record starts with.
struct SaHeader {
  uint8_t sa_len[1];     // length of the record in bytes
  uint8_t sa_family[1];  // address family
};
static_assert(sizeof(SaHeader) == 2, "socket address header");

enum { FAM_INET = 2, FAM_LINK = 18, FAM_INET6 = 28 };

// IPv4 (FAM_INET).
struct SaInet {
  uint8_t sin_len[1];
  uint8_t sin_family[1];
  uint8_t sin_port[2];  // network order
  uint8_t sin_addr[4];  // network order
  uint8_t sin_zero[8];
};
static_assert(sizeof(SaInet) == 16, "IPv4 socket address");
static_assert(offsetof(SaInet, sin_addr) == 4, "sin_addr");

// IPv6 (FAM_INET6).
struct SaInet6 {
  uint8_t sin6_len[1];
  uint8_t sin6_family[1];
  uint8_t sin6_port[2];      // network order
  uint8_t sin6_flowinfo[4];  // flow label, network order
  uint8_t sin6_addr[16];
  uint8_t sin6_scope_id[4];  // machine order
};
static_assert(sizeof(SaInet6) == 28, "IPv6 socket address");
static_assert(offsetof(SaInet6, sin6_addr) == 8, "sin6_addr");
static_assert(offsetof(SaInet6, sin6_scope_id) == 24, "sin6_scope_id");

// Link level (FAM_LINK): this header, then sdl_nlen bytes of interface
// name, sdl_alen bytes of address and sdl_slen bytes of selector.
struct SaLink {
  uint8_t sdl_len[1];
  uint8_t sdl_family[1];
  uint8_t sdl_index[2];  // interface index
  uint8_t sdl_type[1];   // interface type
  uint8_t sdl_nlen[1];   // name length
  uint8_t sdl_alen[1];   // address length
  uint8_t sdl_slen[1];   // selector length
};
static_assert(sizeof(SaLink) == 8, "link-level socket address header");
static_assert(offsetof(SaLink, sdl_nlen) == 5, "sdl_nlen");

#endif  // WLANDIAG_PORT_ROUTE_LAYOUT_H_
