#include "lookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include "inet6_name.h"

bool lookup_numeric_only = false;

const char *lookup_inet_name(const uint8_t addr[4]) {
  if (lookup_numeric_only)
    return nullptr;
  struct hostent *h = gethostbyaddr(addr, 4, AF_INET);
  return h != nullptr ? h->h_name : nullptr;
}

// Some C libraries report a reverse lookup that could not be made (a name
// server down or silent) as a failure of the whole conversion instead of
// falling back to the numeric form: that fallback is made here.
// With lookups off the scope is no interface name either.
int lookup_inet6_text(const uint8_t *rec, char *text, size_t len) {
  if (lookup_numeric_only)
    return inet6_numeric_text(rec, text, len);
  if (inet6_getnameinfo(rec, text, len, 0) == 0)
    return 0;
  return inet6_getnameinfo(rec, text, len, NI_NUMERICHOST);
}
