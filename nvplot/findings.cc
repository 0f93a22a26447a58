#include "findings.h"

#include <string.h>

void plot_findings(const EepromImage *img, ImageLayout layout, PlotFindings *out) {
  (void)img;
  (void)layout;
  out->count = 0;
  out->more = 0;
}

namespace {

// Whether a finding at fpath is drawn by the mark at path.
bool names(const char *fpath, const char *path) {
  size_t n = strlen(fpath);
  if (strncmp(fpath, path, n) == 0 && (path[n] == '\0' || path[n] == '.'))
    return true;
  // "X.N.bChannel" is drawn at "X.N.dBm.0".
  static const char kChan[] = ".bChannel", kFirst[] = ".dBm.0";
  size_t m = n - (sizeof kChan - 1), k = strlen(path);
  return n > sizeof kChan && strcmp(fpath + m, kChan) == 0 &&
         k == m + sizeof kFirst - 1 && strncmp(fpath, path, m) == 0 &&
         strcmp(path + m, kFirst) == 0;
}

}  // namespace

PlotFinding *plot_finding_at(PlotFindings *fs, const char *path) {
  for (int i = 0; i < fs->count; i++)
    if (!fs->f[i].drawn && names(fs->f[i].path, path))
      return &fs->f[i];
  return nullptr;
}
