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

int lookup_inet6_text(const uint8_t *rec, char *text, size_t len) {
  return inet6_getnameinfo(rec, text, len,
                           lookup_numeric_only ? NI_NUMERICHOST : 0);
}
