// The driver's diagnostic request record and the request codes.
#ifndef WLANDIAG_DRIVER_DIAG_REQUEST_H_
#define WLANDIAG_DRIVER_DIAG_REQUEST_H_

#include <stddef.h>
#include <stdint.h>

// DiagRequest, host byte order, passed with the diagnostic requests:
//
//   offset  width     field     meaning
//   0       16 bytes  name      interface name, zero-filled behind it; a name
//                               of 16 or more characters is cut to 16 bytes
//                               and not terminated
//   16      u16       id        request number; DIAG_FLAG_IN on a request
//                               that carries input, DIAG_FLAG_GET on the
//                               radar get
//   18      u16       in_size   length of the input data in bytes
//   20      pointer   in_data   input data, or null
//   24      pointer   out_data  buffer for the reply, or null
//   28      u32       out_size  size of that buffer in bytes
//
// 32 bytes with 32-bit pointers; with wider pointers the record grows, and
// the parameter length encoded in the request codes with it. A caller starts
// from an all-zero record.
enum { DIAG_NAME_SIZE = 16 };

struct DiagRequest {
  char name[DIAG_NAME_SIZE];
  uint16_t id;
  uint16_t in_size;
  void *in_data;
  void *out_data;
  uint32_t out_size;
};

// The platform's ioctl encoding of a request that passes its parameter both
// ways: direction bits, parameter length (13 bits), group, number.
constexpr unsigned long DIAG_IOC_INOUT = 0xc0000000ul;
constexpr unsigned long DIAG_IOC_PARM_MASK = 0x1fff;

constexpr unsigned long diag_iowr(char group, unsigned num, size_t len) {
  return DIAG_IOC_INOUT | ((len & DIAG_IOC_PARM_MASK) << 16) |
         ((unsigned long)(unsigned char)group << 8) | num;
}

constexpr unsigned long DIAG_REQ_DEVICE = diag_iowr('i', 138, sizeof(DiagRequest));
constexpr unsigned long DIAG_REQ_RADAR = diag_iowr('i', 140, sizeof(DiagRequest));

// Request numbers (id) and their flags.
enum : uint16_t {
  DIAG_FLAG_IN = 0x4000,   // the request carries input data
  DIAG_FLAG_GET = 0x8000,  // set on the radar get
  DIAG_ID_PROBE = 0,       // DIAG_REQ_DEVICE: 16-byte probe reply
  DIAG_ID_EEPROM = 1,      // DIAG_REQ_DEVICE: the EEPROM contents
  DIAG_ID_RADAR_SET = 2 | DIAG_FLAG_IN,    // DIAG_REQ_RADAR: 60 bytes in
  DIAG_ID_RADAR_GET = 3 | DIAG_FLAG_GET,   // DIAG_REQ_RADAR: 60 bytes out
};

enum { DIAG_PROBE_SIZE = 16, DIAG_EEPROM_SIZE = 32768 };

// The target has 32-bit pointers: there the record and the codes are fixed.
static_assert(sizeof(void *) != 4 || sizeof(DiagRequest) == 32,
              "the request record is 32 bytes with 32-bit pointers");
static_assert(sizeof(void *) != 4 || DIAG_REQ_DEVICE == 0xc020698aul,
              "device request code");
static_assert(sizeof(void *) != 4 || DIAG_REQ_RADAR == 0xc020698cul,
              "radar request code");
static_assert(offsetof(DiagRequest, id) == 16 && offsetof(DiagRequest, in_size) == 18,
              "id and in_size follow the name");
static_assert(sizeof(void *) != 4 ||
                  (offsetof(DiagRequest, in_data) == 20 &&
                   offsetof(DiagRequest, out_data) == 24 &&
                   offsetof(DiagRequest, out_size) == 28),
              "pointer fields of the 32-bit record");

// Copies name into req->name with the 16-byte bound: zero-filled behind a
// shorter name, cut to 16 bytes (unterminated) otherwise.
void diag_set_name(DiagRequest *req, const char *name);

// Whether name fits the record's name field, 16 characters at most. The
// programs refuse a longer name before any request: cut to fit, it could name
// another interface.
bool diag_name_fits(const char *name);

// The message for a name that does not fit, with the name.
#define DIAG_NAME_TOO_LONG "%s: interface name longer than 16 characters"

#endif  // WLANDIAG_DRIVER_DIAG_REQUEST_H_
