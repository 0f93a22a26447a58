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
// The closed-loop dual-band sample with planted faults, one or more for each
// family of plausibility rules (gen_faulty.cc lists them and their paths).
void make_dual_faulty(ImageBytes &img);

// A synthetic 64 KiB calibration partition as copied off a router's flash:
// the board's MAC at 0, a 0xa55a header at 0x1000 and the dual-band
// closed-loop sample with big-endian fields at 0x1200, the template sample at
// 0x5000, every other byte erased (0xff).
std::string flash_partition();

// Random dump number n, for comparing two builds of the decoders.
std::string random_dump(unsigned n);

#endif  // WLANDIAG_SAMPLES_SAMPLES_H_
