// Text of a link-level socket address record, for hosts whose C library
// has no such function.
#ifndef WLANDIAG_PORT_LINK_NTOA_H_
#define WLANDIAG_PORT_LINK_NTOA_H_

#include <stddef.h>
#include <stdint.h>

// The record (family 18) is laid out as SaLink in route_layout.h: a
// header of lengths, then the name, the address and the selector.
//
// The text is the name (cut at LINK_NAME_MAX characters), each byte that is
// not printable ASCII as a backslash and three octal digits (a NUL in the
// name does not end the text); then, when the record holds address bytes, a
// colon after a non-empty name and the address bytes in lower-case
// hexadecimal without leading zeros, separated by dots:
// "ath0:0.1b.2c.d0.e1.ff". Only the record's own length and at most avail
// bytes are read. The text lives in a static buffer, valid until the next
// call.
static const size_t LINK_NAME_MAX = 16;
const char *link_ntoa(const uint8_t *rec, size_t avail);

#endif  // WLANDIAG_PORT_LINK_NTOA_H_
