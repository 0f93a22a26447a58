// The driver's diagnostic requests on FreeBSD: the ioctl itself.
#include <sys/ioctl.h>

#include "diag_driver.h"

int diag_ioctl(int s, unsigned long code, DiagRequest *req) {
  return ioctl(s, code, req);
}

void diag_no_driver_note(void) {}
