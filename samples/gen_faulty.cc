// A dual-band image with planted faults: the closed-loop sample, intact (its
// checksum made again), with at least one fault for each family of
// plausibility rules, each where a decoder's JSON and nvdiff name it:
//
//   family        path                              fault
//   header        base.Version                      0xe000: minor version 0
//   header        base.MAC                          01:1b:2c:d0:e1:f7: the group bit set
//   chains/bands  5ghz.antCtrlChain.2               0 for chain 2, which is in use
//   piers         calPiers.calFreqPier5G.3          5320 MHz after 5500 MHz (two piers swapped)
//   curves        calPiers.2Ghz.1.0.1.3.vpd         gain 1's vpd falling from 77 to 40
//   targets       targetPowers.2Ghz 11g.1.dBm.0     30 dBm, 12 dB above the 11g limits
//   CTLs          ctl.ctlIndex.9.value              0x31 again, as in slot 8
//   modal values  2.4ghz.noiseFloorThresCh.1        -10 dBm
//   modal values  base.pwr_table_offset             -12 dB
//
// Everything else is the closed-loop sample's: nvcheck finds these and no
// more.
#include <stddef.h>

#include "dual_layout.h"
#include "gen_shared.h"
#include "samples.h"

namespace {

using I = DualImage;
using M = DualModalHeader;

}  // namespace

void make_dual_faulty(ImageBytes &img) {
  make_dual_closed(img);
  using C = BaseHeaderCommon;
  // Header: minor version 0; a group address.
  img.u16(offsetof(C, Version), 0xe000);
  img.u8(offsetof(C, MAC), 0x01);
  // Chains and bands: no antenna control for chain 2 at 5 GHz.
  img.u32(dual_modal_off(0) + offsetof(M, antCtrlChain[0]) + sizeof(M::antCtrlChain[0]) * 2,
          0);
  // Piers: the 5 GHz piers 2 and 3 (5320 and 5500 MHz) swapped.
  img.u8(offsetof(I, calFreqPier5G) + 2, chan5g(5500));
  img.u8(offsetof(I, calFreqPier5G) + 3, chan5g(5320));
  // Curves: 2 GHz pier 1, chain 0, gain 1: point 3's vpd below point 2's
  // (77) by more than a dip.
  const size_t rec = offsetof(I, calPier2G) + sizeof(CalPierRecord) * 1;
  img.u8(rec + offsetof(CalPierClosed, vpd) + CAL_POINTS * 1 + 3, 40);
  // Targets: 2 GHz 11g slot 1 at 30 dBm for every rate.
  const size_t target = offsetof(I, target2G11g) + sizeof(TargetPower4) * 1;
  img.fill(target + offsetof(TargetPower4, tPow2x), sizeof(TargetPower4::tPow2x), 60);
  // CTLs: slot 9 (0x32) made a second 0x31.
  img.u8(offsetof(I, ctlIndex) + 9, 0x31);
  // Modal values: a noise floor of -10 dBm; a power table offset of -12 dB.
  img.u8(dual_modal_off(1) + offsetof(M, noiseFloorThresCh) + 1, 0xf6);
  img.u8(offsetof(DualBaseHeader, pwr_table_offset), 0xf4);
  put_checksum(img);
}
