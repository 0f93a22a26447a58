// nvdiff's look at each input before the decoders run: the layout it
// holds, its byte order, and where a raw image starts.
#ifndef WLANDIAG_NVDIFF_IDENTIFY_H_
#define WLANDIAG_NVDIFF_IDENTIFY_H_

#include "image_input.h"

// One side: its operand, where the decoder reads it, and what it holds.
struct Input {
  const char *operand;
  int fd;             // the temporary copy the decoder reads, or -1: operand
  ImageRequest req;   // how it is read
  bool raw;           // read as a raw image
  ImageLayout layout;
  bool big_endian;    // its fields' order
  FileOffset offset;  // a raw image's start in its file
};

// Loads and identifies the input as nvcheck does, each input's byte order
// found from its Length unless -e forces one; a raw file without -o whose
// start holds no image: the first image the search finds. An input whose
// start is not text is read as a raw image; a dump whose first line names
// a layout is not read further. False after a warning.
bool identify(Input *in);

#endif  // WLANDIAG_NVDIFF_IDENTIFY_H_
