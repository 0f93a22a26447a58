// Text of a link-level socket address record, for hosts whose C library
// has no such function.
#ifndef WLANDIAG_PORT_LINK_NTOA_H_
#define WLANDIAG_PORT_LINK_NTOA_H_

#include <stddef.h>
#include <stdint.h>

// The record (family 18):
//   offset 0  1  length of the record in bytes
//          1  1  address family
//          2  2  interface index
//          4  1  interface type
//          5  1  name length
//          6  1  address length
//          7  1  selector length
//          8     the name, then the address, then the selector
//
// The text is the name (cut at LINK_NAME_MAX characters); then, when the
// record holds address bytes, a colon after a non-empty name and the address
// bytes in lower-case hexadecimal without leading zeros, separated by dots:
// "ath0:0.1b.2c.d0.e1.ff". Only the record's own length and at most avail
// bytes are read. The text lives in a static buffer, valid until the next
// call.
static const size_t LINK_NAME_MAX = 16;
const char *link_ntoa(const uint8_t *rec, size_t avail);

#endif  // WLANDIAG_PORT_LINK_NTOA_H_
