// A synthetic template-layout image: invented but plausible values in the
// header and both modal records, with a few negative signed fields. The 2 GHz
// record starts at the odd byte 53, so its multi-byte fields straddle words.
#include "samples.h"

namespace {

enum { MODAL_2G = 53, MODAL_5G = 418 };

void header(ImageBytes &img) {
  img.u8(0, 2);                       // Version
  img.u8(1, 1);                       // Template
  const unsigned mac[6] = {0x02, 0x1b, 0x2c, 0x4d, 0x5e, 0x6f};
  for (int i = 0; i < 6; i++)
    img.u8(2 + i, mac[i]);
  img.u16(28, 0x0037);                // RegDomain
  img.u16(30, 0x01ff);
  img.u8(32, 0x33);                   // TxRxMask: two chains each way
  img.u8(33, 0x03);                   // OpFlags: 2 GHz and 5 GHz
  img.u8(34, 0x00);                   // OpMisc
  img.u8(35, 0x02);                   // RfSilent
  img.u8(36, 0x00);                   // BtOptions
  img.u8(37, 0x0d);                   // DeviceCap
  img.u8(38, 0x05);                   // DeviceType
  img.u8(39, 0xfe);                   // pwrTableOffset: -2 dB
  img.u8(40, 0x38);                   // TuningCaps
  img.u8(41, 0x38);
  img.u8(42, 0x0d);                   // feature_enable
  img.u8(43, 0x08);                   // MiscConfig
  img.u8(44, 6);                      // EepromWriteGpio
  img.u8(45, 0);                      // WlanDisableGpio
  img.u8(46, 8);                      // WlanLedGpio
  img.u8(47, 0);                      // RxBandSelectGpio
  img.u8(48, 0x10);                   // TxRxGain
  img.u32(49, 0xfffffff0);            // SwReg: -16
}

void modal(ImageBytes &img, size_t m, bool band2g) {
  img.u32(m + 0, band2g ? 0x00000110 : 0x00000220);   // AntCtrl
  img.u32(m + 4, band2g ? 0x00044444 : 0x00011111);   // AntCtrl2
  for (int ch = 0; ch < 3; ch++) {
    img.u16(m + 8 + 2 * ch, band2g ? 0x0010 : 0x0150);  // chain AntCtrl
    img.u8(m + 14 + ch, band2g ? 0 : 6 + ch);         // Atten1
    img.u8(m + 17 + ch, band2g ? 0 : 4);              // atten1_margin
    img.u8(m + 27 + ch, band2g ? 0xf6 : 0xf4 - ch);   // NfThresh: -10; -12 to -14
  }
  img.u8(m + 20, band2g ? 0xfb : 0xf8);   // TempSlope: -5 / -8
  img.u8(m + 21, 0);                      // VoltSlope
  const unsigned spur2[5] = {0x1a, 0x40, 0, 0, 0};
  const unsigned spur5[5] = {0x5c, 0x8c, 0xa5, 0, 0};
  for (int i = 0; i < 5; i++)
    img.u8(m + 22 + i, band2g ? spur2[i] : spur5[i]);
  img.u8(m + 41, band2g ? 0x32 : 0x28);   // QuickDrop
  img.u8(m + 42, 0);                      // XpaBiasLvl
  img.u8(m + 43, 0x0e);                   // txFrameToDataStart
  img.u8(m + 44, 0x0e);                   // TxFrameToPaOn
  img.u8(m + 45, 0x03);                   // txClip
  img.u8(m + 46, band2g ? 0x02 : 0xfe);   // AntGain: 2 / -2
  img.u8(m + 47, band2g ? 0x2c : 0x2d);   // SwitchSettling
  img.u8(m + 48, 0xe3);                   // adcDesiredSize: -29
  img.u8(m + 49, 0);                      // TxEndToXpaOff
  img.u8(m + 50, 0x02);                   // TxEndToRxOn
  img.u8(m + 51, 0x0e);                   // TxFrameToXpaOn
  img.u8(m + 52, 0x1c);                   // Thresh62
  img.u32(m + 53, band2g ? 0x0c80c080 : 0x0cf0e0e0);  // PaprdMaskHt20
  img.u32(m + 57, band2g ? 0x0080c080 : 0x0cf0e0e0);  // PaPrdMaskHt40
  img.u16(m + 61, band2g ? 0x0000 : 0x0120);          // SwitchComSpdt
  img.u8(m + 63, band2g ? 0x00 : 0x15);   // XlnaBiasStrength
  img.u8(m + 64, 0);                      // RfGainCap
  img.u8(m + 65, band2g ? 0x0c : 0x3f);   // TxGainCap
}

}  // namespace

void make_tmpl(ImageBytes &img) {
  header(img);
  modal(img, MODAL_2G, true);
  modal(img, MODAL_5G, false);
}
