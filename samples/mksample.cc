// mksample: writes one synthetic sample on standard output.
//
//   mksample NAME > samples/NAME.dump   (samples/NAME.bin for a flash copy)
//   mksample --raw [--big] NAME         NAME's image as raw bytes, its fields
//                                       big-endian with --big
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
    {"faulty", make_dual_faulty},
};

// The samples that are raw flash copies rather than dumps.
struct FlashSample {
  const char *name;
  std::string (*make)();
};

const FlashSample kFlashSamples[] = {
    {"partition", flash_partition},
};

const Sample *find_sample(const char *name) {
  for (const Sample &s : kSamples)
    if (strcmp(name, s.name) == 0)
      return &s;
  return nullptr;
}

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
  if (argc == 2) {
    if (const Sample *s = find_sample(argv[1])) {
      ImageBytes img;
      s->make(img);
      return put(img.dump());
    }
    for (const FlashSample &f : kFlashSamples)
      if (strcmp(argv[1], f.name) == 0)
        return put(f.make());
  }
  bool big = argc == 4 && strcmp(argv[2], "--big") == 0;
  if ((argc == 3 || big) && strcmp(argv[1], "--raw") == 0)
    if (const Sample *s = find_sample(argv[argc - 1])) {
      ImageBytes img;
      img.set_big_endian(big);
      s->make(img);
      return put(img.raw());
    }
  fprintf(stderr,
          "usage: mksample NAME | mksample --raw [--big] NAME | mksample --random N\n"
          "names:");
  for (const Sample &s : kSamples)
    fprintf(stderr, " %s", s.name);
  fprintf(stderr, "\nflash:");
  for (const FlashSample &f : kFlashSamples)
    fprintf(stderr, " %s", f.name);
  fprintf(stderr, "\n");
  return 2;
}
