// The sample images: one function per layout variant, each filling an image
// with plausible synthetic values.
#ifndef WLANDIAG_SAMPLES_SAMPLES_H_
#define WLANDIAG_SAMPLES_SAMPLES_H_

#include <string>

#include "image_bytes.h"

void make_dual_closed(ImageBytes &img);
void make_dual_open(ImageBytes &img);
void make_v4k(ImageBytes &img);
void make_tmpl(ImageBytes &img);

// Random dump number n, for comparing two builds of the decoders.
std::string random_dump(unsigned n);

#endif  // WLANDIAG_SAMPLES_SAMPLES_H_
