// A name from outside (a file operand, an interface name from the command
// line) as the text output and the warnings show it: a newline or an escape
// sequence in a name must not forge a line or reach the terminal. Each byte
// is written as octal_escape.h writes it, and a backslash too as "\134", so
// that a name that holds the text of an escape cannot pass for one. A
// printable name is shown as it is. (JSON output escapes names its own way.)
#ifndef WLANDIAG_OUT_NAME_TEXT_H_
#define WLANDIAG_OUT_NAME_TEXT_H_

#include <stddef.h>

#include "octal_escape.h"

// The room for a name's text, its NUL included: a bounded buffer, since a
// message may show two names and the programs run on a router's small
// stack. A name of up to 1023 printable bytes (255 all escaped) is shown
// whole; a longer text is cut between two bytes' texts and ends in "...".
enum { NAME_TEXT_MAX = 1024 };

struct NameText {
  char s[NAME_TEXT_MAX];
};

// The text of name: its bytes up to its NUL, or up to max bytes when it may
// fill a field without one. Returned in a buffer of the caller's full
// expression, so a call goes straight into a format's arguments:
//
//   warn("%s", name_text(path).s);
NameText name_text(const char *name, size_t max = (size_t)-1);

#endif  // WLANDIAG_OUT_NAME_TEXT_H_
