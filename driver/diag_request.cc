/*
 * Fills a request's 16-byte name field and checks names against it; on FreeBSD, checks the
 * hand-built codes against _IOWR.
 */
#include "diag_request.h"

#include <string.h>

#ifdef __FreeBSD__
#include <sys/ioccom.h>
static_assert(DIAG_REQ_DEVICE == _IOWR('i', 138, DiagRequest), "platform encoding");
static_assert(DIAG_REQ_RADAR == _IOWR('i', 140, DiagRequest), "platform encoding");
#endif

void diag_set_name(DiagRequest *req, const char *name) {
  size_t i = 0;
  for (; i < sizeof req->name && name[i] != '\0'; i++)
    req->name[i] = name[i];
  for (; i < sizeof req->name; i++)
    req->name[i] = '\0';
}

bool diag_name_fits(const char *name) {
  // strnlen scans at most 17 bytes.
  return strnlen(name, DIAG_NAME_SIZE + 1) <= DIAG_NAME_SIZE;
}
