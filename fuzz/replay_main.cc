// Replays fuzz inputs without the fuzzer: every file named on the command
// line, or found in a directory named there, goes through the target once.
// This is how the seed corpus and the saved crash inputs run as tests in
// every build (native, sanitizers, emulated).

#include <dirent.h>
#include <err.h>
#include <errno.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

int replayed;

void replay_file(const char *path) {
  FILE *f = fopen(path, "rb");
  if (f == nullptr)
    err(1, "%s", path);
  std::vector<uint8_t> data;
  uint8_t buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0)
    data.insert(data.end(), buf, buf + n);
  if (ferror(f))
    err(1, "%s", path);
  fclose(f);
  fprintf(stderr, "replay %s (%zu bytes)\n", path, data.size());
  LLVMFuzzerTestOneInput(data.data(), data.size());
  replayed++;
}

void replay(const char *path) {
  struct stat st;
  if (stat(path, &st) != 0)
    err(1, "%s", path);
  if (!S_ISDIR(st.st_mode)) {
    replay_file(path);
    return;
  }
  DIR *d = opendir(path);
  if (d == nullptr)
    err(1, "%s", path);
  std::vector<std::string> names;
  errno = 0;
  while (struct dirent *e = readdir(d))
    if (e->d_name[0] != '.')
      names.push_back(std::string(path) + "/" + e->d_name);
  if (errno != 0)
    err(1, "%s", path);
  closedir(d);
  std::sort(names.begin(), names.end());
  for (const std::string &name : names)
    replay(name.c_str());
}

}  // namespace

int main(int argc, char **argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  for (int i = 1; i < argc; i++)
    replay(argv[i]);
  fprintf(stderr, "%d inputs replayed\n", replayed);
  if (replayed == 0)
    errx(1, "no inputs");
  return 0;
}
