/*
 * Formats six MAC bytes as colon-separated hex in one static buffer, reused each call.
 */
#include "format.h"

namespace {

char mac_text[32];

}  // namespace

const char *format_mac(const uint8_t *mac) {
  snprintf(mac_text, sizeof mac_text, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0],
           mac[1], mac[2], mac[3], mac[4], mac[5]);
  return mac_text;
}
