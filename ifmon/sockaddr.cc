#include <string.h>
#include <unistd.h>

#include "format.h"
#include "host_order.h"
#include "inet6_name.h"
#include "link_ntoa.h"
#include "lookup.h"

// Socket address record, as the kernel lays it out:
//   offset 0  1  length of the record in bytes
//          1  1  address family: 2 IPv4, 18 link level, 28 IPv6
//          2     the rest, by family
// In a message each record takes its length rounded up to a multiple of 4,
// and a record of length 0 takes 4 bytes.
enum { FAM_INET = 2, FAM_LINK = 18, FAM_INET6 = 28 };
enum { REC_MAX = 256 };

char local_domain[ADDR_TEXT_MAX + 1];
static int local_domain_unset = 1;
static char addr_text[ADDR_TEXT_MAX + 1];

static void fill_local_domain(void) {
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

void host_text(char *out, const char *name, const char *domain) {
  const char *dot = strchr(name, '.');
  int len = dot != nullptr && strcmp(dot + 1, domain) == 0
                ? (int)(dot - name)
                : ADDR_TEXT_MAX;
  snprintf(out, ADDR_TEXT_MAX + 1, "%.*s", len, name);
}

static const char *set_text(const char *s) {
  snprintf(addr_text, sizeof addr_text, "%s", s);
  return addr_text;
}

// IPv4 record: the address is the 4 bytes at offset 4, network order.
static const char *inet_text(const uint8_t *r) {
  const uint8_t *a = r + 4;
  if (r[0] < 4 || (a[0] | a[1] | a[2] | a[3]) == 0)
    return set_text("default");
  const char *name = lookup_inet_name(a);
  if (name != nullptr)
    host_text(addr_text, name, local_domain);
  else
    snprintf(addr_text, sizeof addr_text, "%u.%u.%u.%u", a[0], a[1], a[2], a[3]);
  return addr_text;
}

// IPv6 record (28 bytes): port at 2, flow label at 4, address at 8, scope
// identifier at 24. The kernel carries the scope of a link-local address in
// address bytes 2 and 3; it is moved into the scope identifier.
static const char *inet6_text(const uint8_t *r) {
  uint8_t w[INET6_RECORD] = {0};
  memcpy(w, r, r[0] < INET6_RECORD ? r[0] : INET6_RECORD);
  w[0] = INET6_RECORD;
  w[1] = FAM_INET6;
  uint8_t *a = w + 8;
  int link_local = (a[0] == 0xfe && (a[1] & 0xc0) == 0x80) ||
                   (a[0] == 0xff && (a[1] & 0x0f) == 0x02);
  if (r[0] == INET6_RECORD && link_local && host_u32(w + 24) == 0) {
    put_host_uint(w + 24, (uint32_t)(a[2] << 8 | a[3]), 4);
    a[2] = a[3] = 0;
  }
  if (lookup_inet6_text(w, addr_text, sizeof addr_text) != 0)
    return set_text("invalid");
  return addr_text;
}

// Any other family: "(family)" and the record's 16-bit words from offset 2,
// in the machine's byte order, cut at the end of the text buffer.
static const char *other_text(const uint8_t *r) {
  size_t pos = (size_t)snprintf(addr_text, sizeof addr_text, "(%d)", r[1]);
  size_t end = ((size_t)r[0] + 1) & ~(size_t)1;
  for (size_t i = 2; i < end && pos < ADDR_TEXT_MAX; i += 2) {
    int n = snprintf(addr_text + pos, sizeof addr_text - pos, " %x",
                     host_u16(r + i));
    if (n < 0) {
      addr_text[pos] = '\0';
      continue;
    }
    pos += (size_t)n;
  }
  return addr_text;
}

// Room a record takes in a message.
static size_t record_room(uint8_t len) {
  return len == 0 ? 4 : (size_t)(((len - 1) | 3) + 1);
}

const char *format_sockaddr(const uint8_t *rec, size_t avail) {
  // Numeric texts need no domain: the host name is not even asked for.
  if (local_domain_unset && !lookup_numeric_only)
    fill_local_domain();
  if (avail == 0 || rec[0] == 0)
    return set_text("default");
  if (avail >= 2 && rec[1] == FAM_LINK)
    return link_ntoa(rec, avail);

  // A copy of the room the record takes in the message (its padding read as
  // received), zero beyond it and beyond the bytes received (a family byte
  // that did not come reads as 0): whatever the family reads stays inside it
  // and never reaches into the next record.
  uint8_t r[REC_MAX] = {0};
  size_t n = record_room(rec[0]);
  if (n > avail)
    n = avail;
  memcpy(r, rec, n);

  static const struct {
    uint8_t family;
    const char *(*text)(const uint8_t *);
  } families[] = {{FAM_INET, inet_text}, {FAM_INET6, inet6_text}};
  for (const auto &f : families)
    if (r[1] == f.family)
      return f.text(r);
  return other_text(r);
}

void print_sockaddrs(FILE *out, int32_t mask, const uint8_t *first,
                     size_t avail) {
  if (mask == 0) {
    fprintf(out, "\n");
    return;
  }
  fprintf(out, "\nsockaddrs: ");
  print_bitnames(out, mask, addrnames);
  fprintf(out, "\n");
  size_t off = 0;
  for (int i = 0; i < 32; i++) {
    if (!((uint32_t)mask & (1u << i)))
      continue;
    if (off >= avail)
      break;
    // The length byte and the family byte must have come, and the record.
    uint8_t len = first[off];
    size_t need = len == 0 ? 1 : len < 2 ? 2 : len;
    if (avail - off < need)
      break;
    fprintf(out, " %s", format_sockaddr(first + off, avail - off));
    off += record_room(len);
  }
  fprintf(out, "\n");
}
