/*
 * Walks bit-name tables, whose entries are a bit-number byte followed by a name, either to print
 * the set bits as a bracketed list or to find one bit's name.
 */
#include "format.h"

const char ifnetflags[] =
    "\001UP\002BROADCAST\003DEBUG\004LOOPBACK\005PTP\006b6\007RUNNING"
    "\010NOARP\011PPROMISC\012ALLMULTI\013OACTIVE\014SIMPLEX\015LINK0"
    "\016LINK1\017LINK2\020MULTICAST";

const char addrnames[] =
    "\001DST\002GATEWAY\003NETMASK\004GENMASK\005IFP\006IFA\007AUTHOR\010BRD";

unsigned bitname_next(const char **entry, const char **name, int *len) {
  const uint8_t *p = reinterpret_cast<const uint8_t *>(*entry);
  unsigned n = *p;
  if (n == 0)
    return 0;
  const uint8_t *start = ++p;
  // A name ends at the first byte of value 32 or less: the next entry's bit number or the table's
  // closing zero.
  while (*p > ' ')
    p++;
  *name = reinterpret_cast<const char *>(start);
  *len = (int)(p - start);
  *entry = reinterpret_cast<const char *>(p);
  return n;
}

void print_bitnames(FILE *out, int32_t value, const char *table) {
  if (value == 0)
    return;
  uint32_t bits = (uint32_t)value;
  char sep = '<';
  const char *name;
  int len;
  unsigned n;
  while ((n = bitname_next(&table, &name, &len)) != 0) {
    // Numbers past 32 are skipped so the shift stays in range; bit n is 1 << (n - 1), so 0x8001
    // selects numbers 1 and 16.
    if (n <= 32 && (bits & (1u << (n - 1)))) {
      fprintf(out, "%c%.*s", sep, len, name);
      sep = ',';
    }
  }
  // sep is still '<' when no name was printed, so a value with no named bits prints no brackets at
  // all.
  if (sep == ',')
    fputc('>', out);
}

const char *bitname(const char *table, unsigned bit, int *len) {
  const char *name;
  unsigned n;
  while ((n = bitname_next(&table, &name, len)) != 0)
    if (n == bit)
      return name;
  *len = 0;
  return "";
}
