/*
 * The floor for ifmon's rate: reads each routing message from the
 * descriptor in WLANDIAG_ROUTE_FD and writes one fixed line for it.
 */
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

int main(void) {
  static const char line[] = "Thu Jan  1 00:00:00 RTM_IEEE80211: if# 1, scan complete\n";
  static uint8_t msg[2048];
  const char *fd = getenv("WLANDIAG_ROUTE_FD");
  int s = fd ? atoi(fd) : 0;
  while (read(s, msg, sizeof msg) > 0)
    if (write(1, line, sizeof line - 1) != (ssize_t)(sizeof line - 1))
      return 1;
  return 0;
}
