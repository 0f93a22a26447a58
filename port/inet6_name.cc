/*
 * Converts a 28-byte IPv6 record in routing-message layout into the host's sockaddr_in6 and
 * renders it through getnameinfo. inet6_getnameinfo converts first and then asks getnameinfo.
 * inet6_numeric_text sends a copy with its scope zeroed and appends the scope number itself.
 */
#include "inet6_name.h"

#include <netdb.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>

#include "route_layout.h"
#include "host_order.h"

// Ties the record size in the header to the layout that the offsets below come from.
static_assert(sizeof(SaInet6) == INET6_RECORD, "IPv6 record size");

void inet6_to_host(const uint8_t rec[INET6_RECORD], struct sockaddr_in6 *sin6) {
  // Zeroing leaves every host field that the record does not carry at 0.
  memset(sin6, 0, sizeof *sin6);
#ifdef SIN6_LEN
  sin6->sin6_len = sizeof *sin6;
#endif
  sin6->sin6_family = AF_INET6;
  // Port and flow label stay in network order: copied as they stand.
  memcpy(&sin6->sin6_port, rec + offsetof(SaInet6, sin6_port),
         sizeof(SaInet6::sin6_port));
  memcpy(&sin6->sin6_flowinfo, rec + offsetof(SaInet6, sin6_flowinfo),
         sizeof(SaInet6::sin6_flowinfo));
  memcpy(sin6->sin6_addr.s6_addr, rec + offsetof(SaInet6, sin6_addr),
         sizeof(SaInet6::sin6_addr));
  // The scope is in machine order, so it is read as a number and not copied as bytes.
  sin6->sin6_scope_id =
      host_u32_at(rec, INET6_RECORD, offsetof(SaInet6, sin6_scope_id));
}

int inet6_getnameinfo(const uint8_t rec[INET6_RECORD], char *host,
                      size_t hostlen, int flags) {
  struct sockaddr_in6 sin6;
  inet6_to_host(rec, &sin6);
  return getnameinfo(reinterpret_cast<const struct sockaddr *>(&sin6),
                     sizeof sin6, host, (socklen_t)hostlen, nullptr, 0, flags);
}

int inet6_numeric_text(const uint8_t rec[INET6_RECORD], char *host, size_t hostlen) {
  uint8_t bare[INET6_RECORD];
  memcpy(bare, rec, sizeof bare);
  // With the scope cleared, getnameinfo cannot print an interface name for it and gives the bare
  // address.
  size_t scope_at = offsetof(SaInet6, sin6_scope_id);
  uint32_t scope = host_u32_at(rec, INET6_RECORD, scope_at);
  put_host_uint(bare + scope_at, 0, (int)sizeof(SaInet6::sin6_scope_id));
  int rc = inet6_getnameinfo(bare, host, hostlen, NI_NUMERICHOST);
  if (rc != 0 || scope == 0)
    return rc;
  size_t len = strlen(host);
  // With "fe80::1" and 10 bytes of room, 3 are left: "%1" writes n=2 and fits, while "%12" gives
  // n=3, which is not below 3, so the result is EAI_OVERFLOW.
  int n = snprintf(host + len, hostlen - len, "%%%lu", (unsigned long)scope);
  return n >= 0 && (size_t)n < hostlen - len ? 0 : EAI_OVERFLOW;
}
