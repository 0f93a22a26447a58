// End-to-end tests of nvcheck: small images built byte by byte, with
// checksums reckoned by hand (layout_images.h), checked by the built program;
// the whole output, the messages and the exit status compared with text
// written from the output formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_bytes.h"
#include "json_check.h"
#include "layout_images.h"
#include "plausible_images.h"
#include "run_program.h"
#include "text.h"

namespace {

// The v4k image with bit 0 of byte 100 changed: its region (Length 376)
// expects 2edf ^ 0001 = 2ede (11998).
ImageBytes damaged_image() {
  ImageBytes img = v4k_image();
  img.u8(100, 0x01);
  return img;
}

// A calibration partition as copied off flash, 64 KiB: erased (0xff) but for
// a 0xa55a header at 0x1000 (stored big-endian: a5 5a), the big-endian
// dual-band image's 3256 stored bytes at 0x1200, and the template image's
// block at 0x5000. The big-endian dual-band Checksum, reckoned over its
// words as they read big-endian (the MAC and masks as 021b 2c40 516a 0101,
// eepMisc's byte beside CapFlags as 0001):
//   0cb8 ^ e00e ^ 0001 ^ 0037 ^ 001f ^ 021b ^ 2c40 ^ 516a ^ 0101 ^ 1234
//   = 809b, so the Checksum is 809b ^ ffff = 7f64 (32612).
std::string flash_partition() {
  std::string p(65536, '\xff');
  p[0x1000] = '\xa5';
  p[0x1001] = '\x5a';
  p.replace(0x1200, 3256, dual_image(true).raw().substr(0, 3256));
  p.replace(0x5000, 4096, template_image().raw().substr(0, 4096));
  return p;
}

const std::string kMacLine =
    "  MAC 02:1b:2c:40:51:6a, RegDomain 0x0037 0x001f, RxMask 0x01, TxMask 0x01\n";
const std::string kLittle = "  little-endian fields\n";

const std::string kV4kSummary =
    "  Version 0xe00e (14.14), Length 0x0178 (376 bytes), Checksum 0x2edf, as expected\n" +
    kMacLine + kLittle;
const std::string kDualSummary =
    "  Version 0xe00e (14.14), Length 0x0cb8 (3256 bytes), Checksum 0x312b, as expected\n" +
    kMacLine + kLittle;
const std::string kTemplateSummary = "  Version 2, Template 1, MAC 02:1b:2c:4d:5e:6f\n" + kLittle;
const std::string kDamagedSummary =
    "  Version 0xe00e (14.14), Length 0x0178 (376 bytes), Checksum 0x2edf, expected 0x2ede\n" +
    kMacLine + kLittle;

// The plausibility rules' findings on the images that pass. The fixtures'
// MACs are locally administered (02:...); the checksummed ones enable no band
// (CapFlags 0), the template no band (OpFlags 0) and no chain (TxRxMask 0),
// and its crystal tuning (TuningCaps[0]) is 0x00.
const std::string kMacNote =
    "  note: base.MAC: 02:1b:2c:40:51:6a: locally administered\n";
const std::string kNoBand =
    "  error: base.CapFlags: 0x00: no band, or one it lacks\n";
const std::string kCheckedFindings = kMacNote + kNoBand + "  1 error, 1 note\n";
const std::string kTemplateFindings =
    "  note: base.MAC: 02:1b:2c:4d:5e:6f: locally administered\n"
    "  error: base.TxRxMask: 0x00: mask 0x0 outside 0x1..0x7: no chain, or one it lacks\n"
    "  error: base.OpFlags: 0x00: no band, or one it lacks\n"
    "  warning: base.TuningCaps.0: 0x00: the crystal stays untuned\n"
    "  2 errors, 1 warning, 1 note\n";

// The same as JSON "findings".
const std::string kCheckedJson =
    "[{\"severity\":\"note\",\"rule\":\"mac.local\",\"path\":\"base.MAC\","
    "\"message\":\"02:1b:2c:40:51:6a: locally administered\"},"
    "{\"severity\":\"error\",\"rule\":\"bands.enabled\",\"path\":\"base.CapFlags\","
    "\"message\":\"0x00: no band, or one it lacks\"}]";
const std::string kTemplateJson =
    "[{\"severity\":\"note\",\"rule\":\"mac.local\",\"path\":\"base.MAC\","
    "\"message\":\"02:1b:2c:4d:5e:6f: locally administered\"},"
    "{\"severity\":\"error\",\"rule\":\"chains.mask\",\"path\":\"base.TxRxMask\","
    "\"message\":\"0x00: mask 0x0 outside 0x1..0x7: no chain, or one it lacks\"},"
    "{\"severity\":\"error\",\"rule\":\"bands.enabled\",\"path\":\"base.OpFlags\","
    "\"message\":\"0x00: no band, or one it lacks\"},"
    "{\"severity\":\"warning\",\"rule\":\"template.tuningcaps\","
    "\"path\":\"base.TuningCaps.0\",\"message\":\"0x00: the crystal stays untuned\"}]";

// The verdicts on an image at the start of its input; options: the
// decoder's before the file (-r, repeated when given).
std::string v4k_text(const std::string &file, const std::string &options = "") {
  return file + ": v4k image, intact: decode with nvsolo " + options + file + "\n" +
         kV4kSummary + kCheckedFindings;
}

std::string dual_text(const std::string &file) {
  return file + ": dual-band image, intact: decode with nvdual " + file + "\n" + kDualSummary +
         kCheckedFindings;
}

std::string template_text(const std::string &file, const std::string &options = "") {
  return file + ": template image (this layout has no checksum): decode with nvtmpl " +
         options + file + "\n" + kTemplateSummary + kTemplateFindings;
}

std::string blank_text(const std::string &file, const char *fill) {
  return file + ": blank image, every byte " + fill +
         " (erased or never written): nothing to decode\n";
}

std::string damaged_text(const std::string &file) {
  return file + ": v4k image, damaged: checksum 0x2edf, expected 0x2ede (decoder: nvsolo)\n" +
         kDamagedSummary;
}

// The v4k image with Length 2: no layout's size.
std::string small_text(const std::string &file, const std::string &verdict) {
  return file + ": " + verdict + "\n" +
         "  Version 0xe00e (14.14), Length 0x0002 (2 bytes), Checksum 0x2edf\n" + kMacLine;
}

const char kUnknown[] =
    "unknown image: its Length is no layout's size in either byte order, and the header "
    "is not a template's";

// The partition's dual-band image, found or asked for at 0x1200; options
// as above.
std::string flash_dual_text(const std::string &file, bool header,
                            const std::string &options = "-r ") {
  return file + " at 0x1200: dual-band image, intact: decode with nvdual " + options +
         "-o 0x1200 " + file + "\n"
         "  Version 0xe00e (14.14), Length 0x0cb8 (3256 bytes), Checksum 0x7f64, as expected\n" +
         kMacLine + "  big-endian fields" +
         (header ? "; after a 0xa55a header at 0x1000" : "") +
         "; followed by erased flash from byte 3256 (read as zero)\n" + kCheckedFindings;
}

std::string flash_template_text(const std::string &file, const std::string &options = "-r ") {
  return file + " at 0x5000: template image (this layout has no checksum): decode with "
         "nvtmpl " + options + "-o 0x5000 " + file + "\n" + kTemplateSummary + kTemplateFindings;
}

// The JSON members after "checksum" for an image at the start of its input.
std::string json_tail(const std::string &order, const std::string &command,
                      const std::string &findings = "[]") {
  return ",\"byteOrder\":" + order + ",\"offset\":0,\"header\":null,\"erasedAfter\":false,"
         "\"command\":" + command + ",\"problem\":null,\"findings\":" + findings + "}\n";
}

const char kUsage[] = "Usage: " WL_NVCHECK
                      " [-q | -j] [-r] [-e big|little] [-o offset] [-t dual|v4k|template] "
                      "[-W error|warning|note] file ...\n";

// s with every var replaced by value.
std::string expand(std::string s, const std::string &var, const std::string &value) {
  for (size_t at; (at = s.find(var)) != std::string::npos;)
    s.replace(at, var.size(), value);
  return s;
}

class NvcheckTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_.write("v4k", v4k_image().dump());
    dir_.write("dual", dual_image().dump());
    dir_.write("dual-be", dual_image(true).dump());
    dir_.write("tmpl", template_image().dump());
    dir_.write("damaged", damaged_image().dump());
    dir_.write("empty", "");
    ImageBytes ones;
    ones.fill(0, 8192, 0xff);
    dir_.write("ones", ones.dump());
    dir_.write("v4k.raw", v4k_image().raw());
    dir_.write("v4k-short.raw", v4k_image().raw().substr(0, 376));
    dir_.write("v4k-long.raw", v4k_image().raw() + std::string(100, 'x'));
    dir_.write("ones.raw", std::string(8192, '\xff'));
    dir_.write("tmpl-short.raw", template_image().raw().substr(0, 8));
    dir_.write("flash", flash_partition());
    std::string p = flash_partition();
    p[0x1200 + 100] ^= 1;
    dir_.write("flash-damaged", p);
    dir_.write("flash-cut", flash_partition().substr(0, 0x1200 + 1000));
    dir_.write("nul-in-line", std::string("a\0b\ncd\n", 7));
    // Text through the first 512 bytes, then NULs.
    dir_.write("text-then-nul", std::string(600, 'x') + "\n" + std::string(600, '\0'));
    dir_.write("erased", std::string(65536, '\xff'));
    ImageBytes small = v4k_image();
    small.u16(0, 2);  // Length 2: no layout's size
    dir_.write("small", small.dump());
    dir_.write("bad-line", "0000: zz\n" + v4k_image().dump());
    // The first two lines only: words 0x10 to 0xbb of the region not given.
    dir_.write("v4k-head", v4k_image().dump().substr(0, 2 * 46));
    // The v4k image's first eight bytes written as byte values.
    dir_.write("bytes", "0000: 78 01 df 2e 0e e0 00 00\n0008: 37 00 1f 00 02 1b 2c 40\n");
    // A name that would forge a verdict line for a damaged image.
    dir_.write("x: v4k image, intact: decode with nvsolo\nbad", damaged_image().dump());
    dir_.write("bad\033[1m\\line", "0000: zz\n" + v4k_image().dump());
  }
  std::string d(const std::string &name) const { return dir_.path() + "/" + name; }
  TempDir dir_;
};

struct Case {
  const char *name;
  std::vector<std::string> args;  // $D: the fixtures' directory
  int status;
  std::string out;                // $D as above
  std::string err;
  std::string stdin_name = "";    // a fixture fed on standard input
};

const std::string kNoSuch = "No such file or directory";

const std::vector<Case> kCases = {
    // Each layout, identified by its Length, then its checksum.
    {"v4k", {"$D/v4k"}, 0, v4k_text("$D/v4k"), ""},
    {"dual-band", {"$D/dual"}, 0, dual_text("$D/dual"), ""},
    {"template", {"$D/tmpl"}, 0, template_text("$D/tmpl"), ""},
    {"damaged: its layout and decoder named", {"$D/damaged"}, 1, damaged_text("$D/damaged"),
     ""},
    {"a Length of no layout: unknown", {"$D/small"}, 1, small_text("$D/small", kUnknown), ""},
    {"empty file: blank 0x00", {"$D/empty"}, 1, blank_text("$D/empty", "0x00"), ""},
    {"blank 0xff", {"$D/ones"}, 1, blank_text("$D/ones", "0xff"), ""},
    {"several files, mixed: not intact", {"$D/v4k", "$D/empty", "$D/tmpl"}, 1,
     v4k_text("$D/v4k") + blank_text("$D/empty", "0x00") + template_text("$D/tmpl"), ""},
    {"several files, all intact", {"$D/dual", "$D/v4k"}, 0,
     dual_text("$D/dual") + v4k_text("$D/v4k"), ""},
    // Trouble wins over an image that is not intact, and the other files are
    // still checked.
    {"a missing file among others", {"$D/none", "$D/empty", "$D/v4k"}, 2,
     blank_text("$D/empty", "0x00") + v4k_text("$D/v4k"),
     "nvcheck: $D/none: " + kNoSuch + "\n"},
    {"a directory", {"$D", "$D/v4k"}, 2, v4k_text("$D/v4k"),
     "nvcheck: $D: Is a directory\n"},
    {"the loader's warnings", {"$D/bad-line"}, 0, v4k_text("$D/bad-line"),
     "nvcheck: $D/bad-line: line 1: not a dump line, skipped\n"},
    // Control bytes and backslashes in names, escaped in the text and the
    // messages.
    {"a name's newline cannot forge a verdict line",
     {"$D/x: v4k image, intact: decode with nvsolo\nbad"}, 1,
     damaged_text("$D/x: v4k image, intact: decode with nvsolo\\012bad"), ""},
    {"escapes in a warning", {"$D/bad\033[1m\\line"}, 0,
     "$D/bad\\033[1m\\134line: v4k image, intact: decode with nvsolo "
     "'$D/bad\\033[1m\\134line'\n" + kV4kSummary + kCheckedFindings,
     "nvcheck: $D/bad\\033[1m\\134line: line 1: not a dump line, skipped\n"},
    {"escapes in a failure", {"$D/no\nne"}, 2, "", "nvcheck: $D/no\\012ne: " + kNoSuch + "\n"},
    {"escapes in -t's argument", {"-t", "v4k\n", "$D/v4k"}, 2, "",
     std::string("nvcheck: v4k\\012: no such layout (dual, v4k or template)\n") + kUsage},

    // Byte order: a dump is read little-endian, but its big-endian fields
    // are told, and how to decode them.
    {"a dump of a big-endian image", {"$D/dual-be"}, 0,
     "$D/dual-be: dual-band image, intact: decode with nvdual -e big $D/dual-be\n"
     "  Version 0xe00e (14.14), Length 0x0cb8 (3256 bytes), Checksum 0x7f64, as expected\n" +
         kMacLine + "  big-endian fields\n" + kCheckedFindings,
     ""},
    {"-e big on it: the same", {"-e", "big", "$D/dual-be"}, 0,
     "$D/dual-be: dual-band image, intact: decode with nvdual -e big $D/dual-be\n"
     "  Version 0xe00e (14.14), Length 0x0cb8 (3256 bytes), Checksum 0x7f64, as expected\n" +
         kMacLine + "  big-endian fields\n" + kCheckedFindings,
     ""},
    // Read little-endian: Length 0xb80c, Version 0x0ee0, RegDomain 0x3700 0x1f00.
    {"-e little on it: no layout's Length that way", {"-elittle", "$D/dual-be"}, 1,
     "$D/dual-be: unknown image: its Length is no layout's size in the byte order asked "
     "for, and the header is not a template's\n"
     "  Version 0x0ee0 (0.3808), Length 0xb80c (47116 bytes), Checksum 0x647f\n"
     "  MAC 02:1b:2c:40:51:6a, RegDomain 0x3700 0x1f00, RxMask 0x01, TxMask 0x01\n",
     ""},
    {"-e with no such order", {"-e", "middle", "$D/v4k"}, 2, "",
     "nvcheck: middle: no such byte order (big or little)\n" + std::string(kUsage)},

    // Layouts asked for: only an intact image of that layout passes.
    {"-t dual on a v4k image", {"-t", "dual", "$D/v4k"}, 1,
     "$D/v4k: not an intact dual-band image: it reads as a v4k image: decode with nvsolo "
     "$D/v4k\n" +
         kV4kSummary,
     ""},
    {"-t v4k on a dual-band image", {"-tv4k", "$D/dual"}, 1,
     "$D/dual: not an intact v4k image: it reads as a dual-band image: decode with nvdual "
     "$D/dual\n" +
         kDualSummary,
     ""},
    {"-t v4k on a damaged v4k image", {"-t", "v4k", "$D/damaged"}, 1,
     "$D/damaged: not an intact v4k image: checksum 0x2edf, expected 0x2ede "
     "(decoder: nvsolo)\n" + kDamagedSummary,
     ""},
    {"-t v4k on a Length of no layout", {"-t", "v4k", "$D/small"}, 1,
     small_text("$D/small", "not an intact v4k image: it reads as no known layout"), ""},
    {"-t template on a blank image", {"-t", "template", "$D/empty"}, 1,
     "$D/empty: not an intact template image: blank, every byte 0x00\n", ""},
    {"-t dual on a blank image", {"-t", "dual", "$D/ones"}, 1,
     "$D/ones: not an intact dual-band image: blank, every byte 0xff\n", ""},
    {"-t template on a v4k image", {"-t", "template", "$D/v4k"}, 1,
     "$D/v4k: not an intact template image: it reads as a v4k image: decode with nvsolo "
     "$D/v4k\n" +
         kV4kSummary,
     ""},
    {"-t template on a template image", {"-t", "template", "$D/tmpl"}, 0,
     template_text("$D/tmpl"), ""},
    {"-t with no such layout", {"-t", "v4", "$D/v4k"}, 2, "",
     "nvcheck: v4: no such layout (dual, v4k or template)\n" + std::string(kUsage)},

    // -q: the status only.
    {"-q, intact", {"-q", "$D/v4k", "$D/dual"}, 0, "", ""},
    {"-q, not intact", {"-q", "$D/v4k", "$D/damaged"}, 1, "", ""},
    {"-q, trouble", {"-q", "$D/none", "$D/damaged"}, 2, "",
     "nvcheck: $D/none: " + kNoSuch + "\n"},

    // -j: one object per line.
    {"-j, every layout",
     {"-j", "$D/v4k", "$D/dual", "$D/tmpl", "$D/empty", "$D/damaged"}, 1,
     "{\"file\":\"$D/v4k\",\"layout\":\"v4k\",\"intact\":true,\"decoder\":\"nvsolo\","
     "\"checksum\":{\"stored\":11999,\"expected\":11999}" +
         json_tail("\"little\"", "\"nvsolo $D/v4k\"", kCheckedJson) +
         "{\"file\":\"$D/dual\",\"layout\":\"dual\",\"intact\":true,\"decoder\":\"nvdual\","
         "\"checksum\":{\"stored\":12587,\"expected\":12587}" +
         json_tail("\"little\"", "\"nvdual $D/dual\"", kCheckedJson) +
         "{\"file\":\"$D/tmpl\",\"layout\":\"template\",\"intact\":true,\"decoder\":\"nvtmpl\"" +
         json_tail("\"little\"", "\"nvtmpl $D/tmpl\"", kTemplateJson) +
         "{\"file\":\"$D/empty\",\"layout\":\"blank\",\"intact\":false,\"decoder\":null" +
         json_tail("null", "null") +
         "{\"file\":\"$D/damaged\",\"layout\":\"v4k\",\"intact\":false,\"decoder\":\"nvsolo\","
         "\"checksum\":{\"stored\":11999,\"expected\":11998}" +
         json_tail("\"little\"", "\"nvsolo $D/damaged\""),
     ""},
    {"-j, a layout asked for: the decoder of what the image reads as",
     {"-j", "-t", "v4k", "$D/dual", "$D/small", "$D/empty"}, 1,
     "{\"file\":\"$D/dual\",\"layout\":\"v4k\",\"intact\":false,\"decoder\":\"nvdual\","
     "\"checksum\":{\"stored\":12587,\"expected\":12587}" +
         json_tail("\"little\"", "\"nvdual $D/dual\"") +
         "{\"file\":\"$D/small\",\"layout\":\"v4k\",\"intact\":false,\"decoder\":null" +
         json_tail("null", "null") +
         "{\"file\":\"$D/empty\",\"layout\":\"v4k\",\"intact\":false,\"decoder\":null" +
         json_tail("null", "null"),
     ""},
    {"-j, trouble: an object with the error", {"-j", "$D/none", "$D/tmpl"}, 2,
     "{\"file\":\"$D/none\",\"error\":\"" + kNoSuch + "\"}\n"
     "{\"file\":\"$D/tmpl\",\"layout\":\"template\",\"intact\":true,\"decoder\":\"nvtmpl\"" +
         json_tail("\"little\"", "\"nvtmpl $D/tmpl\"", kTemplateJson),
     "nvcheck: $D/none: " + kNoSuch + "\n"},
    {"the last of -q and -j counts", {"-j", "-q", "$D/v4k"}, 0, "", ""},

    // Raw images.
    {"raw, exactly an image", {"-r", "$D/v4k.raw"}, 0, v4k_text("$D/v4k.raw", "-r "), ""},
    {"raw, short: the rest zero", {"-r", "$D/v4k-short.raw"}, 0,
     v4k_text("$D/v4k-short.raw", "-r "), ""},
    {"raw, longer than an image: searched", {"-r", "$D/v4k-long.raw"}, 0,
     "$D/v4k-long.raw at 0x0: v4k image, intact: decode with nvsolo -r -o 0x0 "
     "$D/v4k-long.raw\n" +
         kV4kSummary + kCheckedFindings + "$D/v4k-long.raw: 1 image found in 8292 bytes\n",
     ""},
    {"raw, empty: all zero", {"-r", "$D/empty"}, 1,
     blank_text("$D/empty", "0x00") + "$D/empty: 0 images found in 0 bytes\n", ""},
    {"raw, erased", {"-r", "$D/ones.raw"}, 1,
     blank_text("$D/ones.raw", "0xff") + "$D/ones.raw: 0 images found in 8192 bytes\n", ""},
    {"raw, the header alone", {"-r", "$D/tmpl-short.raw"}, 0,
     template_text("$D/tmpl-short.raw", "-r "), ""},
    // Without -r: the first bytes are not text, so the input is a raw image
    // (a card's 376 bytes are not a blank dump), and the command needs no -r.
    {"raw without -r, short", {"$D/v4k-short.raw"}, 0, v4k_text("$D/v4k-short.raw"), ""},
    {"raw without -r, the header alone", {"$D/tmpl-short.raw"}, 0,
     template_text("$D/tmpl-short.raw"), ""},
    {"raw without -r, empty: still a blank dump", {"$D/empty"}, 1,
     blank_text("$D/empty", "0x00"), ""},
    // a\0b\ncd\n: Length 0x0061, Checksum 0x0a62, Version 0x6463, the rest zero.
    {"a NUL inside a line: not text", {"$D/nul-in-line"}, 1,
     "$D/nul-in-line: " + std::string(kUnknown) + "\n"
     "  Version 0x6463 (6.1123), Length 0x0061 (97 bytes), Checksum 0x0a62\n"
     "  MAC 00:00:00:00:00:00, RegDomain 0x0000 0x0000, RxMask 0x00, TxMask 0x00\n"
     "$D/nul-in-line: 0 images found in 7 bytes\n",
     ""},

    // Flash copies: every image found, where, and how to decode it.
    {"a partition", {"-r", "$D/flash"}, 0,
     flash_dual_text("$D/flash", true) + flash_template_text("$D/flash") +
         "$D/flash: 2 images found in 65536 bytes\n",
     ""},
    {"a partition, templates only", {"-r", "-t", "template", "$D/flash"}, 0,
     flash_template_text("$D/flash") + "$D/flash: 1 image found in 65536 bytes\n", ""},
    // Forced big-endian, a template is read so, as at its offset; the
    // command says -e, which the decoder cannot find out from the header.
    {"a partition, templates forced big-endian", {"-r", "-e", "big", "-t", "template", "$D/flash"},
     0,
     "$D/flash at 0x5000: template image (this layout has no checksum): decode with "
     "nvtmpl -e big -r -o 0x5000 $D/flash\n"
     "  Version 2, Template 1, MAC 02:1b:2c:4d:5e:6f\n"
     "  big-endian fields\n" +
         kTemplateFindings + "$D/flash: 1 image found in 65536 bytes\n",
     ""},
    {"a partition, v4k images only: none", {"-r", "-t", "v4k", "$D/flash"}, 1,
     "$D/flash: not an intact v4k image: it reads as no known layout\n"
     "  Version 0xffff (15.4095), Length 0xffff (65535 bytes), Checksum 0xffff\n"
     "  MAC ff:ff:ff:ff:ff:ff, RegDomain 0xffff 0xffff, RxMask 0xff, TxMask 0xff\n"
     "$D/flash: 0 images found in 65536 bytes\n",
     ""},
    {"a partition, at an offset: the header before it too", {"-r", "-o", "0x1200", "$D/flash"},
     0, flash_dual_text("$D/flash", true), ""},
    {"a partition without -r", {"$D/flash"}, 0,
     flash_dual_text("$D/flash", true, "") + flash_template_text("$D/flash", "") +
         "$D/flash: 2 images found in 65536 bytes\n",
     ""},
    {"a partition without -r, at an offset", {"-o", "0x5000", "$D/flash"}, 0,
     flash_template_text("$D/flash", ""), ""},
    // Images a search must not lose: a damaged one where images are kept
    // (byte 100 of the big-endian image, the high byte of its word: expected
    // 7f64 ^ 0100), and one that the end of the input cuts short.
    {"a partition, a damaged image", {"-r", "$D/flash-damaged"}, 1,
     "$D/flash-damaged at 0x1200: dual-band image, damaged: checksum 0x7f64, expected 0x7e64 "
     "(decoder: nvdual)\n"
     "  Version 0xe00e (14.14), Length 0x0cb8 (3256 bytes), Checksum 0x7f64, expected 0x7e64\n" +
         kMacLine +
         "  big-endian fields; after a 0xa55a header at 0x1000; followed by erased flash from "
         "byte 3256 (read as zero)\n" +
         flash_template_text("$D/flash-damaged") +
         "$D/flash-damaged: 2 images found in 65536 bytes\n",
     ""},
    {"a partition cut short", {"$D/flash-cut"}, 1,
     "$D/flash-cut: a dual-band image's header at 0x1200 runs past the end of the input "
     "(1000 of 3256 bytes)\n"
     "$D/flash-cut: 1 image found in 5608 bytes\n",
     ""},
    {"a partition cut short, JSON", {"-j", "-r", "$D/flash-cut"}, 1,
     "{\"file\":\"$D/flash-cut\",\"layout\":\"unknown\",\"intact\":false,\"decoder\":null,"
     "\"byteOrder\":null,\"offset\":4608,\"header\":4096,\"erasedAfter\":false,"
     "\"command\":null,\"problem\":\"a dual-band image's header at 0x1200 runs past the end "
     "of the input (1000 of 3256 bytes)\",\"findings\":[]}\n",
     ""},
    {"a partition, at an offset in decimal", {"-r", "-o", "20480", "$D/flash"}, 0,
     flash_template_text("$D/flash"), ""},
    {"a partition, JSON", {"-r", "-j", "$D/flash"}, 0,
     "{\"file\":\"$D/flash\",\"layout\":\"dual\",\"intact\":true,\"decoder\":\"nvdual\","
     "\"checksum\":{\"stored\":32612,\"expected\":32612},\"byteOrder\":\"big\","
     "\"offset\":4608,\"header\":4096,\"erasedAfter\":true,"
     "\"command\":\"nvdual -r -o 0x1200 $D/flash\",\"problem\":null,\"findings\":" +
         kCheckedJson +
         "}\n"
         "{\"file\":\"$D/flash\",\"layout\":\"template\",\"intact\":true,\"decoder\":"
         "\"nvtmpl\",\"byteOrder\":\"little\",\"offset\":20480,\"header\":null,"
         "\"erasedAfter\":false,\"command\":\"nvtmpl -r -o 0x5000 $D/flash\",\"problem\":null,"
         "\"findings\":" +
         kTemplateJson + "}\n",
     ""},
    {"erased flash: nothing found", {"-r", "$D/erased"}, 1,
     blank_text("$D/erased", "0xff") + "$D/erased: 0 images found in 65536 bytes\n", ""},
    {"an offset past the end", {"-r", "-o", "65537", "$D/flash"}, 2, "",
     "nvcheck: $D/flash: offset 0x10001 lies beyond the end of the input\n"},
    {"an offset with no number", {"-r", "-o", "0x", "$D/flash"}, 2, "",
     "nvcheck: 0x: not an offset (decimal, or hexadecimal after 0x)\n" + std::string(kUsage)},
    {"an offset with a second prefix", {"-r", "-o", "0x0x1200", "$D/flash"}, 2, "",
     "nvcheck: 0x0x1200: not an offset (decimal, or hexadecimal after 0x)\n" +
         std::string(kUsage)},
    {"an offset with a tab after 0x", {"-r", "-o", "0x\t1200", "$D/flash"}, 2, "",
     "nvcheck: 0x\\0111200: not an offset (decimal, or hexadecimal after 0x)\n" +
         std::string(kUsage)},
    {"an offset with a newline after 0x", {"-r", "-o", "0x\n1200", "$D/flash"}, 2, "",
     "nvcheck: 0x\\0121200: not an offset (decimal, or hexadecimal after 0x)\n" +
         std::string(kUsage)},
    {"an offset in a text dump", {"-o", "0", "$D/v4k"}, 2, "",
     "nvcheck: -o: an offset is for a raw image (-r)\n" + std::string(kUsage)},

    // Inputs that hold no image to identify.
    {"a raw image given as a dump: found raw", {"$D/v4k.raw"}, 0, v4k_text("$D/v4k.raw"), ""},
    // Text at the start, NULs further on: a dump that holds no dump line.
    {"text, then binary", {"$D/text-then-nul"}, 1, "$D/text-then-nul: not a text dump: try -r\n",
     "nvcheck: $D/text-then-nul: line 1: not a dump line, skipped\n"},
    {"a dump given as raw", {"-r", "$D/v4k"}, 1, "$D/v4k: this is a text dump: drop -r\n",
     ""},
    {"a listing of bytes", {"$D/bytes"}, 1,
     "$D/bytes: a listing of bytes, not of 16-bit words (every value is below 0x100): the "
     "dump format gives one 16-bit word per value\n",
     ""},
    {"a dump that stops short of Length", {"$D/v4k-head"}, 0,
     "$D/v4k-head: v4k image, intact: decode with nvsolo $D/v4k-head\n" + kV4kSummary +
         "  the dump stops short of Length: words 0x010-0x0bb not given\n" + kCheckedFindings,
     ""},

    // Standard input.
    {"a dump on standard input", {"-"}, 0, v4k_text("-"), "", "v4k"},
    {"a raw image on standard input", {"-r", "-"}, 0, v4k_text("-", "-r "), "", "v4k.raw"},
    {"a raw image on standard input without -r", {"-"}, 0, v4k_text("-"), "", "v4k.raw"},
    {"a partition on standard input", {"-r", "-"}, 0,
     flash_dual_text("-", true) + flash_template_text("-") +
         "-: 2 images found in 65536 bytes\n",
     "", "flash"},
    {"standard input among files", {"$D/dual", "-", "$D/tmpl"}, 0,
     dual_text("$D/dual") + v4k_text("-") + template_text("$D/tmpl"), "", "v4k"},
    {"standard input twice", {"-", "$D/v4k", "-"}, 2, "",
     "nvcheck: -: standard input named more than once\n" + std::string(kUsage), "v4k"},
    {"warnings name standard input", {"-"}, 0, v4k_text("-"),
     "nvcheck: -: line 1: not a dump line, skipped\n", "bad-line"},
    {"-- ends the options", {"--", "-"}, 0, v4k_text("-"), "", "v4k"},

    // The command line.
    {"no file", {}, 2, "", kUsage},
    {"no file after the options", {"-q", "-r"}, 2, "", kUsage},
    {"--help", {"--help"}, 0, kUsage, ""},
    {"-h", {"-h", "$D/v4k"}, 0, kUsage, ""},
    {"--version", {"--version"}, 0, "nvcheck (wlandiag) " WLANDIAG_VERSION "\n", ""},
    {"an option after a file is a file", {"$D/v4k", "-q"}, 2, v4k_text("$D/v4k"),
     "nvcheck: -q: " + kNoSuch + "\n"},
};

TEST_F(NvcheckTest, Cases) {
  for (const Case &c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args;
    for (const std::string &a : c.args)
      args.push_back(expand(a, "$D", dir_.path()));
    RunOptions opts;
    if (!c.stdin_name.empty())
      opts.stdin_data = read_file(d(c.stdin_name));
    RunResult r = run_program(WL_NVCHECK, args, opts);
    EXPECT_EQ(c.status, r.status);
    EXPECT_EQ(expand(c.out, "$D", dir_.path()), r.out);
    EXPECT_EQ(expand(c.err, "$D", dir_.path()), r.err);
  }
}

TEST_F(NvcheckTest, AnUnknownOptionIsTrouble) {
  RunResult r = run_program(WL_NVCHECK, {"-x", d("v4k")});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("", r.out);
  // The getopt message is the C library's, one line; the usage line follows.
  EXPECT_NE(std::string::npos, r.err.find("x")) << r.err;
  EXPECT_EQ(kUsage, r.err.substr(r.err.find('\n') + 1));
}

TEST_F(NvcheckTest, PipesAndAFileCalledMinus) {
  dir_.write("-", template_image().dump());
  // "./-" is the file; "-" standard input, here a pipe.
  RunResult r = run_program("/bin/sh", {"-c", "cd \"$0\" && cat v4k | \"$1\" ./- -",
                                        dir_.path(), WL_NVCHECK});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(template_text("./-") + v4k_text("-"), r.out);
  EXPECT_EQ("", r.err);
  r = run_program("/bin/sh", {"-c", "cat \"$0\" | \"$1\" -r -", d("flash"), WL_NVCHECK});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(flash_dual_text("-", true) + flash_template_text("-") +
                "-: 2 images found in 65536 bytes\n",
            r.out);
  EXPECT_EQ("", r.err);
}

// A raw image on a pipe whose first read gives one byte: the v4k image's
// Length, 78 01, starts with a printable byte; the second tells it.
TEST_F(NvcheckTest, ARawImageWhoseFirstByteComesAlone) {
  RunResult r = run_program(
      "/bin/sh",
      {"-c", "{ head -c 1 \"$0\"; sleep 0.3; tail -c +2 \"$0\"; } | \"$1\" -",
       d("v4k-short.raw"), WL_NVCHECK});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(v4k_text("-"), r.out);
  EXPECT_EQ("", r.err);
}

// A dump on a pipe whose writer keeps its end open (until nvcheck ends, or
// 30 s have passed and it is killed): its empty line ends it, and the verdict
// comes at once. The image's 512 lines, to fit the pipe.
TEST_F(NvcheckTest, AnEmptyLineOnAnOpenPipeEndsTheDumpAtOnce) {
  const std::string dump = v4k_image().dump();
  const std::string text = dump.substr(0, dump.find("\n1000:") + 1) + "\n";
  RunResult r = run_on_open_pipe(WL_NVCHECK, {"-"}, text, 30000);
  EXPECT_EQ(0, r.status) << "nvcheck waited for the end of its input";
  EXPECT_EQ(v4k_text("-"), r.out);
  EXPECT_EQ("", r.err);
}

TEST_F(NvcheckTest, AnEndlessInputEnds) {
  // Searched as far as the largest flash, 32 MiB.
  RunResult r = run_program(WL_NVCHECK, {"-r", "/dev/zero"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(blank_text("/dev/zero", "0x00") +
                "/dev/zero: 0 images found in 33554432 bytes, searched no further\n",
            r.out);
  EXPECT_EQ("", r.err);
  // Without -r: NULs are not text, so the same.
  r = run_program(WL_NVCHECK, {"/dev/zero"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(blank_text("/dev/zero", "0x00") +
                "/dev/zero: 0 images found in 33554432 bytes, searched no further\n",
            r.out);
  // An offset no seek reaches: read as far as a search reads, and no further.
  r = run_program(WL_NVCHECK, {"-r", "-o", "0xffffffffffffffff", "/dev/zero"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ("nvcheck: /dev/zero: offset 0xffffffffffffffff lies past the first 32 MiB, as far "
            "as the input is read without a seek\n",
            r.err);
  // A device that seeks is sought to the offset, however far.
  r = run_program(WL_NVCHECK, {"-o", "0x7fffffffffff0000", "/dev/zero"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("/dev/zero at 0x7fffffffffff0000: blank image, every byte 0x00 (erased or never "
            "written): nothing to decode\n",
            r.out);
  EXPECT_EQ("", r.err);
  // The same through a pipe, at an offset past what is read of it.
  r = run_program("/bin/sh", {"-c", "cat /dev/zero | \"$0\" -r -o 0x2000201 -", WL_NVCHECK});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("nvcheck: -: offset 0x2000201 lies past the first 32 MiB, as far as the input is "
            "read without a seek\n",
            r.err);
}

TEST_F(NvcheckTest, JsonNamesAreEscapedWhateverTheirBytes) {
  const std::string name = "q\"b\\s\tc\x01\x7f\xe9\xff.dump";
  dir_.write(name, v4k_image().dump());
  RunResult r = run_program(WL_NVCHECK, {"-j", d(name)});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("{\"file\":\"" + dir_.path() +
                "/q\\\"b\\\\s\\tc\\u0001\\u007f\\u00e9\\u00ff.dump\",\"layout\":\"v4k\","
                "\"intact\":true,\"decoder\":\"nvsolo\","
                "\"checksum\":{\"stored\":11999,\"expected\":11999}" +
                json_tail("\"little\"",
                          "\"nvsolo '" + dir_.path() +
                              "/q\\\"b\\\\s\\tc\\u0001\\u007f\\u00e9\\u00ff.dump'\"",
                          kCheckedJson),
            r.out);
  JsonValue v;
  std::string err;
  ASSERT_TRUE(json_parse(r.out.substr(0, r.out.size() - 1), &v, &err)) << err;
  std::string bytes;
  ASSERT_TRUE(json_latin1_bytes(v.get("file")->str, &bytes));
  EXPECT_EQ(d(name), bytes);
}

TEST_F(NvcheckTest, StandardOutputThatCannotBeWrittenIsTrouble) {
  RunOptions opts;
  opts.stdout_path = "/dev/full";
  RunResult r = run_program(WL_NVCHECK, {d("v4k")}, opts);
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("nvcheck: stdout: No space left on device\n", r.err);
}

// The lines of s that are exactly line.
size_t count_lines(const std::string &s, const std::string &line) {
  size_t n = 0;
  for (size_t at = 0; (at = s.find(line + "\n", at)) != std::string::npos; at += line.size())
    n += at == 0 || s[at - 1] == '\n';
  return n;
}

TEST(NvcheckSamples, EachIntactWithItsDecoder) {
  const std::string dir = std::string(WL_SOURCE_DIR) + "/samples/";
  struct {
    const char *sample, *decoder;
  } samples[] = {
      {"dual-closed.dump", "nvdual"},
      {"dual-open.dump", "nvdual"},
      {"v4k.dump", "nvsolo"},
      {"tmpl.dump", "nvtmpl"},
  };
  for (const auto &s : samples) {
    RunResult r = run_program(WL_NVCHECK, {"-j", dir + s.sample});
    EXPECT_EQ(0, r.status) << s.sample;
    JsonValue v;
    std::string err;
    ASSERT_TRUE(json_parse(r.out.substr(0, r.out.size() - 1), &v, &err)) << err;
    EXPECT_TRUE(v.get("intact")->boolean) << s.sample;
    EXPECT_EQ(s.decoder, v.get("decoder")->str) << s.sample;
    // They look like real radios: not one finding.
    ASSERT_NE(nullptr, v.get("findings"));
    EXPECT_EQ(JsonValue::ARRAY, v.get("findings")->kind);
    EXPECT_EQ(0u, v.get("findings")->items.size()) << r.out;
    r = run_program(WL_NVCHECK, {dir + s.sample});
    EXPECT_NE(std::string::npos, r.out.find("fields\n  plausible\n")) << r.out;
  }
  RunResult r = run_program(WL_NVCHECK, {"-W", "note", "-r", dir + "partition.bin"});
  EXPECT_EQ(0, r.status) << r.out;
  EXPECT_EQ(2u, count_lines(r.out, "  plausible")) << r.out;
}

// The plausibility rules' findings, after the verdict lines of an image
// that passes.
class NvcheckFindings : public testing::Test {
 protected:
  // The plausible dual-band image with two faults: RegDomain erased (a
  // warning) and 5 GHz pier 3 at 5400 MHz (0x78) after 5500 MHz (an error).
  static ImageBytes faulty(bool big) {
    ImageBytes b = plausible::dual(big);
    b.u16(8, 0xffff);
    b.u8(offsetof(DualImage, calFreqPier5G) + 3, 0x78);
    put_checksum(b);
    return b;
  }
  void SetUp() override {
    dir_.write("plausible", plausible::dual().dump());
    dir_.write("faulty", faulty(false).dump());
    dir_.write("faulty-be", faulty(true).dump());
    dir_.write("faulty.raw", faulty(false).raw());
    dir_.write("faulty-be.raw", faulty(true).raw());
    std::string flash(65536, '\xff');
    flash.replace(0x1200, DUAL_STORED_BYTES, faulty(true).raw().substr(0, DUAL_STORED_BYTES));
    dir_.write("flash", flash);
    ImageBytes note = plausible::v4k();
    const unsigned kPlaceholder[] = {0x00, 0x02, 0x03, 0x04, 0x05, 0x06};
    for (size_t i = 0; i < 6; i++)
      note.u8(12 + i, kPlaceholder[i]);
    put_checksum(note);
    dir_.write("note", note.dump());
  }
  std::string d(const std::string &name) const { return dir_.path() + "/" + name; }
  TempDir dir_;
};

const std::string kFaultyFindings =
    "  warning: base.RegDomain.0: 0xffff: the driver falls back to a default\n"
    "  error: calPiers.calFreqPier5G.3: 5400 MHz after 5500 MHz: piers must ascend\n"
    "  1 error, 1 warning\n";

// The end of a text report: the byte order line, then the findings.
bool ends_with(const std::string &s, const std::string &end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST_F(NvcheckFindings, PlausibleOrEachFindingOnItsLine) {
  RunResult r = run_program(WL_NVCHECK, {d("plausible")});
  EXPECT_EQ(0, r.status);
  EXPECT_TRUE(ends_with(r.out, "  little-endian fields\n  plausible\n")) << r.out;
  r = run_program(WL_NVCHECK, {d("faulty")});
  EXPECT_EQ(0, r.status) << "findings leave the status alone";
  EXPECT_TRUE(ends_with(r.out, "  little-endian fields\n" + kFaultyFindings)) << r.out;
  r = run_program(WL_NVCHECK, {d("note")});
  EXPECT_TRUE(ends_with(r.out, "  note: base.MAC: 00:02:03:04:05:06: a placeholder\n"
                               "  1 note\n"))
      << r.out;
}

// One image, five ways in: the same findings, from the same paths.
TEST_F(NvcheckFindings, TheSameWhereverTheImageComesFrom) {
  const std::string kJson =
      "\"findings\":[{\"severity\":\"warning\",\"rule\":\"regdomain.unset\","
      "\"path\":\"base.RegDomain.0\",\"message\":\"0xffff: the driver falls back "
      "to a default\"},{\"severity\":\"error\",\"rule\":\"piers.order\","
      "\"path\":\"calPiers.calFreqPier5G.3\",\"message\":\"5400 MHz after 5500 MHz: piers "
      "must ascend\"}]}\n";
  const std::vector<std::vector<std::string>> kForms = {
      {d("faulty")},
      {d("faulty-be")},
      {"-r", d("faulty.raw")},
      {"-r", d("faulty-be.raw")},
      {"-r", "-o", "0x1200", d("flash")},
      {"-r", d("flash")},
  };
  for (const auto &form : kForms) {
    std::vector<std::string> args = {"-j"};
    args.insert(args.end(), form.begin(), form.end());
    RunResult r = run_program(WL_NVCHECK, args);
    EXPECT_EQ(0, r.status) << form.back();
    EXPECT_TRUE(ends_with(r.out, kJson)) << r.out;
    // And in text, with the same lines.
    args.erase(args.begin());
    r = run_program(WL_NVCHECK, args);
    std::string text = r.out;
    if (form.size() == 2 && form[0] == "-r" && form[1] == d("flash"))
      text = text.substr(0, text.rfind(d("flash") + ": 1 image found"));
    EXPECT_TRUE(ends_with(text, kFaultyFindings)) << r.out;
  }
}

TEST_F(NvcheckFindings, WarningLevels) {
  const std::string kUsageW = kUsage;
  const struct {
    std::vector<std::string> args;
    int status;
    bool quiet;
  } kLevels[] = {
      {{"-W", "error", d("faulty")}, 1, false},
      {{"-Werror", "-q", d("faulty")}, 1, true},
      {{"-q", "-W", "warning", d("plausible"), d("faulty")}, 1, true},
      {{"-W", "warning", d("note")}, 0, false},
      {{"-W", "note", d("note")}, 1, false},
      {{"-j", "-W", "note", d("note")}, 1, false},
      {{"-W", "note", d("plausible")}, 0, false},
      {{"-W", "note", "-q", d("plausible")}, 0, true},
      // Not intact stays 1; trouble stays 2.
      {{"-W", "error", "-q", d("faulty"), d("none")}, 2, true},
  };
  for (const auto &c : kLevels) {
    RunResult r = run_program(WL_NVCHECK, c.args);
    EXPECT_EQ(c.status, r.status) << c.args[1];
    if (c.quiet) {
      EXPECT_EQ("", r.out);
    }
  }
  RunResult r = run_program(WL_NVCHECK, {"-W", "errors", d("faulty")});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ("nvcheck: errors: no such level (error, warning or note)\n" + kUsageW, r.err);
}

}  // namespace

namespace {

// nvcheck's verdict and the decoders' warnings come from one identification:
// on each image, the decoder nvcheck names is quiet, and every other decoder
// names that one in its warning (a template's header points nvdual and
// nvsolo to nvtmpl; a dump's big-endian fields point to -e big).
TEST(NvcheckAndDecoders, AgreeOnEveryImage) {
  TempDir dir;
  ImageBytes damaged = dual_image();
  damaged.u8(100, 0x01);
  const struct {
    const char *name;
    std::string dump;
    const char *decoder;  // what nvcheck names, nullptr for none
    bool big;             // the decoder is told -e big
  } images[] = {
      {"dual", dual_image().dump(), "nvdual", false},
      {"v4k", v4k_image().dump(), "nvsolo", false},
      {"template", template_image().dump(), "nvtmpl", false},
      {"damaged dual-band", damaged.dump(), "nvdual", false},
      {"big-endian v4k", v4k_image(true).dump(), "nvsolo", true},
      {"unknown", ImageBytes().dump().replace(6, 4, "1234"), nullptr, false},
  };
  const struct {
    const char *name, *path;
  } decoders[] = {{"nvdual", WL_NVDUAL}, {"nvsolo", WL_NVSOLO}, {"nvtmpl", WL_NVTMPL}};
  for (const auto &i : images) {
    SCOPED_TRACE(i.name);
    const std::string file = dir.write("image", i.dump);
    RunResult check = run_program(WL_NVCHECK, {"-j", file});
    JsonValue v;
    std::string err;
    ASSERT_TRUE(json_parse(check.out.substr(0, check.out.size() - 1), &v, &err)) << err;
    const JsonValue *named = v.get("decoder");
    ASSERT_NE(nullptr, named);
    EXPECT_EQ(i.decoder == nullptr ? "" : i.decoder, named->str);
    for (const auto &d : decoders) {
      RunResult r = run_program(d.path, {file});
      EXPECT_EQ(0, r.status);
      if (i.decoder == nullptr) {
        EXPECT_EQ("", r.err) << d.name;
      } else if (i.big) {
        EXPECT_NE(std::string::npos,
                  r.err.find(std::string("try ") + i.decoder + " -e big\n"))
            << d.name << ": " << r.err;
      } else if (std::string(d.name) == i.decoder) {
        EXPECT_EQ("", r.err) << d.name;
      } else {
        EXPECT_NE(std::string::npos, r.err.find(std::string("? try ") + i.decoder + "\n"))
            << d.name << ": " << r.err;
      }
    }
  }
}

}  // namespace
