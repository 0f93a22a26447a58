// Reverse name lookups of the address texts. Every question to the
// resolver goes through here; a run that must never send one (ifmon -n, a
// fuzz target) sets lookup_numeric_only, and then only numeric texts are
// made and the host name is not asked for (the local domain stays empty).
#ifndef WLANDIAG_IFMON_LOOKUP_H_
#define WLANDIAG_IFMON_LOOKUP_H_

#include <stddef.h>
#include <stdint.h>

extern bool lookup_numeric_only;

// The host name of an IPv4 address (4 bytes, network order), or null when
// there is none or lookups are off.
const char *lookup_inet_name(const uint8_t addr[4]);

// The text of a 28-byte IPv6 record into text (len bytes): its name, or its
// numeric form when it has none or the lookup fails. Returns 0, or nonzero
// when not even the numeric form could be made.
int lookup_inet6_text(const uint8_t *rec, char *text, size_t len);

#endif  // WLANDIAG_IFMON_LOOKUP_H_
