// The one place that talks to the driver: issues a diagnostic request.
#ifndef WLANDIAG_PORT_DIAG_DRIVER_H_
#define WLANDIAG_PORT_DIAG_DRIVER_H_

#include "diag_request.h"

// Issues request code (DIAG_REQ_DEVICE, DIAG_REQ_RADAR) with the record req
// on the datagram socket s. Returns 0 or more when the driver has filled the
// output buffer or applied the input, -1 with errno set on failure.
//
// On FreeBSD this is the ioctl on s. Elsewhere there is no such driver and a
// simulated adapter answers: $WLANDIAG_SIMDIR/NAME/ is the adapter whose
// interface name is NAME (see simdriver.cc).
int diag_ioctl(int s, unsigned long code, DiagRequest *req);

// After a failed request has been reported: on a host without the driver
// where WLANDIAG_SIMDIR is unset or empty, prints one more line on standard
// error saying so; elsewhere nothing.
void diag_no_driver_note(void);

#endif  // WLANDIAG_PORT_DIAG_DRIVER_H_
