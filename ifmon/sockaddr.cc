#include <string.h>
#include <unistd.h>

#include "format.h"
#include "host_order.h"
#include "inet6_name.h"
#include "link_ntoa.h"
#include "lookup.h"
#include "route_layout.h"
#include "writer.h"

// The socket address records (SaHeader, SaInet, SaInet6, SaLink) are
// declared in route_layout.h. A record is at most 255 bytes long.
enum { REC_MAX = 256 };
static_assert(INET6_RECORD == sizeof(SaInet6), "IPv6 record size");

char local_domain[ADDR_TEXT_MAX + 1];
namespace {

int local_domain_unset = 1;
char addr_text[ADDR_TEXT_MAX + 1];

void fill_local_domain(void) {
  local_domain_unset = 0;
  if (gethostname(local_domain, ADDR_TEXT_MAX) != 0) {
    local_domain[0] = '\0';
    return;
  }
  local_domain[ADDR_TEXT_MAX] = '\0';
  char *dot = strchr(local_domain, '.');
  if (dot == nullptr)
    local_domain[0] = '\0';
  else
    memmove(local_domain, dot + 1, strlen(dot + 1) + 1);
}

const char *set_text(const char *s) {
  snprintf(addr_text, sizeof addr_text, "%s", s);
  return addr_text;
}

// The records below are copies of REC_MAX bytes (see format_sockaddr).
unsigned rec_u8(const uint8_t *r, size_t off) {
  return host_u8_at(r, REC_MAX, off);
}

// IPv4: the address in network order; none when the record is too short to
// reach it.
const char *inet_text(const uint8_t *r) {
  const uint8_t *a = r + offsetof(SaInet, sin_addr);
  if (rec_u8(r, offsetof(SaInet, sin_len)) < offsetof(SaInet, sin_addr) ||
      (a[0] | a[1] | a[2] | a[3]) == 0)
    return set_text("default");
  const char *name = lookup_inet_name(a);
  if (name != nullptr)
    host_text(addr_text, name, local_domain);
  else
    snprintf(addr_text, sizeof addr_text, "%u.%u.%u.%u", a[0], a[1], a[2], a[3]);
  return addr_text;
}

// IPv6: worked on in a whole record of its own. The kernel carries the
// scope of a link-local address in address bytes 2 and 3; it is moved into
// the scope identifier.
const char *inet6_text(const uint8_t *r) {
  uint8_t w[sizeof(SaInet6)] = {0};
  size_t len = rec_u8(r, offsetof(SaInet6, sin6_len));
  memcpy(w, r, len < sizeof w ? len : sizeof w);
  w[offsetof(SaInet6, sin6_len)] = sizeof w;
  w[offsetof(SaInet6, sin6_family)] = FAM_INET6;
  uint8_t *a = w + offsetof(SaInet6, sin6_addr);
  uint8_t *scope = w + offsetof(SaInet6, sin6_scope_id);
  int link_local = (a[0] == 0xfe && (a[1] & 0xc0) == 0x80) ||
                   (a[0] == 0xff && (a[1] & 0x0f) == 0x02);
  if (len == sizeof w && link_local &&
      host_u32_at(w, sizeof w, offsetof(SaInet6, sin6_scope_id)) == 0) {
    put_host_uint(scope, (uint32_t)(a[2] << 8 | a[3]),
                  (int)sizeof(SaInet6::sin6_scope_id));
    a[2] = a[3] = 0;
  }
  if (lookup_inet6_text(w, addr_text, sizeof addr_text) != 0)
    return set_text("invalid");
  return addr_text;
}

// Any other family: "(family)" and the record's 16-bit words after its
// header, in the machine's byte order, cut at the end of the text buffer.
const char *other_text(const uint8_t *r) {
  size_t pos = (size_t)snprintf(addr_text, sizeof addr_text, "(%d)",
                                rec_u8(r, offsetof(SaHeader, sa_family)));
  size_t end =
      ((size_t)rec_u8(r, offsetof(SaHeader, sa_len)) + 1) & ~(size_t)1;
  for (size_t i = sizeof(SaHeader); i < end && pos < ADDR_TEXT_MAX; i += 2) {
    int n = snprintf(addr_text + pos, sizeof addr_text - pos, " %x",
                     host_u16_at(r, REC_MAX, i));
    if (n < 0) {
      addr_text[pos] = '\0';
      continue;
    }
    pos += (size_t)n;
  }
  return addr_text;
}

// Room a record takes in a message.
size_t record_room(uint8_t len) {
  return len == 0 ? 4 : (size_t)(((len - 1) | 3) + 1);
}

}  // namespace

void host_text(char *out, const char *name, const char *domain) {
  const char *dot = strchr(name, '.');
  int len = dot != nullptr && strcmp(dot + 1, domain) == 0
                ? (int)(dot - name)
                : ADDR_TEXT_MAX;
  snprintf(out, ADDR_TEXT_MAX + 1, "%.*s", len, name);
}

const char *format_sockaddr(const uint8_t *rec, size_t avail) {
  // Numeric texts need no domain: the host name is not even asked for.
  if (local_domain_unset && !lookup_numeric_only)
    fill_local_domain();
  uint8_t len = host_u8_at(rec, avail, offsetof(SaHeader, sa_len));
  if (len == 0)  // also when not even the length byte came
    return set_text("default");
  if (avail >= sizeof(SaHeader) &&
      host_u8_at(rec, avail, offsetof(SaHeader, sa_family)) == FAM_LINK)
    return link_ntoa(rec, avail);

  // A copy of the room the record takes in the message (its padding read as
  // received), zero beyond it and beyond the bytes received (a family byte
  // that did not come reads as 0): whatever the family reads stays inside it
  // and never reaches into the next record.
  uint8_t r[REC_MAX] = {0};
  size_t n = record_room(len);
  if (n > avail)
    n = avail;
  memcpy(r, rec, n);

  static const struct {
    uint8_t family;
    const char *(*text)(const uint8_t *);
  } families[] = {{FAM_INET, inet_text}, {FAM_INET6, inet6_text}};
  unsigned family = rec_u8(r, offsetof(SaHeader, sa_family));
  for (const auto &f : families)
    if (family == f.family)
      return f.text(r);
  return other_text(r);
}

void print_sockaddrs(FILE *out, int32_t mask, const uint8_t *first,
                     size_t avail) {
  if (mask == 0)
    return;
  out_text(out, "\nsockaddrs: ");
  if (!ifmon_json)
    print_bitnames(out, mask, addrnames);
  out_text(out, "\n");
  out_list_open(out, "sockaddrs");
  size_t off = 0;
  for (int i = 0; i < 32; i++) {
    if (!((uint32_t)mask & (1u << i)))
      continue;
    if (off >= avail)
      break;
    // The length byte and the family byte must have come, and the record.
    uint8_t len = host_u8_at(first, avail, off + offsetof(SaHeader, sa_len));
    size_t need = len == 0 ? sizeof(SaHeader::sa_len)
                  : len < sizeof(SaHeader) ? sizeof(SaHeader)
                                           : len;
    if (avail - off < need)
      break;
    int role_len;
    const char *role = bitname(addrnames, (unsigned)i + 1, &role_len);
    char unnamed[4];  // a slot past the named ones: its bit, as "b9"
    if (role_len == 0) {
      role_len = snprintf(unnamed, sizeof unnamed, "b%d", i + 1);
      role = unnamed;
    }
    out_addr(out, role, role_len, format_sockaddr(first + off, avail - off));
    off += record_room(len);
  }
  out_list_close(out);
}
