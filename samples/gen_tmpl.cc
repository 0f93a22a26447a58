// A synthetic template-layout image with the values of a working radio in
// the header and both modal records (both bands in use, two chains each way),
// with a few negative signed fields. The 2 GHz
// record starts at the odd byte 53, so its multi-byte fields straddle words.
#include "tmpl_layout.h"
#include "samples.h"

namespace {

using H = TemplateBaseHeader;
using M = TemplateModalHeader;

// Where a field is, the width in bytes of each of its elements and how many
// there are: FIELD for a single value, ARRAY for one value per element.
#define FIELD(R, f) offsetof(R, f), sizeof(R::f), 1
#define ARRAY(R, f) \
  offsetof(R, f), sizeof(R::f[0]), elems<sizeof(R::f) / sizeof(R::f[0])>()

enum { MAX_ELEMS = 6 };

// An array field's element count, checked against the rows' room.
template <size_t N>
constexpr size_t elems() {
  static_assert(N <= MAX_ELEMS, "more elements than a table row holds");
  return N;
}

struct Field {
  size_t off;
  size_t width;
  size_t count;
  uint32_t value[MAX_ELEMS];
};

const Field kHeader[] = {
    {FIELD(H, Version), {2}},
    {FIELD(H, Template), {1}},
    {ARRAY(H, MAC), {0x00, 0x1b, 0x2c, 0x4d, 0x5e, 0x6f}},
    {ARRAY(H, RegDomain), {0x0037, 0x01ff}},
    {FIELD(H, TxRxMask), {0x33}},  // two chains each way
    {FIELD(H, OpFlags), {0x03}},   // 2 GHz and 5 GHz
    {FIELD(H, OpMisc), {0x00}},
    {FIELD(H, RfSilent), {0x02}},
    {FIELD(H, BtOptions), {0x00}},
    {FIELD(H, DeviceCap), {0x0d}},
    {FIELD(H, DeviceType), {0x05}},
    {FIELD(H, pwrTableOffset), {0xfe}},  // -2 dB
    {ARRAY(H, TuningCaps), {0x38, 0x38}},
    {FIELD(H, feature_enable), {0x0d}},
    {FIELD(H, MiscConfig), {0x08}},
    {FIELD(H, EepromWriteGpio), {6}},
    {FIELD(H, WlanDisableGpio), {0}},
    {FIELD(H, WlanLedGpio), {8}},
    {FIELD(H, RxBandSelectGpio), {0}},
    {FIELD(H, TxRxGain), {0x10}},
    {FIELD(H, SwReg), {0xfffffff0}},  // -16
};

// A modal field and its values in each band's record.
struct ModalField {
  size_t off;
  size_t width;
  size_t count;
  uint32_t band2g[MAX_ELEMS];
  uint32_t band5g[MAX_ELEMS];
};

const ModalField kModal[] = {
    {FIELD(M, AntCtrl), {0x00000110}, {0x00000220}},
    {FIELD(M, AntCtrl2), {0x00044444}, {0x00011111}},
    {ARRAY(M, AntCtrlChain),
     {0x0010, 0x0010, 0x0010},
     {0x0150, 0x0150, 0x0150}},
    {ARRAY(M, Atten1), {0, 0, 0}, {6, 7, 8}},
    {ARRAY(M, atten1_margin), {0, 0, 0}, {4, 4, 4}},
    {FIELD(M, TempSlope), {0xfb}, {0xf8}},  // -5 / -8
    {FIELD(M, VoltSlope), {0}, {0}},
    // Channel bytes, 0 for none: 2440 and 2464 MHz; 5260, 5500 and 5625 MHz.
    {ARRAY(M, SpurChans), {140, 164, 0, 0, 0}, {92, 140, 165, 0, 0}},
    {ARRAY(M, NfThresh),
     {0xc4, 0xc4, 0xc4},
     {0xc6, 0xc5, 0xc4}},  // -60 dBm; -58 to -60 dBm
    {FIELD(M, QuickDrop), {0x32}, {0x28}},
    {FIELD(M, XpaBiasLvl), {0}, {0}},
    {FIELD(M, txFrameToDataStart), {0x0e}, {0x0e}},
    {FIELD(M, TxFrameToPaOn), {0x0e}, {0x0e}},
    {FIELD(M, txClip), {0x03}, {0x03}},
    {FIELD(M, AntGain), {0x02}, {0xfe}},  // 2 / -2
    {FIELD(M, SwitchSettling), {0x2c}, {0x2d}},
    {FIELD(M, adcDesiredSize), {0xe3}, {0xe3}},  // -29
    {FIELD(M, TxEndToXpaOff), {0}, {0}},
    {FIELD(M, TxEndToRxOn), {0x02}, {0x02}},
    {FIELD(M, TxFrameToXpaOn), {0x0e}, {0x0e}},
    {FIELD(M, Thresh62), {0x1c}, {0x1c}},
    {FIELD(M, PaprdMaskHt20), {0x0c80c080}, {0x0cf0e0e0}},
    {FIELD(M, PaPrdMaskHt40), {0x0080c080}, {0x0cf0e0e0}},
    {FIELD(M, SwitchComSpdt), {0x0000}, {0x0120}},
    {FIELD(M, XlnaBiasStrength), {0x00}, {0x15}},
    {FIELD(M, RfGainCap), {0}, {0}},
    {FIELD(M, TxGainCap), {0x0c}, {0x3f}},
};

// The elements of a field, each of width bytes, little-endian: lowest byte
// first.
void put(ImageBytes &img, size_t off, size_t width, size_t count,
         const uint32_t *value) {
  for (size_t e = 0; e < count; e++)
    for (size_t i = 0; i < width; i++)
      img.u8(off + e * width + i, (value[e] >> (8 * i)) & 0xff);
}

}  // namespace

void make_tmpl(ImageBytes &img) {
  const size_t rec2g = offsetof(TemplateImage, modal2g);
  const size_t rec5g = offsetof(TemplateImage, modal5g);
  for (const Field &f : kHeader) put(img, f.off, f.width, f.count, f.value);
  for (const ModalField &f : kModal) {
    put(img, rec2g + f.off, f.width, f.count, f.band2g);
    put(img, rec5g + f.off, f.width, f.count, f.band5g);
  }
}
