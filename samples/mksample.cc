// mksample: writes one synthetic sample dump on standard output.
//
//   mksample NAME > samples/NAME.dump
//
// The samples are made from invented values, so they can be shared and
// rebuilt (samples/regen.sh); a test checks the bundled files against them.
#include <stdio.h>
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

}  // namespace

int main(int argc, char **argv) {
  if (argc == 2)
    for (const Sample &s : kSamples)
      if (strcmp(argv[1], s.name) == 0) {
        ImageBytes img;
        s.make(img);
        std::string d = img.dump();
        fwrite(d.data(), 1, d.size(), stdout);
        return fflush(stdout) == 0 ? 0 : 1;
      }
  fprintf(stderr, "usage: mksample NAME\nnames:");
  for (const Sample &s : kSamples)
    fprintf(stderr, " %s", s.name);
  fprintf(stderr, "\n");
  return 2;
}
