// Routing messages and socket address records for the tests, laid out as
// the kernel lays them out, in the machine's byte order.
#ifndef WLANDIAG_IFMON_TEST_MESSAGES_H_
#define WLANDIAG_IFMON_TEST_MESSAGES_H_

#include <stdint.h>

#include <string>
#include <vector>

#include "../port/host_order.h"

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

// Common header: length, version, type.
inline Bytes header(uint8_t type, size_t size, uint8_t version = 5) {
  Bytes b(size, 0);
  put(b, 0, size, 2);
  b[2] = version;
  b[3] = type;
  return b;
}

// Interface information (type 14): 168 fixed bytes, then the records.
inline Bytes ifinfo(int index, uint32_t flags, uint8_t link,
                    uint32_t addrs = 0, const Bytes &records = Bytes()) {
  Bytes b = header(14, 168);
  put(b, 4, addrs, 4);
  put(b, 8, flags, 4);
  put(b, 12, index, 2);
  b[20] = link;
  b = cat(b, records);
  put(b, 0, b.size(), 2);
  return b;
}

// Announcement (17) or 802.11 event (18): 24-byte header, then the payload.
inline Bytes announce(uint8_t type, int index, int what,
                      const Bytes &payload = Bytes()) {
  Bytes b = header(type, 24);
  put(b, 4, index, 2);
  const char name[] = "ath0";
  for (size_t i = 0; i < 4; i++)
    b[6 + i] = (uint8_t)name[i];
  put(b, 22, what, 2);
  b = cat(b, payload);
  put(b, 0, b.size(), 2);
  return b;
}

inline Bytes event(int index, int code, const Bytes &payload = Bytes()) {
  return announce(18, index, code, payload);
}

// Channel payload: flags, frequency, channel, mode or check type, count.
inline Bytes channel(uint32_t flags, int freq, int chan, int mode,
                     int count = 0) {
  Bytes b;
  put(b, 0, flags, 4);
  put(b, 4, freq, 2);
  b.push_back((uint8_t)chan);
  b.push_back((uint8_t)mode);
  b.push_back((uint8_t)count);
  return b;
}

// Key failure payload: source, destination, cipher, key index, spare, then
// the two counters when given.
inline Bytes key_failure(const Bytes &src, const Bytes &dst, int cipher,
                         int keyix, bool counters = false, uint64_t keyrsc = 0,
                         uint64_t rsc = 0) {
  Bytes b = cat(src, dst);
  b.push_back((uint8_t)cipher);
  b.push_back((uint8_t)keyix);
  b.resize(16, 0);
  if (counters) {
    put(b, 16, keyrsc, 8);
    put(b, 24, rsc, 8);
  }
  return b;
}

// Socket address records (unpadded; pad() rounds one up to 4 bytes).
inline Bytes sa_inet(uint8_t a, uint8_t b, uint8_t c, uint8_t d,
                     int len = 16) {
  Bytes r(len > 8 ? len : 8, 0);
  r[0] = (uint8_t)len;
  r[1] = 2;
  r[4] = a;
  r[5] = b;
  r[6] = c;
  r[7] = d;
  r.resize(len > 2 ? len : 2);
  return r;
}

inline Bytes sa_inet6(const Bytes &addr16, uint32_t scope = 0, int len = 28) {
  Bytes r(len > 28 ? len : 28, 0);
  r[0] = (uint8_t)len;
  r[1] = 28;
  for (size_t i = 0; i < 16; i++)
    r[8 + i] = addr16[i];
  put_host_uint(&r[24], scope, 4);
  r.resize(len);
  return r;
}

inline Bytes sa_link(const std::string &name, const Bytes &addr, int index = 3) {
  Bytes r = {0, 18, 0, 0, 6, (uint8_t)name.size(), (uint8_t)addr.size(), 0};
  put_host_uint(&r[2], index, 2);
  r.insert(r.end(), name.begin(), name.end());
  r = cat(r, addr);
  r[0] = (uint8_t)r.size();
  return r;
}

inline Bytes pad(Bytes r) {
  size_t room = r.empty() || r[0] == 0 ? 4 : ((r[0] - 1) | 3) + 1;
  r.resize(room, 0);
  return r;
}

inline const Bytes kMac = {0x00, 0x1b, 0x2c, 0xd0, 0xe1, 0xff};
inline const Bytes kMac2 = {0x02, 0x00, 0x5e, 0x10, 0x0a, 0x01};

}  // namespace msg

#endif  // WLANDIAG_IFMON_TEST_MESSAGES_H_
