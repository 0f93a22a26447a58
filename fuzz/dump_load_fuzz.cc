// Fuzz target: the dump loader, then the dual-band decoder printing the loaded
// image, as nvdual does after loading. The input is the dump file's contents.
#include <err.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "dump_load.h"
#include "nvdual.h"

namespace {

// The loader reads a named file: an in-memory file, reopened through /proc.
int dump_fd = -1;
char dump_path[64];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  // The printed text goes nowhere; its formatting still runs.
  if (freopen("/dev/null", "w", stdout) == nullptr)
    err(1, "/dev/null");
  dump_fd = memfd_create("dump", 0);
  if (dump_fd < 0)
    err(1, "memfd_create");
  snprintf(dump_path, sizeof dump_path, "/proc/self/fd/%d", dump_fd);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (ftruncate(dump_fd, 0) != 0 ||
      (size > 0 && pwrite(dump_fd, data, size, 0) != (ssize_t)size))
    err(1, "%s", dump_path);
  static EepromImage image;
  memset(&image, 0, sizeof image);
  load_eeprom_dump(dump_path, &image);
  eeprom_dual_print_all(&image);
  fflush(stdout);
  return 0;
}
