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
#include "run_program.h"
#include "text.h"

namespace {

// The v4k image with bit 0 of byte 100 changed: both regions (Length 376)
// expect 2edf ^ 0001 = 2ede (11998).
ImageBytes damaged_image() {
  ImageBytes img = v4k_image();
  img.u8(100, 0x01);
  return img;
}

const std::string kMacLine =
    "  MAC 02:1b:2c:40:51:6a, RegDomain 0x0037 0x001f, RxMask 0x01, TxMask 0x01\n";

std::string v4k_text(const std::string &file) {
  return file + ": v4k image, intact: decode with nvsolo\n"
         "  Version 0xe00e, Length 0x0178 (376 bytes), Checksum 0x2edf, as expected\n" +
         kMacLine;
}

std::string dual_text(const std::string &file) {
  return file + ": dual-band image, intact: decode with nvdual\n"
         "  Version 0xe00e, Length 0x0cb8 (3256 bytes), Checksum 0x312b, as expected\n" +
         kMacLine;
}

std::string template_text(const std::string &file) {
  return file + ": template image (this layout has no checksum): decode with nvtmpl\n"
         "  Version 2, Template 1, MAC 02:1b:2c:4d:5e:6f\n";
}

std::string blank_text(const std::string &file, const char *fill) {
  return file + ": blank image, every byte " + fill +
         " (erased or never written): nothing to decode\n";
}

std::string unknown_text(const std::string &file) {
  return file + ": unknown image: neither the v4k nor the dual-band checksum holds, "
         "and the header is not a template's\n"
         "  Version 0xe00e, Length 0x0178 (376 bytes), Checksum 0x2edf, "
         "expected 0x2ede as v4k, 0x2ede as dual-band\n" +
         kMacLine;
}

const char kUsage[] = "Usage: " WL_NVCHECK " [-q | -j] [-r] [-t dual|v4k|template] file ...\n";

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
    ImageBytes small = v4k_image();
    small.u16(4, 2);  // Length 2: the region ends before the Checksum
    dir_.write("small", small.dump());
    dir_.write("bad-line", "0000: zz\n" + v4k_image().dump());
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
    // Each layout, identified.
    {"v4k", {"$D/v4k"}, 0, v4k_text("$D/v4k"), ""},
    {"dual-band", {"$D/dual"}, 0, dual_text("$D/dual"), ""},
    {"template", {"$D/tmpl"}, 0, template_text("$D/tmpl"), ""},
    {"damaged", {"$D/damaged"}, 1, unknown_text("$D/damaged"), ""},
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
     unknown_text("$D/x: v4k image, intact: decode with nvsolo\\012bad"), ""},
    {"escapes in a warning", {"$D/bad\033[1m\\line"}, 0,
     v4k_text("$D/bad\\033[1m\\134line"),
     "nvcheck: $D/bad\\033[1m\\134line: line 1: not a dump line, skipped\n"},
    {"escapes in a failure", {"$D/no\nne"}, 2, "", "nvcheck: $D/no\\012ne: " + kNoSuch + "\n"},
    {"escapes in -t's argument", {"-t", "v4k\n", "$D/v4k"}, 2, "",
     std::string("nvcheck: v4k\\012: no such layout (dual, v4k or template)\n") + kUsage},

    // Layouts asked for.
    {"-t dual on a v4k image: its Length keeps the sum to the v4k region",
     {"-t", "dual", "$D/v4k"}, 0,
     "$D/v4k: dual-band image, intact: decode with nvdual\n"
     "  Version 0xe00e, Length 0x0178 (376 bytes), Checksum 0x2edf, as expected\n" +
         kMacLine,
     ""},
    {"-t v4k on a dual-band image", {"-tv4k", "$D/dual"}, 1,
     "$D/dual: not an intact v4k image: its checksum does not hold "
     "(it reads as a dual-band image: nvdual)\n"
     "  Version 0xe00e, Length 0x0cb8 (3256 bytes), Checksum 0x312b, expected 0x231f\n" +
         kMacLine,
     ""},
    {"-t v4k, a Length that covers no checksum", {"-t", "v4k", "$D/small"}, 1,
     "$D/small: not an intact v4k image: its checksum does not hold\n"
     "  Version 0xe00e, Length 0x0002 (2 bytes), Checksum 0x2edf, "
     "none expected (Length covers no checksum)\n" +
         kMacLine,
     ""},
    {"-t template on a blank image", {"-t", "template", "$D/empty"}, 1,
     "$D/empty: not an intact template image: blank, every byte 0x00\n", ""},
    {"-t dual on a blank image", {"-t", "dual", "$D/ones"}, 1,
     "$D/ones: not an intact dual-band image: blank, every byte 0xff\n", ""},
    {"-t template on a v4k image reads its header as a template's",
     {"-t", "template", "$D/v4k"}, 0,
     "$D/v4k: template image (this layout has no checksum): decode with nvtmpl\n"
     "  Version 14, Template 224, MAC df:2e:78:01:00:00\n",
     ""},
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
     "\"checksum\":{\"stored\":11999,\"expected\":11999}}\n"
     "{\"file\":\"$D/dual\",\"layout\":\"dual\",\"intact\":true,\"decoder\":\"nvdual\","
     "\"checksum\":{\"stored\":12587,\"expected\":12587}}\n"
     "{\"file\":\"$D/tmpl\",\"layout\":\"template\",\"intact\":true,\"decoder\":\"nvtmpl\"}\n"
     "{\"file\":\"$D/empty\",\"layout\":\"blank\",\"intact\":false,\"decoder\":null}\n"
     "{\"file\":\"$D/damaged\",\"layout\":\"unknown\",\"intact\":false,\"decoder\":null}\n",
     ""},
    {"-j, forced layouts",
     {"-j", "-t", "v4k", "$D/dual", "$D/small", "$D/empty"}, 1,
     "{\"file\":\"$D/dual\",\"layout\":\"v4k\",\"intact\":false,\"decoder\":\"nvsolo\","
     "\"checksum\":{\"stored\":12587,\"expected\":8991}}\n"
     "{\"file\":\"$D/small\",\"layout\":\"v4k\",\"intact\":false,\"decoder\":\"nvsolo\","
     "\"checksum\":{\"stored\":11999,\"expected\":null}}\n"
     "{\"file\":\"$D/empty\",\"layout\":\"v4k\",\"intact\":false,\"decoder\":\"nvsolo\","
     "\"checksum\":{\"stored\":0,\"expected\":null}}\n",
     ""},
    {"-j, trouble: nothing for that file", {"-j", "$D/none", "$D/tmpl"}, 2,
     "{\"file\":\"$D/tmpl\",\"layout\":\"template\",\"intact\":true,\"decoder\":\"nvtmpl\"}\n",
     "nvcheck: $D/none: " + kNoSuch + "\n"},
    {"the last of -q and -j counts", {"-j", "-q", "$D/v4k"}, 0, "", ""},

    // Raw images.
    {"raw, exactly an image", {"-r", "$D/v4k.raw"}, 0, v4k_text("$D/v4k.raw"), ""},
    {"raw, short: the rest zero", {"-r", "$D/v4k-short.raw"}, 0,
     v4k_text("$D/v4k-short.raw"), ""},
    {"raw, long: read up to 8192 bytes, one warning", {"-r", "$D/v4k-long.raw"}, 0,
     v4k_text("$D/v4k-long.raw"),
     "nvcheck: $D/v4k-long.raw: longer than the 8192 bytes of an image, the rest ignored\n"},
    {"raw, empty: all zero", {"-r", "$D/empty"}, 1, blank_text("$D/empty", "0x00"), ""},
    {"raw, erased", {"-r", "$D/ones.raw"}, 1, blank_text("$D/ones.raw", "0xff"), ""},
    {"raw, the header alone", {"-r", "$D/tmpl-short.raw"}, 0,
     template_text("$D/tmpl-short.raw"), ""},
    {"a dump read as raw is no image", {"-r", "-q", "$D/v4k"}, 1, "",
     "nvcheck: $D/v4k: longer than the 8192 bytes of an image, the rest ignored\n"},

    // Standard input.
    {"a dump on standard input", {"-"}, 0, v4k_text("-"), "", "v4k"},
    {"a raw image on standard input", {"-r", "-"}, 0, v4k_text("-"), "", "v4k.raw"},
    {"standard input among files", {"$D/dual", "-", "$D/tmpl"}, 0,
     dual_text("$D/dual") + v4k_text("-") + template_text("$D/tmpl"), "", "v4k"},
    {"warnings name standard input", {"-"}, 0, v4k_text("-"),
     "nvcheck: stdin: line 1: not a dump line, skipped\n", "bad-line"},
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
  r = run_program("/bin/sh", {"-c", "cat \"$0\" | \"$1\" -r -", d("v4k-long.raw"), WL_NVCHECK});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(v4k_text("-"), r.out);
  EXPECT_EQ("nvcheck: stdin: longer than the 8192 bytes of an image, the rest ignored\n", r.err);
}

// A dump on a pipe whose writer keeps its end open (until nvcheck ends, or 5
// s have passed and it is killed): its empty line ends it, and the verdict
// comes at once. The image's 512 lines, to fit the pipe.
TEST_F(NvcheckTest, AnEmptyLineOnAnOpenPipeEndsTheDumpAtOnce) {
  const std::string dump = v4k_image().dump();
  const std::string text = dump.substr(0, dump.find("\n1000:") + 1) + "\n";
  RunResult r = run_on_open_pipe(WL_NVCHECK, {"-"}, text, 5000);
  EXPECT_EQ(0, r.status) << "nvcheck waited for the end of its input";
  EXPECT_EQ(v4k_text("-"), r.out);
  EXPECT_EQ("", r.err);
}

TEST_F(NvcheckTest, AnEndlessInputEnds) {
  RunResult r = run_program(WL_NVCHECK, {"-r", "/dev/zero"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(blank_text("/dev/zero", "0x00"), r.out);
  EXPECT_EQ("nvcheck: /dev/zero: longer than the 8192 bytes of an image, the rest ignored\n",
            r.err);
  r = run_program(WL_NVCHECK, {"/dev/zero"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(blank_text("/dev/zero", "0x00"), r.out);
}

TEST_F(NvcheckTest, JsonNamesAreEscapedWhateverTheirBytes) {
  const std::string name = "q\"b\\s\tc\x01\x7f\xe9\xff.dump";
  dir_.write(name, v4k_image().dump());
  RunResult r = run_program(WL_NVCHECK, {"-j", d(name)});
  ASSERT_EQ(0, r.status) << r.err;
  EXPECT_EQ("{\"file\":\"" + dir_.path() +
                "/q\\\"b\\\\s\\tc\\u0001\\u007f\\u00e9\\u00ff.dump\",\"layout\":\"v4k\","
                "\"intact\":true,\"decoder\":\"nvsolo\","
                "\"checksum\":{\"stored\":11999,\"expected\":11999}}\n",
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
  }
}

}  // namespace
