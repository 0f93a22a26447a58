// Fuzz target: ifmon's decoding of one received routing message, every kind
// and every address record, as the program's read loop hands it over, in
// the text and in JSON. The
// input is exactly the bytes received, so a read past them is caught. Name
// lookups are numeric only: no question leaves the machine.
#include <err.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "lookup.h"
#include "monitor.h"
#include "writer.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  lookup_numeric_only = true;
  // The printed text goes nowhere; its formatting still runs.
  if (freopen("/dev/null", "w", stdout) == nullptr)
    err(1, "/dev/null");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > ROUTE_MSG_MAX)
    return 0;  // one read never brings more
  // Both forms: the text, then the JSON (one writer writes both).
  ifmon_json = false;
  ifmon_handle_message(data, size);
  ifmon_json = true;
  ifmon_handle_message(data, size);
  return 0;
}
