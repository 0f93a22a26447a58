// nvcheck's verdict on each image and its three ways of telling it.
#ifndef WLANDIAG_NVCHECK_NVCHECK_H_
#define WLANDIAG_NVCHECK_NVCHECK_H_

#include "dump_load.h"
#include "eeprom_image.h"
#include "image_check.h"
#include "image_input.h"
#include "image_search.h"
#include "rules.h"

enum CheckOutput {
  OUTPUT_TEXT,   // a verdict line and a short summary per image
  OUTPUT_QUIET,  // nothing: the exit status only
  OUTPUT_JSON,   // one JSON object per image, one per line
};

// The command line, for each input.
struct CheckOptions {
  CheckOutput out;
  ImageRequest req;  // -r, -e, -o
  ImageLayout as;    // -t, or LAYOUT_UNKNOWN
};

// Checks the input read from the open stream f (operand: its name as given)
// and reports on it; its exit status. Standard input is "-".
// NVCHECK_OFFSET_ON_DUMP, nothing reported, when an offset was asked for and
// the input is a text dump: the command line's fault.
int nvcheck_stream(FILE *f, const char *operand, const CheckOptions &o);
enum { NVCHECK_OFFSET_ON_DUMP = -1 };

// One image to report, and what is known about where it came from.
struct CheckedImage {
  ImageLoad l;             // the image's load: its check, offset, header,
                           // whether it was read raw and erased flash after it
  const char *file;        // the operand as given
  const EepromImage *img;
  const CheckOptions *o;   // -t (as), -r (the command repeats it), the output
  bool located;            // found by the search or asked for with -o:
                           // the verdict names its offset
  const DumpLoadStats *stats;  // a dump's load statistics, or nullptr
  // A verdict on the input instead of on an image (not a text dump, a text
  // dump given as raw, a listing of bytes), or nullptr.
  const char *problem;
};

// Whether the image passes: intact, and of the layout -t names if any.
bool nvcheck_passes(const CheckedImage *ci);

// Prints the verdict in the form ci->o asks for; on an image that passes,
// the plausibility rules' findings after it. Whether the image passes.
bool nvcheck_print(const CheckedImage *ci);

// -W: from now on a finding at or above level on an image printed (or, with
// -q, checked) fails the run; and whether one has.
void nvcheck_fail_on(Severity level);
bool nvcheck_findings_failed();

// The text form of a search's outcome: how many images were found in how
// many bytes, and whether the search stopped at its limit with the input
// going on (JSON: nothing, each image has its own object); when none was
// found the caller reports the input's start first.
void nvcheck_print_search(const char *file, unsigned found,
                          const SearchResult &r, CheckOutput out);

// The JSON object for an input that could not be read.
void nvcheck_print_error(const char *file, const char *error, CheckOutput out);

#endif  // WLANDIAG_NVCHECK_NVCHECK_H_
