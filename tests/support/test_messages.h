// Routing messages and socket address records for the tests, laid out as
// the kernel lays them out, in the machine's byte order.
#ifndef WLANDIAG_TESTS_SUPPORT_TEST_MESSAGES_H_
#define WLANDIAG_TESTS_SUPPORT_TEST_MESSAGES_H_

#include <stdint.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host_order.h"
#include "route_layout.h"

namespace msg {

using Bytes = std::vector<uint8_t>;

inline void put(Bytes &b, size_t off, uint64_t v, int width) {
  if (b.size() < off + width)
    b.resize(off + width);
  put_host_uint(&b[off], v, width);
}

inline Bytes cat(Bytes a, const Bytes &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A field of a layout in route_layout.h: its offset and its width.
#define MSG_AT(rec, f) offsetof(rec, f), (int)sizeof(rec::f)

inline void set(Bytes &b, size_t off, int width, uint64_t v) {
  put(b, off, v, width);
}

// Common header: length, version, type.
inline Bytes header(uint8_t type, size_t size, uint8_t version = 5) {
  Bytes b(size, 0);
  set(b, MSG_AT(RtMsgHeader, rtm_msglen), size);
  set(b, MSG_AT(RtMsgHeader, rtm_version), version);
  set(b, MSG_AT(RtMsgHeader, rtm_type), type);
  return b;
}

inline void set_length(Bytes &b) {
  set(b, MSG_AT(RtMsgHeader, rtm_msglen), b.size());
}

// Interface information (type 14): the fixed part, then the records.
inline Bytes ifinfo(int index, uint32_t flags, uint8_t link,
                    uint32_t addrs = 0, const Bytes &records = Bytes()) {
  Bytes b = header(RTM_IFINFO, sizeof(IfInfoMsg));
  set(b, MSG_AT(IfInfoMsg, ifm_addrs), addrs);
  set(b, MSG_AT(IfInfoMsg, ifm_flags), flags);
  set(b, MSG_AT(IfInfoMsg, ifm_index), (uint64_t)index);
  set(b, IFM_LINK_STATE, 1, link);
  b = cat(b, records);
  set_length(b);
  return b;
}

// Announcement (17) or 802.11 event (18): the shared header, then the
// payload.
inline Bytes announce(uint8_t type, int index, int what,
                      const Bytes &payload = Bytes()) {
  Bytes b = header(type, sizeof(IfAnnounceMsg));
  set(b, MSG_AT(IfAnnounceMsg, ifan_index), (uint64_t)index);
  const char name[] = "ath0";
  for (size_t i = 0; i < 4; i++)
    b[offsetof(IfAnnounceMsg, ifan_name) + i] = (uint8_t)name[i];
  set(b, MSG_AT(IfAnnounceMsg, ifan_what), (uint64_t)what);
  b = cat(b, payload);
  set_length(b);
  return b;
}

inline Bytes event(int index, int code, const Bytes &payload = Bytes()) {
  return announce(RTM_IEEE80211, index, code, payload);
}

// Channel payload: flags, frequency, channel, mode or check type, count.
inline Bytes channel(uint32_t flags, int freq, int chan, int mode,
                     int count = 0) {
  Bytes b(sizeof(CsaEvent), 0);
  set(b, MSG_AT(CsaEvent, iev_flags), flags);
  set(b, MSG_AT(CsaEvent, iev_freq), (uint64_t)freq);
  set(b, MSG_AT(CsaEvent, iev_ieee), (uint64_t)chan);
  set(b, MSG_AT(CsaEvent, iev_mode), (uint64_t)mode);
  set(b, MSG_AT(CsaEvent, iev_count), (uint64_t)count);
  return b;
}

// Key failure payload: source, destination, cipher, key index, spare, then
// the two counters when given.
inline Bytes key_failure(const Bytes &src, const Bytes &dst, int cipher,
                         int keyix, bool counters = false, uint64_t keyrsc = 0,
                         uint64_t rsc = 0) {
  Bytes b = cat(src, dst);
  b.resize(offsetof(KeyFailureEvent, iev_keyrsc), 0);
  set(b, MSG_AT(KeyFailureEvent, iev_cipher), (uint64_t)cipher);
  set(b, MSG_AT(KeyFailureEvent, iev_keyix), (uint64_t)keyix);
  if (counters) {
    set(b, MSG_AT(KeyFailureEvent, iev_keyrsc), keyrsc);
    set(b, MSG_AT(KeyFailureEvent, iev_rsc), rsc);
  }
  return b;
}

// Socket address records (unpadded; pad() rounds one up to 4 bytes).
inline Bytes sa_inet(uint8_t a, uint8_t b, uint8_t c, uint8_t d,
                     int len = (int)sizeof(SaInet)) {
  Bytes r(sizeof(SaInet), 0);
  set(r, MSG_AT(SaInet, sin_len), (uint64_t)len);
  set(r, MSG_AT(SaInet, sin_family), FAM_INET);
  const uint8_t addr[] = {a, b, c, d};
  for (size_t i = 0; i < sizeof addr; i++)
    r[offsetof(SaInet, sin_addr) + i] = addr[i];
  r.resize(len > (int)sizeof(SaHeader) ? len : sizeof(SaHeader));
  return r;
}

inline Bytes sa_inet6(const Bytes &addr16, uint32_t scope = 0,
                      int len = (int)sizeof(SaInet6)) {
  Bytes r(len > (int)sizeof(SaInet6) ? len : sizeof(SaInet6), 0);
  set(r, MSG_AT(SaInet6, sin6_len), (uint64_t)len);
  set(r, MSG_AT(SaInet6, sin6_family), FAM_INET6);
  for (size_t i = 0; i < sizeof(SaInet6::sin6_addr); i++)
    r[offsetof(SaInet6, sin6_addr) + i] = addr16[i];
  set(r, MSG_AT(SaInet6, sin6_scope_id), scope);
  r.resize(len);
  return r;
}

// A link-level record: the header, the name, the address and selector bytes
// (0x77); the length byte is the record's size unless length is given. Built
// at its full size first and filled in place: no insert into a vector that
// has to grow, whose inlined copy GCC 12 at -O2 warns of as out of bounds.
inline Bytes sa_link(const std::string &name, const Bytes &addr, int index = 3,
                     size_t selector = 0, int length = -1) {
  const size_t name_at = sizeof(SaLink);
  const size_t addr_at = name_at + name.size();
  const size_t selector_at = addr_at + addr.size();
  Bytes r(selector_at + selector, 0x77);
  std::fill(r.begin(), r.begin() + name_at, 0);
  std::copy(name.begin(), name.end(), r.begin() + name_at);
  std::copy(addr.begin(), addr.end(), r.begin() + addr_at);
  set(r, MSG_AT(SaLink, sdl_len), length >= 0 ? (uint64_t)length : r.size());
  set(r, MSG_AT(SaLink, sdl_family), FAM_LINK);
  set(r, MSG_AT(SaLink, sdl_index), (uint64_t)index);
  set(r, MSG_AT(SaLink, sdl_type), 6);
  set(r, MSG_AT(SaLink, sdl_nlen), name.size());
  set(r, MSG_AT(SaLink, sdl_alen), addr.size());
  set(r, MSG_AT(SaLink, sdl_slen), selector);
  return r;
}

inline Bytes pad(Bytes r) {
  uint8_t len = r.empty() ? 0 : r[offsetof(SaHeader, sa_len)];
  size_t room = len == 0 ? 4 : ((len - 1) | 3) + 1;
  r.resize(room, 0);
  return r;
}

inline const Bytes kMac = {0x00, 0x1b, 0x2c, 0xd0, 0xe1, 0xff};
inline const Bytes kMac2 = {0x02, 0x00, 0x5e, 0x10, 0x0a, 0x01};

}  // namespace msg

#endif  // WLANDIAG_TESTS_SUPPORT_TEST_MESSAGES_H_
