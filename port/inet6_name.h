// Name lookup of an IPv6 socket address record laid out as in the routing
// messages, through the host's getnameinfo.
#ifndef WLANDIAG_PORT_INET6_NAME_H_
#define WLANDIAG_PORT_INET6_NAME_H_

#include <netinet/in.h>
#include <stddef.h>
#include <stdint.h>

// The 28-byte record, laid out as SaInet6 in route_layout.h: port and
// flow label in network order, the address, the scope identifier in the
// machine's order.
static const size_t INET6_RECORD = 28;

// The same address in the host's own sockaddr_in6 (whose family number and
// layout may differ).
void inet6_to_host(const uint8_t rec[INET6_RECORD], struct sockaddr_in6 *sin6);

// getnameinfo on the record: the host text into host (hostlen bytes), no
// service. Returns getnameinfo's result (0 on success).
int inet6_getnameinfo(const uint8_t rec[INET6_RECORD], char *host,
                      size_t hostlen, int flags);

// The numeric text of the record into host (hostlen bytes), its scope as a
// number after a '%' ("fe80::1%4"), never the name of the interface that has
// it: that is a lookup too. Returns 0, or getnameinfo's error (EAI_OVERFLOW
// when the text does not fit).
int inet6_numeric_text(const uint8_t rec[INET6_RECORD], char *host, size_t hostlen);

#endif  // WLANDIAG_PORT_INET6_NAME_H_
