// Fields of records that the kernel lays out in the machine's own byte order
// (routing messages, socket address records), assembled byte by byte.
#ifndef WLANDIAG_DRIVER_HOST_ORDER_H_
#define WLANDIAG_DRIVER_HOST_ORDER_H_

#include <stddef.h>
#include <stdint.h>

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
#define WL_HOST_BIG_ENDIAN 1
#else
#define WL_HOST_BIG_ENDIAN 0
#endif

static inline uint64_t host_uint(const uint8_t *p, int width) {
  uint64_t v = 0;
  for (int i = 0; i < width; i++) {
    int b = WL_HOST_BIG_ENDIAN ? i : width - 1 - i;
    v = (v << 8) | p[b];
  }
  return v;
}

static inline uint16_t host_u16(const uint8_t *p) {
  return (uint16_t)host_uint(p, 2);
}
static inline uint32_t host_u32(const uint8_t *p) {
  return (uint32_t)host_uint(p, 4);
}
static inline uint64_t host_u64(const uint8_t *p) { return host_uint(p, 8); }

// Bounded reads: the field of width bytes at off within the len bytes at
// buf, or 0 when it does not lie wholly inside them (no overflow for any
// off).
static inline uint64_t host_uint_at(const uint8_t *buf, size_t len, size_t off,
                                    int width) {
  if (off > len || (size_t)width > len - off)
    return 0;
  return host_uint(buf + off, width);
}

static inline uint8_t host_u8_at(const uint8_t *buf, size_t len, size_t off) {
  return (uint8_t)host_uint_at(buf, len, off, 1);
}
static inline uint16_t host_u16_at(const uint8_t *buf, size_t len, size_t off) {
  return (uint16_t)host_uint_at(buf, len, off, 2);
}
static inline uint32_t host_u32_at(const uint8_t *buf, size_t len, size_t off) {
  return (uint32_t)host_uint_at(buf, len, off, 4);
}
static inline uint64_t host_u64_at(const uint8_t *buf, size_t len, size_t off) {
  return host_uint_at(buf, len, off, 8);
}

static inline void put_host_uint(uint8_t *p, uint64_t v, int width) {
  for (int i = 0; i < width; i++) {
    int b = WL_HOST_BIG_ENDIAN ? width - 1 - i : i;
    p[b] = (uint8_t)(v >> (8 * i));
  }
}

// Bounded write: stores v as the field of width bytes at off within the len
// bytes at buf; nothing when the field does not lie wholly inside them.
static inline void put_host_uint_at(uint8_t *buf, size_t len, size_t off,
                                    uint64_t v, int width) {
  if (off > len || (size_t)width > len - off)
    return;
  put_host_uint(buf + off, v, width);
}

#endif  // WLANDIAG_DRIVER_HOST_ORDER_H_
