#include "format.h"

const char ifnetflags[] =
    "\001UP\002BROADCAST\003DEBUG\004LOOPBACK\005PTP\006b6\007RUNNING"
    "\010NOARP\011PPROMISC\012ALLMULTI\013OACTIVE\014SIMPLEX\015LINK0"
    "\016LINK1\017LINK2\020MULTICAST";

const char addrnames[] =
    "\001DST\002GATEWAY\003NETMASK\004GENMASK\005IFP\006IFA\007AUTHOR\010BRD";

void print_bitnames(FILE *out, int32_t value, const char *table) {
  if (value == 0)
    return;
  uint32_t bits = (uint32_t)value;
  const char *sep = "<";
  const uint8_t *p = reinterpret_cast<const uint8_t *>(table);
  unsigned n;
  while ((n = *p++) != 0) {
    const uint8_t *name = p;
    while (*p > ' ')
      p++;
    if (n <= 32 && (bits & (1u << (n - 1)))) {
      fprintf(out, "%s%.*s", sep, (int)(p - name),
              reinterpret_cast<const char *>(name));
      sep = ",";
    }
  }
  if (*sep == ',')
    fprintf(out, ">");
}
