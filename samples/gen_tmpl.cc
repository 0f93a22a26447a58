// A synthetic template-layout image: invented but plausible values in the
// header and both modal records, with a few negative signed fields. The 2 GHz
// record starts at the odd byte 53, so its multi-byte fields straddle words.
#include "nvtmpl/layout.h"
#include "samples.h"

namespace {

using H = TemplateBaseHeader;
using M = TemplateModalHeader;

// Where a field is and how many bytes it has, for the tables below.
#define FIELD(R, f) offsetof(R, f), sizeof(R::f)
#define ELEM(R, f, i) TMPL_ELEM(R, f, i), sizeof(R::f[0])

struct Field {
  size_t off;
  size_t width;
  uint32_t value;
};

const Field kHeader[] = {
    {FIELD(H, Version), 2},
    {FIELD(H, Template), 1},
    {ELEM(H, MAC, 0), 0x02},
    {ELEM(H, MAC, 1), 0x1b},
    {ELEM(H, MAC, 2), 0x2c},
    {ELEM(H, MAC, 3), 0x4d},
    {ELEM(H, MAC, 4), 0x5e},
    {ELEM(H, MAC, 5), 0x6f},
    {ELEM(H, RegDomain, 0), 0x0037},
    {ELEM(H, RegDomain, 1), 0x01ff},
    {FIELD(H, TxRxMask), 0x33},          // two chains each way
    {FIELD(H, OpFlags), 0x03},           // 2 GHz and 5 GHz
    {FIELD(H, OpMisc), 0x00},
    {FIELD(H, RfSilent), 0x02},
    {FIELD(H, BtOptions), 0x00},
    {FIELD(H, DeviceCap), 0x0d},
    {FIELD(H, DeviceType), 0x05},
    {FIELD(H, pwrTableOffset), 0xfe},    // -2 dB
    {ELEM(H, TuningCaps, 0), 0x38},
    {ELEM(H, TuningCaps, 1), 0x38},
    {FIELD(H, feature_enable), 0x0d},
    {FIELD(H, MiscConfig), 0x08},
    {FIELD(H, EepromWriteGpio), 6},
    {FIELD(H, WlanDisableGpio), 0},
    {FIELD(H, WlanLedGpio), 8},
    {FIELD(H, RxBandSelectGpio), 0},
    {FIELD(H, TxRxGain), 0x10},
    {FIELD(H, SwReg), 0xfffffff0},       // -16
};

// A modal field and its value in each band's record.
struct ModalField {
  size_t off;
  size_t width;
  uint32_t band2g, band5g;
};

const ModalField kModal[] = {
    {FIELD(M, AntCtrl), 0x00000110, 0x00000220},
    {FIELD(M, AntCtrl2), 0x00044444, 0x00011111},
    {ELEM(M, AntCtrlChain, 0), 0x0010, 0x0150},
    {ELEM(M, AntCtrlChain, 1), 0x0010, 0x0150},
    {ELEM(M, AntCtrlChain, 2), 0x0010, 0x0150},
    {ELEM(M, Atten1, 0), 0, 6},
    {ELEM(M, Atten1, 1), 0, 7},
    {ELEM(M, Atten1, 2), 0, 8},
    {ELEM(M, atten1_margin, 0), 0, 4},
    {ELEM(M, atten1_margin, 1), 0, 4},
    {ELEM(M, atten1_margin, 2), 0, 4},
    {FIELD(M, TempSlope), 0xfb, 0xf8},   // -5 / -8
    {FIELD(M, VoltSlope), 0, 0},
    {ELEM(M, SpurChans, 0), 0x1a, 0x5c},
    {ELEM(M, SpurChans, 1), 0x40, 0x8c},
    {ELEM(M, SpurChans, 2), 0, 0xa5},
    {ELEM(M, SpurChans, 3), 0, 0},
    {ELEM(M, SpurChans, 4), 0, 0},
    {ELEM(M, NfThresh, 0), 0xf6, 0xf4},  // -10; -12 to -14
    {ELEM(M, NfThresh, 1), 0xf6, 0xf3},
    {ELEM(M, NfThresh, 2), 0xf6, 0xf2},
    {FIELD(M, QuickDrop), 0x32, 0x28},
    {FIELD(M, XpaBiasLvl), 0, 0},
    {FIELD(M, txFrameToDataStart), 0x0e, 0x0e},
    {FIELD(M, TxFrameToPaOn), 0x0e, 0x0e},
    {FIELD(M, txClip), 0x03, 0x03},
    {FIELD(M, AntGain), 0x02, 0xfe},     // 2 / -2
    {FIELD(M, SwitchSettling), 0x2c, 0x2d},
    {FIELD(M, adcDesiredSize), 0xe3, 0xe3},  // -29
    {FIELD(M, TxEndToXpaOff), 0, 0},
    {FIELD(M, TxEndToRxOn), 0x02, 0x02},
    {FIELD(M, TxFrameToXpaOn), 0x0e, 0x0e},
    {FIELD(M, Thresh62), 0x1c, 0x1c},
    {FIELD(M, PaprdMaskHt20), 0x0c80c080, 0x0cf0e0e0},
    {FIELD(M, PaPrdMaskHt40), 0x0080c080, 0x0cf0e0e0},
    {FIELD(M, SwitchComSpdt), 0x0000, 0x0120},
    {FIELD(M, XlnaBiasStrength), 0x00, 0x15},
    {FIELD(M, RfGainCap), 0, 0},
    {FIELD(M, TxGainCap), 0x0c, 0x3f},
};

// A field of width bytes, little-endian: lowest byte first.
void put(ImageBytes &img, size_t off, size_t width, uint32_t v) {
  for (size_t i = 0; i < width; i++)
    img.u8(off + i, (v >> (8 * i)) & 0xff);
}

}  // namespace

void make_tmpl(ImageBytes &img) {
  const size_t rec2g = offsetof(TemplateImage, modal2g);
  const size_t rec5g = offsetof(TemplateImage, modal5g);
  for (const Field &f : kHeader)
    put(img, f.off, f.width, f.value);
  for (const ModalField &f : kModal) {
    put(img, rec2g + f.off, f.width, f.band2g);
    put(img, rec5g + f.off, f.width, f.band5g);
  }
}
