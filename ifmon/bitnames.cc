#include "format.h"

const char ifnetflags[] =
    "\001UP\002BROADCAST\003DEBUG\004LOOPBACK\005PTP\006b6\007RUNNING"
    "\010NOARP\011PPROMISC\012ALLMULTI\013OACTIVE\014SIMPLEX\015LINK0"
    "\016LINK1\017LINK2\020MULTICAST";

const char addrnames[] =
    "\001DST\002GATEWAY\003NETMASK\004GENMASK\005IFP\006IFA\007AUTHOR\010BRD";

namespace {

// The table's entry at *p: its bit number, its name and the name's length;
// *p moves past it. 0 at the end of the table, where *p stays.
unsigned next_name(const uint8_t **p, const char **name, int *len) {
  unsigned n = **p;
  if (n == 0)
    return 0;
  (*p)++;
  const uint8_t *start = *p;
  while (**p > ' ')
    (*p)++;
  *name = reinterpret_cast<const char *>(start);
  *len = (int)(*p - start);
  return n;
}

}  // namespace

void print_bitnames(FILE *out, int32_t value, const char *table, bool json) {
  if (value == 0 && !json)
    return;
  uint32_t bits = (uint32_t)value;
  const char *quote = json ? "\"" : "";
  const char *sep = json ? "[" : "<";
  const uint8_t *p = reinterpret_cast<const uint8_t *>(table);
  const char *name;
  int len;
  unsigned n;
  while ((n = next_name(&p, &name, &len)) != 0) {
    if (n <= 32 && (bits & (1u << (n - 1)))) {
      fprintf(out, "%s%s%.*s%s", sep, quote, len, name, quote);
      sep = ",";
    }
  }
  if (json)
    fputs(*sep == ',' ? "]" : "[]", out);
  else if (*sep == ',')
    fputs(">", out);
}

const char *bitname(const char *table, unsigned bit, int *len) {
  const uint8_t *p = reinterpret_cast<const uint8_t *>(table);
  const char *name;
  unsigned n;
  while ((n = next_name(&p, &name, len)) != 0)
    if (n == bit)
      return name;
  *len = 0;
  return "";
}
