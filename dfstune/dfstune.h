// dfstune: the driver's radar pulse-detection parameters.
#ifndef WLANDIAG_DFSTUNE_DFSTUNE_H_
#define WLANDIAG_DFSTUNE_DFSTUNE_H_

#include <stdint.h>

#include "diag_request.h"
#include "radar_params.h"

// The device handle, zero-filled before it is opened. The request comes
// first, so the handle's address is also the interface name.
struct RadarDevice {
  DiagRequest req;
  int fd;  // the socket; -1 once closed
};

// One radar parameter: the name "set" takes, the label "get" prints, its
// word in RadarParams and its radarset number.
struct RadarParam {
  const char *name;
  const char *label;
  int word;
  int number;
};

// All parameters, in the order "get" prints them and "set" looks them up.
extern const RadarParam radar_param_table[RADAR_WORDS];

// The parameter named name exactly (case included), or null.
const RadarParam *radar_param_by_name(const char *name);
// The parameter with this radarset number, or null.
const RadarParam *radar_param_by_number(int number);

// Prints "Radar parameters (raw):" and one line per parameter.
void radar_print(const RadarParams *p);

// Converts text as atoi does: leading white space, an optional sign, the
// digits up to the first non-digit; no digits give 0. Returns false, leaving
// *value alone, when the number lies outside the signed 32-bit range.
bool radar_value(const char *text, int32_t *value);

// Opens the handle: the socket, the interface name and the device probe.
// Returns 1 when open, 0 after printing a warning.
int radar_opendev(RadarDevice *dev, const char *ifname);
void radar_closedev(RadarDevice *dev);
// Reads the radar parameters into *p; exits with status 1 on failure.
void radarget(RadarDevice *dev, RadarParams *p);
// Changes one parameter; exits with status 1 on failure.
void radarset(RadarDevice *dev, int param, int value);

#endif  // WLANDIAG_DFSTUNE_DFSTUNE_H_
