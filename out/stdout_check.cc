/*
 * Flushes stdout, failing with errno set (EIO when the failure left none).
 */
#include "stdout_check.h"

#include <errno.h>
#include <stdio.h>

bool stdout_flushed(void) {
  errno = 0;
  if (fflush(stdout) == 0 && !ferror(stdout))
    return true;
  if (errno == 0)
    errno = EIO;
  return false;
}
