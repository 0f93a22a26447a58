// The event monitor's message decoder: one routing message in, its
// time-stamped text out, flushed.
#ifndef WLANDIAG_IFMON_MONITOR_H_
#define WLANDIAG_IFMON_MONITOR_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "lookup.h"  // lookup_numeric_only: no resolver questions when set

enum { ROUTE_MSG_MAX = 2048 };  // the message buffer

// Decodes one message of len received bytes and prints it on standard
// output, stamped with the current local time. A decoded message is flushed
// at once. Returns false when standard output cannot be written (errno set):
// the caller reports "stdout" and ends with IFMON_STATUS_STDOUT.
bool ifmon_handle_message(const uint8_t *buf, size_t len);

// The kernel dropped messages (a read failed with errno ENOBUFS): the
// warning on standard error, and in JSON also an error object, written out
// with the next message.
void ifmon_report_dropped(void);

// The same with the stream and the time text given: for the text at least
// ctime's first 19 characters, for JSON (ifmon_json, writer.h) the ISO 8601
// form. Returns 1 when a decoded message was printed (and so needs the
// flush), 0 otherwise: a message of another version is reported on out (in
// JSON as an error object), one too short for its kind on standard error
// (in JSON also as an error object on out), one of another type not at all.
int ifmon_print_message(FILE *out, const uint8_t *buf, size_t len,
                        const char *when);

// 802.11 events: the payload bytes that the text of an event code reads,
// and the text itself (what follows "if# N, ") from the payload, of which
// len bytes were received.
size_t ieee80211_payload_need(unsigned code);
void ieee80211_print_event(FILE *out, unsigned code, const uint8_t *payload,
                           size_t len);

#endif  // WLANDIAG_IFMON_MONITOR_H_
