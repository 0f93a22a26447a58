// The findings of nvcheck's rules on the image drawn, and where each is
// drawn: at the mark whose field it names.
#ifndef WLANDIAG_NVPLOT_FINDINGS_H_
#define WLANDIAG_NVPLOT_FINDINGS_H_

#include "cal_view.h"
#include "eeprom_image.h"
#include "image_check.h"

enum { PLOT_FINDINGS_MAX = 96, PLOT_FINDING_TEXT = 200 };

struct PlotFinding {
  const char *severity;  // "error", "warning", "note"
  const char *rule;      // the rule's id
  char path[CAL_PATH_MAX];
  char text[PLOT_FINDING_TEXT];
  bool drawn;  // a ring marks it in a panel
};

struct PlotFindings {
  PlotFinding f[PLOT_FINDINGS_MAX];
  int count;
  int more;  // found beyond the room above, counted only
};

// Runs the rules on the image (of layout, as identified) into *out.
void plot_findings(const EepromImage *img, ImageLayout layout, PlotFindings *out);

// The finding a mark showing the field at path draws, or nullptr: the first
// not drawn yet whose path is path or names a record path lies in ("P.CH.G"
// for "P.CH.G.J.pwr"). A target entry's channel (".N.bChannel") is drawn at
// its first rate's power (".N.dBm.0").
PlotFinding *plot_finding_at(PlotFindings *fs, const char *path);

#endif  // WLANDIAG_NVPLOT_FINDINGS_H_
