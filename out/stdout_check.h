// Standard output that cannot be written is a failure, not a silent success.
// Every program ends its main the same way, after the model of the BSD
// utilities:
//
//   if (!stdout_flushed())
//     err(STATUS_FAILED, "stdout");  // ifmon: IFMON_STATUS_STDOUT
//   return status;
#ifndef WLANDIAG_OUT_STDOUT_CHECK_H_
#define WLANDIAG_OUT_STDOUT_CHECK_H_

// Flushes standard output. Returns true when everything written to it has
// been written; otherwise false with errno set (EIO when a failed write left
// no error number).
bool stdout_flushed(void);

#endif  // WLANDIAG_OUT_STDOUT_CHECK_H_
