// Standard output that cannot be written is a failure, not a silent success.
#ifndef WLANDIAG_COMMON_STDOUT_CHECK_H_
#define WLANDIAG_COMMON_STDOUT_CHECK_H_

// Flushes stdout and reports a write error ("stdout" and the system's error
// text on stderr). Returns 0 when all output was written, -1 otherwise.
int stdout_flush_checked(void);

// Arranges that, at exit, a failure to write standard output is reported as
// above and turns the exit status into 1.
void stdout_check_at_exit(void);

#endif  // WLANDIAG_COMMON_STDOUT_CHECK_H_
