// The findings of nvcheck's rules on the image drawn, and where each is
// drawn: at the mark whose field it names.
//
// The findings are nvcheck's own: nvplot runs it (nvcheck -j -r -e ORDER -)
// on the image's bytes as loaded, and reads the "findings" of the JSON
// object it writes, so that the picture marks exactly what nvcheck reports
// for the same image, read as a dump, raw, at an offset or found alike.
// nvcheck is looked for as nvdiff looks for a decoder: beside nvplot, in
// its build-tree sibling (DIR/../nvcheck/nvcheck), then along PATH.
#ifndef WLANDIAG_NVPLOT_FINDINGS_H_
#define WLANDIAG_NVPLOT_FINDINGS_H_

#include <stddef.h>

#include "cal_view.h"
#include "eeprom_image.h"

enum {
  PLOT_FINDINGS_MAX = 64,
  FINDING_WORD_MAX = 32,    // a severity, a rule's id
  FINDING_TEXT_MAX = 240,
};

struct PlotFinding {
  char severity[FINDING_WORD_MAX];  // "error", "warning", "note"
  char rule[FINDING_WORD_MAX];
  char path[CAL_PATH_MAX];
  char text[FINDING_TEXT_MAX];
  bool drawn;  // a ring marks it in a panel
};

struct PlotFindings {
  PlotFinding f[PLOT_FINDINGS_MAX];
  int count;
  char summary[96];  // "plausible", "3 findings", or why none are known
};

// Runs nvcheck (found from self, nvplot's argument 0) on the image and
// reads its findings into *out. When it cannot be run or says nothing of
// findings, out has none and its summary says why (after a warning).
void plot_findings(const EepromImage *img, const char *self, PlotFindings *out);

// Reads the findings of nvcheck's JSON object for one image, json, into
// *out; false when it holds no "findings" array.
bool plot_findings_parse(const char *json, PlotFindings *out);

// The finding a mark showing the field or record at path draws, or
// nullptr: the first not drawn yet whose path is path, names a record path
// lies in ("P.CH.G" for the mark "P.CH.G.J"), or names a field in path
// ("P.CH.G.J.pwr" for the mark "P.CH.G.J").
PlotFinding *plot_finding_at(PlotFindings *fs, const char *path);

#endif  // WLANDIAG_NVPLOT_FINDINGS_H_
