// mksample: writes one synthetic sample dump on standard output.
//
//   mksample NAME > samples/NAME.dump
//   mksample --random N    random dump number N (scripts/output-check.sh)
//
// The samples are made from invented values, so they can be shared and
// rebuilt (samples/regen.sh); a test checks the bundled files against them.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "samples.h"

namespace {

struct Sample {
  const char *name;
  void (*make)(ImageBytes &);
};

const Sample kSamples[] = {
    {"dual-closed", make_dual_closed},
    {"dual-open", make_dual_open},
    {"v4k", make_v4k},
    {"tmpl", make_tmpl},
};

// Writes d on standard output; the exit status.
int put(const std::string &d) {
  fwrite(d.data(), 1, d.size(), stdout);
  return fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 3 && strcmp(argv[1], "--random") == 0) {
    char *end;
    unsigned long n = strtoul(argv[2], &end, 10);
    if (*argv[2] != '\0' && *end == '\0')
      return put(random_dump((unsigned)n));
  }
  if (argc == 2)
    for (const Sample &s : kSamples)
      if (strcmp(argv[1], s.name) == 0) {
        ImageBytes img;
        s.make(img);
        return put(img.dump());
      }
  fprintf(stderr, "usage: mksample NAME | mksample --random N\nnames:");
  for (const Sample &s : kSamples)
    fprintf(stderr, " %s", s.name);
  fprintf(stderr, "\n");
  return 2;
}
