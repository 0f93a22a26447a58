// dfstune: the driver's radar pulse-detection parameters.
#ifndef WLANDIAG_DFSTUNE_DFSTUNE_H_
#define WLANDIAG_DFSTUNE_DFSTUNE_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "diag_request.h"
#include "name_text.h"
#include "radar_params.h"

// The device handle, zero-filled before it is opened: the request every
// get and set fills in (it holds the interface name) and the socket it goes
// through.
struct RadarDevice {
  DiagRequest req;
  int fd;  // the socket; -1 once closed
};

// The interface name as the request holds it, for messages: at most 16
// characters, shown as names are (name_text.h).
#define IFNAME(dev) name_text((dev)->req.name, sizeof (dev)->req.name).s

// One radar parameter: the name "set" takes, the label "get" prints (which
// "set" takes too) and its byte offset in RadarParams.
struct RadarParam {
  const char *name;
  const char *label;
  size_t offset;
};

// All parameters, in the order "get" prints them and "set" looks them up.
extern const RadarParam radar_param_table[RADAR_WORDS];

// The parameter whose name or label is name exactly (case included), or null.
const RadarParam *radar_param_by_name(const char *name);

// The line of "get"'s output (and of a saved listing) that holds the
// parameter p, an entry of radar_param_table, counted from 1: the heading is
// line 1, the first parameter line 2.
unsigned radar_param_line(const RadarParam *p);

// "Radar parameters (raw):", the first line of a listing.
extern const char radar_heading[];

// Prints the heading and one line per parameter of the record rec of len
// bytes.
void radar_print(const uint8_t *rec, size_t len);

enum RadarValueStatus {
  RADAR_VALUE_OK,
  RADAR_VALUE_NOT_DECIMAL,  // not an optional sign and digits only
  RADAR_VALUE_RANGE,        // outside the signed 32-bit range
  RADAR_VALUE_RESERVED,     // RADAR_UNCHANGED, which the driver ignores
};

// Converts a value for "set": an optional '+' or '-' and one or more decimal
// digits, nothing before or after, within the signed 32-bit range, and not
// RADAR_UNCHANGED. *value is stored only when the status is RADAR_VALUE_OK.
RadarValueStatus radar_value(const char *text, int32_t *value);

// Why a value was refused with status st, as "set" and "restore" print it
// after the value; "" for RADAR_VALUE_OK.
const char *radar_value_problem(RadarValueStatus st);

// The parameters of a saved listing, the output of "get": for each entry of
// radar_param_table, its value (on line radar_param_line of the listing).
struct RadarSaved {
  int32_t value[RADAR_WORDS];
};

enum RadarSavedStatus {
  RADAR_SAVED_OK,
  RADAR_SAVED_READ_FAILED,  // the stream could not be read; error holds errno
  RADAR_SAVED_MALFORMED,    // line and text say where and what
};

// The longest line of a saved listing taken, with its NUL; a longer one, or
// one with a NUL byte in it, is malformed. "get" prints at most 36
// characters a line.
enum { SAVED_LINE_MAX = 128 };

struct RadarSavedError {
  int error;
  unsigned line;
  // What is wrong; a value quoted from the line with its control bytes
  // escaped.
  char text[SAVED_LINE_MAX * OCTAL_ESCAPE_MAX + 64];
};

// Reads a saved listing from f, with the dump's line reader (dump/
// line_reader.h): the heading "Radar parameters (raw):" on the first line,
// then one line per parameter in the order "get" prints them, each the
// parameter's label (or its name), a colon and its value, blanks before and
// after allowed; nothing but blank lines after the last. Lines end in a
// newline, or a carriage return and a newline; a file whose lines end in a
// carriage return alone is refused as such. A value is checked as "set"
// checks it, but for 65535, which "get" prints when the driver holds it
// (radar_restore refuses it when it would have to be set).
RadarSavedStatus radar_saved_read(FILE *f, RadarSaved *saved, RadarSavedError *e);

enum RadarStatus {
  RADAR_OK,
  RADAR_REQUEST_FAILED,  // the driver refused the request; errno says why
};

enum RadarOpenStatus {
  RADAR_OPEN_OK,
  RADAR_OPEN_NAME_TOO_LONG,  // the name does not fit the request; no socket
  RADAR_OPEN_NO_SOCKET,      // the socket cannot be made; errno says why
  RADAR_OPEN_NO_DEVICE,      // the probe failed; errno says why
};

// Opens the handle: the socket, the interface name and the device probe.
// Prints nothing: the caller reports a failure.
RadarOpenStatus radar_opendev(RadarDevice *dev, const char *ifname);
void radar_closedev(RadarDevice *dev);
// Reads the radar parameters into the record rec of len bytes (at least
// RADAR_BYTES), zero-filled first.
RadarStatus radarget(RadarDevice *dev, uint8_t *rec, size_t len);
// Changes the parameter p, an entry of radar_param_table: a record of
// RADAR_UNCHANGED but for p's word.
RadarStatus radarset(RadarDevice *dev, const RadarParam *p, int value);

enum RestoreStatus {
  RESTORE_DONE,        // every parameter holds its saved value
  RESTORE_GET_FAILED,  // the current values could not be read; errno says why
  RESTORE_REFUSED,     // entry *at differs and is 65535, which cannot be set
  RESTORE_SET_FAILED,  // the driver refused entry *at; errno says why
};

// Sets each parameter whose saved value differs from the driver's, in the
// table's order, and stops at the first the driver refuses: the entries
// before it hold their saved values, those after it are left as they were.
// Nothing is set when the current values cannot be read or an entry is
// refused.
RestoreStatus radar_restore(RadarDevice *dev, const RadarSaved *saved, size_t *at);

#endif  // WLANDIAG_DFSTUNE_DFSTUNE_H_
