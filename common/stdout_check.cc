#include "stdout_check.h"

#include <err.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int stdout_flush_checked(void) {
  errno = 0;
  if (fflush(stdout) == 0 && !ferror(stdout))
    return 0;
  if (errno == 0)
    errno = EIO;
  warn("stdout");
  return -1;
}

static void check_stdout(void) {
  // exit() may not be called again from an exit handler.
  if (stdout_flush_checked() != 0)
    _exit(1);
}

void stdout_check_at_exit(void) {
  atexit(check_stdout);
}
