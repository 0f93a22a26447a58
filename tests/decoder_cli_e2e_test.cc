// The command line the three decoders share, end to end: one table of cases,
// each run with nvdual, nvsolo and nvtmpl.
#include <string.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_bytes.h"
#include "layout_images.h"
#include "run_program.h"
#include "text.h"

namespace {

struct Decoder {
  const char *name;  // as its messages name it
  const char *path;  // as it is run, and as its usage text shows it
};

const Decoder kDecoders[] = {
    {"nvdual", WL_NVDUAL},
    {"nvsolo", WL_NVSOLO},
    {"nvtmpl", WL_NVTMPL},
};

std::string usage_text(const Decoder &d) {
  return std::string("Usage: ") + d.path + " <eeprom dump file>\n"
         "\n"
         "  The eeprom dump file is a text hexdump of an EEPROM.\n"
         "  The lines must be formatted as follows:\n"
         "  0xAAAA: 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD 0xDD\n"
         "  where each line must have exactly eight data bytes.\n";
}

// What a case expects on standard output.
enum Out {
  NOTHING,
  USAGE,        // the usage text
  HELP,         // the usage text, the line on a dump line's words, the options
  VERSION,      // "PROGRAM (wlandiag) VERSION"
  LISTING,      // the listing of $DUMP given alone
  ZERO_LISTING, // the listing of an empty dump
  HEAD_LISTING, // the listing of the first two lines of $DUMP
  ANY,          // not looked at (standard output cannot be written)
};

// In args and err: $DUMP is a complete dump, $DIR the directory that holds it
// (and no file "none"), $CUT the same dump with an empty line after its
// second line, $P the decoder's name. $DIR/raw holds the dump's image as raw
// bytes, $DIR/raw-head its first 32 bytes (the words of the dump's first two
// lines), $DIR/raw-long the raw image and more bytes after it.
struct CliCase {
  const char *name;
  std::vector<std::string> args;
  int status;
  Out out;
  std::string err;
  bool stdout_full = false;   // standard output is /dev/full
  const char *stdin_file = "";  // the file of $DIR fed on standard input
};

const CliCase kCases[] = {
    {"no argument: the usage text", {}, 127, USAGE, ""},
    {"--help", {"--help"}, 0, HELP, ""},
    {"-h", {"-h"}, 0, HELP, ""},
    {"--help, the rest ignored", {"--help", "$DUMP"}, 0, HELP, ""},
    {"--version", {"--version"}, 0, VERSION, ""},
    {"--version, the rest ignored", {"--version", "$DIR/none"}, 0, VERSION, ""},
    {"a missing dump file", {"$DIR/none"}, 1, NOTHING,
     "$P: fopen: No such file or directory\n"},
    {"a name like an option is a file name", {"-x"}, 1, NOTHING,
     "$P: fopen: No such file or directory\n"},
    {"an option's name with more is a file name", {"--versions"}, 1, NOTHING,
     "$P: fopen: No such file or directory\n"},
    {"a dump named -h, given with its directory", {"$DIR/-h"}, 0, LISTING, ""},
    {"a directory", {"$DIR"}, 1, NOTHING, "$P: $DIR: Is a directory\n"},
    {"standard output on a full disk", {"$DUMP"}, 1, ANY,
     "$P: stdout: No space left on device\n", true},
    {"the usage text on a full disk", {"--help"}, 1, ANY,
     "$P: stdout: No space left on device\n", true},
    {"further arguments are ignored", {"$DUMP", "$DIR/none", "-x"}, 0, LISTING, ""},
    {"an option as a second argument is ignored", {"$DUMP", "--help"}, 0, LISTING, ""},
    {"an endless stream of NULs: not text, so a raw image, all zero",
     {"/dev/zero"}, 0, ZERO_LISTING,
     "$P: /dev/zero: longer than the 8192 bytes of an image, the rest ignored\n"},
    {"an empty line in the middle ends the dump and the line after it is named",
     {"$CUT"}, 0, HEAD_LISTING,
     "$P: $CUT: line 4: dump line after the end of the dump (the empty line 3) ignored\n"},

    // Raw images.
    {"-r: a raw image", {"-r", "$DIR/raw"}, 0, LISTING, ""},
    {"-r: a short raw image leaves the rest zero", {"-r", "$DIR/raw-head"}, 0, HEAD_LISTING,
     ""},
    {"-r: a longer one is read up to 8192 bytes, with one warning", {"-r", "$DIR/raw-long"},
     0, LISTING,
     "$P: $DIR/raw-long: longer than the 8192 bytes of an image, the rest ignored\n"},
    {"-r: an empty file is an all-zero image", {"-r", "$DIR/empty"}, 0, ZERO_LISTING, ""},
    {"-r: an endless input", {"-r", "/dev/zero"}, 0, ZERO_LISTING,
     "$P: /dev/zero: longer than the 8192 bytes of an image, the rest ignored\n"},
    {"-r: a missing file", {"-r", "$DIR/none"}, 1, NOTHING,
     "$P: fopen: No such file or directory\n"},
    {"-r: a directory", {"-r", "$DIR"}, 1, NOTHING, "$P: $DIR: Is a directory\n"},
    {"-r after the dump is ignored", {"$DUMP", "-r"}, 0, LISTING, ""},
    // A raw image needs no -r: its first bytes are not text.
    {"a raw image without -r", {"$DIR/raw"}, 0, LISTING, ""},
    {"a longer one without -r", {"$DIR/raw-long"}, 0, LISTING,
     "$P: $DIR/raw-long: longer than the 8192 bytes of an image, the rest ignored\n"},
    {"a raw image without -r on standard input", {"-"}, 0, LISTING, "", false, "raw"},
    // -r on a text dump: its bytes listed as asked, and a hint.
    {"-r on a text dump", {"-r", "$DUMP"}, 0, ANY,
     "$P: $DUMP: this is a text dump: drop -r\n"
     "$P: $DUMP: longer than the 8192 bytes of an image, the rest ignored\n"},

    // Control bytes and backslashes in names, escaped in the messages.
    {"escapes in a loader's warning", {"$DIR/cut\nx\\"}, 0, HEAD_LISTING,
     "$P: $DIR/cut\\012x\\134: line 4: dump line after the end of the dump (the empty line 3) "
     "ignored\n"},
    {"escapes in a raw image's warning", {"-r", "$DIR/raw\tlong"}, 0, LISTING,
     "$P: $DIR/raw\\011long: longer than the 8192 bytes of an image, the rest ignored\n"},
    {"escapes in a failure", {"$DIR/d\033[2J"}, 1, NOTHING, "$P: $DIR/d\\033[2J: Is a directory\n"},

    // Options as getopt takes them.
    {"-r and -h in one", {"-rh"}, 0, HELP, ""},
    {"-r, then --help", {"-r", "--help"}, 0, HELP, ""},
    {"-r, then --version", {"-r", "--version"}, 0, VERSION, ""},
    {"-r alone: no dump", {"-r"}, 127, USAGE, ""},
    {"-- alone: no dump", {"--"}, 127, USAGE, ""},
    {"--, then the dump", {"--", "$DUMP"}, 0, LISTING, ""},
    {"after --, -h is a file name", {"--", "-h"}, 1, NOTHING,
     "$P: fopen: No such file or directory\n"},
    {"letters that are not all options make a file name", {"-rx"}, 1, NOTHING,
     "$P: fopen: No such file or directory\n"},

    // Byte order and offset.
    {"-e little on a dump: as without it", {"-e", "little", "$DUMP"}, 0, LISTING, ""},
    {"-e and its value in one", {"-jrelittle", "$DIR/raw"}, 0, ANY, ""},
    {"-e without its value", {"-e"}, 127, USAGE,
     "$P: -e: a byte order is needed (big or little)\n"},
    {"-e with another word", {"-e", "middle", "$DUMP"}, 127, USAGE,
     "$P: middle: no such byte order (big or little)\n"},
    {"-o without -r on a text dump", {"-o", "0", "$DUMP"}, 127, USAGE,
     "$P: -o: an offset is for a raw image (-r)\n"},
    {"-o without -r on a raw image", {"-o", "4", "$DIR/raw-shifted"}, 0, LISTING, ""},
    {"-o with no number", {"-r", "-o", "12k", "$DUMP"}, 127, USAGE,
     "$P: 12k: not an offset (decimal, or hexadecimal after 0x)\n"},
    {"-o 0 with -r and its value in one", {"-ro0", "$DIR/raw"}, 0, LISTING, ""},
    {"-o: the image from that byte on", {"-r", "-o", "4", "$DIR/raw-shifted"}, 0, LISTING, ""},
    {"-o in hexadecimal", {"-r", "-o", "0x4", "$DIR/raw-shifted"}, 0, LISTING, ""},
    {"-o past the end", {"-r", "-o", "8193", "$DIR/raw"}, 1, NOTHING,
     "$P: $DIR/raw: offset 0x2001 lies beyond the end of the input\n"},
    {"-o on standard input, read past", {"-r", "-o", "4", "-"}, 0, LISTING, "", false,
     "raw-shifted"},
    // Digits only after 0x, as for decimal; control bytes in the value escaped.
    {"-o with a second prefix", {"-r", "-o", "0x0x4", "$DIR/raw-shifted"}, 127, USAGE,
     "$P: 0x0x4: not an offset (decimal, or hexadecimal after 0x)\n"},
    {"-o with a tab after 0x", {"-r", "-o", "0x\t4", "$DIR/raw-shifted"}, 127, USAGE,
     "$P: 0x\\0114: not an offset (decimal, or hexadecimal after 0x)\n"},
    {"-o with a newline after 0x", {"-r", "-o", "0x\n4", "$DIR/raw-shifted"}, 127, USAGE,
     "$P: 0x\\0124: not an offset (decimal, or hexadecimal after 0x)\n"},
    // An input that cannot be sought to the offset is read no further than
    // a search reads (32 MiB).
    {"-o past what is read of an endless input",
     {"-r", "-o", "0xffffffffffffffff", "/dev/zero"}, 1, NOTHING,
     "$P: /dev/zero: offset 0xffffffffffffffff lies past the first 32 MiB, as far as the "
     "input is read without a seek\n"},

    // Standard input: the same listing as from a file.
    {"a dump on standard input", {"-"}, 0, LISTING, "", false, "dump"},
    {"a raw image on standard input", {"-r", "-"}, 0, LISTING, "", false, "raw"},
    {"the loader's warnings name standard input", {"-"}, 0, HEAD_LISTING,
     "$P: -: line 4: dump line after the end of the dump (the empty line 3) ignored\n",
     false, "cut"},
    {"-- before standard input", {"--", "-"}, 0, LISTING, "", false, "dump"},
};

// s with every var replaced by value.
std::string expand(std::string s, const std::string &var, const std::string &value) {
  for (size_t at; (at = s.find(var)) != std::string::npos;)
    s.replace(at, var.size(), value);
  return s;
}

TEST(DecoderCli, SharedCommandLine) {
  TempDir dir;
  ImageBytes img;
  for (size_t i = 0; i < 8192; i++)
    img.u8(i, (i * 7 + 0x21) & 0xff);  // no layout's Length, no template's header
  const std::string dump = img.dump();
  const std::string head = dump.substr(0, 2 * 46);
  const std::string dump_path = dir.write("dump", dump);
  dir.write("-h", dump);
  const std::string cut_path = dir.write("cut", head + "\n" + dump.substr(2 * 46));
  const std::string head_path = dir.write("head", head);
  const std::string empty_path = dir.write("empty", "");
  dir.write("raw", img.raw());
  dir.write("raw-head", img.raw().substr(0, 32));
  dir.write("raw-long", img.raw() + "more");
  dir.write("raw-shifted", "abcd" + img.raw());
  dir.write("cut\nx\\", head + "\n" + dump.substr(2 * 46));
  dir.write("raw\tlong", img.raw() + "more");
  mkdir((dir.path() + "/d\033[2J").c_str(), 0755);

  for (const Decoder &d : kDecoders) {
    const std::string listing = run_program(d.path, {dump_path}).out;
    const std::string zero_listing = run_program(d.path, {empty_path}).out;
    const std::string head_listing = run_program(d.path, {head_path}).out;
    // The three listings differ, so that each row shows which was printed.
    ASSERT_NE(listing, zero_listing) << d.name;
    ASSERT_NE(listing, head_listing) << d.name;
    ASSERT_NE(head_listing, zero_listing) << d.name;

    for (const CliCase &c : kCases) {
      SCOPED_TRACE(std::string(d.name) + ": " + c.name);
      auto subst = [&](std::string s) {
        s = expand(s, "$DUMP", dump_path);
        s = expand(s, "$CUT", cut_path);
        s = expand(s, "$DIR", dir.path());
        return expand(s, "$P", d.name);
      };
      std::vector<std::string> args;
      for (const std::string &a : c.args)
        args.push_back(subst(a));
      RunOptions opts;
      if (c.stdout_full)
        opts.stdout_path = "/dev/full";
      if (*c.stdin_file != '\0')
        opts.stdin_data = read_file(dir.path() + "/" + c.stdin_file);
      RunResult r = run_program(d.path, args, opts);
      EXPECT_EQ(c.status, r.status);
      EXPECT_EQ(subst(c.err), r.err);
      switch (c.out) {
        case NOTHING:
          EXPECT_EQ("", r.out);
          break;
        case USAGE:
          EXPECT_EQ(usage_text(d), r.out);
          break;
        case HELP:
          EXPECT_EQ(usage_text(d) +
                        "  Each value is one 16-bit word, as nvfetch writes them: "
                        "0000: 0102 0304 ...\n"
                        "  A listing of single bytes (0000: 01 02 03 04 ...) decodes to "
                        "garbage.\n"
                        "  Options: -j JSON, -p one line per field (path, text, JSON), -r raw "
                        "image,\n"
                        "  -e big|little byte order, -o offset in a raw image; a dump file of - "
                        "is\n"
                        "  standard input.\n",
                    r.out);
          // The page quotes the lines after the usage text as printed.
          if (r.out.size() > usage_text(d).size()) {
            EXPECT_NE(read_file(std::string(WL_SOURCE_DIR) + "/man/" + d.name + ".8")
                          .find(r.out.substr(usage_text(d).size())),
                      std::string::npos)
                << "man/" << d.name << ".8 does not quote the --help lines";
          }
          break;
        case VERSION:
          EXPECT_EQ(std::string(d.name) + " (wlandiag) " WLANDIAG_VERSION "\n", r.out);
          break;
        case LISTING:
          EXPECT_EQ(listing, r.out);
          break;
        case ZERO_LISTING:
          EXPECT_EQ(zero_listing, r.out);
          break;
        case HEAD_LISTING:
          EXPECT_EQ(head_listing, r.out);
          break;
        case ANY:
          break;
      }
    }
  }
}

TEST(DecoderCli, StandardInputFromAPipeAndAFileCalledMinus) {
  TempDir dir;
  ImageBytes img;
  for (size_t i = 0; i < 8192; i++)
    img.u8(i, (i * 5 + 0x21) & 0xff);  // no layout's Length, no template's header
  const std::string dump_path = dir.write("dump", img.dump());
  dir.write("-", img.dump());
  for (const Decoder &d : kDecoders) {
    SCOPED_TRACE(d.name);
    const std::string listing = run_program(d.path, {dump_path}).out;
    RunResult r = run_program("/bin/sh", {"-c", "cat \"$0\" | \"$1\" -", dump_path, d.path});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(listing, r.out);
    EXPECT_EQ("", r.err);
    r = run_program("/bin/sh", {"-c", "cd \"$0\" && \"$1\" ./-", dir.path(), d.path});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(listing, r.out);
    EXPECT_EQ("", r.err);
  }
}

// A dump on a pipe whose writer keeps its end open: the empty line ends the
// dump, and the listing comes at once, not when the writer closes (the
// writer here stays open until the decoder ends, or 30 s have passed and it
// is killed). One line, and 40 KB of lines, more than one block of reading.
TEST(DecoderCli, AnEmptyLineOnAnOpenPipeEndsTheDumpAtOnce) {
  ImageBytes img;
  for (size_t i = 0; i < 8192; i++)
    img.u8(i, (i * 3 + 7) & 0xff);
  const std::string full = img.dump();
  const std::string lines[] = {
      "0000: 0102 0304 0506 0708 090a 0b0c 0d0e 0f10\n\n",
      full.substr(0, full.find('\n', 40000) + 1) + "\n",
  };
  for (const Decoder &d : kDecoders) {
    SCOPED_TRACE(d.name);
    for (const std::string &text : lines) {
      RunResult r = run_on_open_pipe(d.path, {"-"}, text, 30000);
      EXPECT_EQ(0, r.status) << "the decoder waited for the end of its input";
      EXPECT_EQ(run_on_file(d.path, text).out, r.out);
      // Both begin with bytes 1..15 twice, a template's header.
      EXPECT_EQ(std::string(d.name) == "nvtmpl"
                    ? ""
                    : std::string(d.name) +
                          ": -: its header is a template's: a template image? try nvtmpl\n",
                r.err);
    }
  }
}

// A decoder run on an image that plainly holds another layout says so in one
// line on standard error; its listing is the one it prints for the image's
// quiet twin, which differs in one printed word (the first, Length, made no
// layout's size), whose text is then put back.
struct LayoutWarning {
  const char *name;
  const char *decoder;
  ImageBytes (*image)();
  ImageBytes (*twin)();
  const char *printed_twin, *printed;  // the twin's text replaced in its listing
  const char *err;                     // after "$P: FILE: "
};

ImageBytes v4k_le() { return v4k_image(); }
ImageBytes dual_le() { return dual_image(); }

// The same images with Length two more: no layout's size.
ImageBytes v4k_twin() {
  ImageBytes img = v4k_image();
  img.u16(0, 0x017a);
  return img;
}

ImageBytes dual_twin() {
  ImageBytes img = dual_image();
  img.u16(0, 0x0cba);
  return img;
}

// A template image whose Template byte is out of range: no template's.
ImageBytes template_twin() {
  ImageBytes img = template_image();
  img.u8(1, 0x10);
  return img;
}

// A dual-band image with its Checksum off by one: damaged, still dual-band.
ImageBytes dual_damaged() {
  ImageBytes img = dual_image();
  img.u16(2, 0x312a);
  return img;
}

const LayoutWarning kLayoutWarnings[] = {
    {"nvdual, a v4k image", "nvdual", v4k_le, v4k_twin, "Length: 0x017a", "Length: 0x0178",
     "its Length is a v4k image's: a v4k image? try nvsolo"},
    {"nvsolo, a dual-band image", "nvsolo", dual_le, dual_twin, "Length: 0x0cba",
     "Length: 0x0cb8", "its Length is a dual-band image's: a dual-band image? try nvdual"},
    // nvtmpl prints bytes 0 and 1 as Version and Template: 0x78 0x01, 0xb8 0x0c.
    {"nvtmpl, a v4k image", "nvtmpl", v4k_le, v4k_twin, "Version: 122,", "Version: 120,",
     "its Length is a v4k image's: a v4k image? try nvsolo"},
    {"nvtmpl, a dual-band image", "nvtmpl", dual_le, dual_twin, "Version: 186,",
     "Version: 184,", "its Length is a dual-band image's: a dual-band image? try nvdual"},
    // Bytes 02 01 read as Length 0x0102, the twin's 02 10 as 0x1002.
    {"nvdual, a template image", "nvdual", template_image, template_twin, "Length: 0x1002",
     "Length: 0x0102", "its header is a template's: a template image? try nvtmpl"},
    {"nvsolo, a template image", "nvsolo", template_image, template_twin, "Length: 0x1002",
     "Length: 0x0102", "its header is a template's: a template image? try nvtmpl"},
    // Images that fit, damaged or not, and images of no layout: nothing said.
    {"nvdual, a dual-band image", "nvdual", dual_le, dual_le, "", "", ""},
    {"nvdual, a damaged dual-band image", "nvdual", dual_damaged, dual_damaged, "", "", ""},
    {"nvsolo, a v4k image", "nvsolo", v4k_le, v4k_le, "", "", ""},
    {"nvsolo, a Length of no layout", "nvsolo", v4k_twin, v4k_twin, "", "", ""},
    {"nvtmpl, a template image", "nvtmpl", template_image, template_image, "", "", ""},
};

TEST(DecoderCli, AWordWhenTheImageFitsAnotherLayout) {
  TempDir dir;
  for (const LayoutWarning &w : kLayoutWarnings) {
    SCOPED_TRACE(w.name);
    const Decoder *d = nullptr;
    for (const Decoder &k : kDecoders)
      if (std::string(k.name) == w.decoder)
        d = &k;
    ASSERT_NE(nullptr, d);
    const std::string image = dir.write("image", w.image().dump());
    const std::string twin = dir.write("twin", w.twin().dump());
    RunResult quiet = run_program(d->path, {twin});
    ASSERT_EQ(0, quiet.status);
    ASSERT_EQ("", quiet.err) << "the twin is quiet";
    std::string want = quiet.out;
    if (*w.printed_twin != '\0') {
      size_t at = want.find(w.printed_twin);
      ASSERT_NE(std::string::npos, at);
      want.replace(at, strlen(w.printed_twin), w.printed);
    }
    const std::string said =
        *w.err == '\0' ? "" : std::string(d->name) + ": " + image + ": " + w.err + "\n";
    RunResult r = run_program(d->path, {image});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(said, r.err);
    EXPECT_TRUE(want == r.out) << "the listing is unchanged";
    // The same from standard input, as a raw image.
    RunOptions opts;
    opts.stdin_data = w.image().raw();
    r = run_program(d->path, {"-r", "-"}, opts);
    EXPECT_EQ(*w.err == '\0' ? "" : std::string(d->name) + ": -: " + w.err + "\n", r.err);
    EXPECT_TRUE(want == r.out);
  }
}

}  // namespace

namespace {

// The raw image of the sample name with big-endian fields, as mksample makes
// it, and its Checksum as its words read big-endian.
std::string big_endian_sample(const std::string &name, unsigned *checksum) {
  RunResult r = run_program(WL_MKSAMPLE, {"--raw", "--big", name});
  EXPECT_EQ(0, r.status) << r.err;
  *checksum = (uint8_t)r.out[2] << 8 | (uint8_t)r.out[3];
  return r.out;
}

// s with its first from made to.
std::string replaced(std::string s, const std::string &from, const std::string &to) {
  size_t at = s.find(from);
  EXPECT_NE(std::string::npos, at) << from;
  if (at != std::string::npos)
    s.replace(at, from.size(), to);
  return s;
}

// The same device's image stored with big-endian fields decodes to the
// listing of its little-endian dump: every 16- and 32-bit field in order,
// every byte where it was. Only the stored words that differ show: the
// Checksum (reckoned over other words) and eepMisc's bit 0.
TEST(DecoderCli, BigEndianImagesDecodeAsTheirLittleEndianDumps) {
  TempDir dir;
  const struct {
    const char *decoder, *sample;
  } cases[] = {
      {WL_NVDUAL, "dual-closed"},
      {WL_NVDUAL, "dual-open"},
      {WL_NVSOLO, "v4k"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sample);
    const std::string dump = std::string(WL_SOURCE_DIR) + "/samples/" + c.sample + ".dump";
    RunResult little = run_program(c.decoder, {dump});
    ASSERT_EQ(0, little.status);
    unsigned sum_be;
    const std::string raw = dir.write(std::string(c.sample) + ".be", big_endian_sample(c.sample, &sum_be));
    const std::string sum_le = little.out.substr(little.out.find("Checksum: 0x"), 16);
    char sum_text[32];
    snprintf(sum_text, sizeof sum_text, "Checksum: 0x%.4x", sum_be);
    const std::string want =
        replaced(replaced(little.out, sum_le, sum_text), "eepMisc: 0x00", "eepMisc: 0x01");

    // Raw: the order found from Length.
    RunResult r = run_program(c.decoder, {"-r", raw});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    EXPECT_TRUE(want == r.out) << "raw, order found";
    // Forced, the same; forced the other way, every word reads swapped.
    r = run_program(c.decoder, {"-r", "-e", "big", raw});
    EXPECT_TRUE(want == r.out) << "raw, -e big";
    // The same bytes as a text dump: read little-endian unless -e big, and
    // the decoder says how to read it.
    const std::string raw_bytes = read_file(raw);
    ImageBytes bytes;
    for (size_t i = 0; i < 8192; i++)
      bytes.u8(i, (uint8_t)raw_bytes[i]);
    const std::string be_dump = dir.write(std::string(c.sample) + ".be.dump", bytes.dump());
    r = run_program(c.decoder, {"-e", "big", be_dump});
    EXPECT_TRUE(want == r.out) << "dump, -e big";
    EXPECT_EQ("", r.err);
    r = run_program(c.decoder, {be_dump});
    EXPECT_NE(want, r.out);
    const char *layout = std::string(c.sample) == "v4k" ? "v4k" : "dual-band";
    const char *decoder = std::string(c.sample) == "v4k" ? "nvsolo" : "nvdual";
    EXPECT_EQ(std::string(decoder) + ": " + be_dump + ": its Length is a " + layout +
                  " image's read big-endian: try " + decoder + " -e big\n",
              r.err);
  }
}

// The partition sample: a decoder given the whole copy finds its image and
// says where; the erased flash after the image reads as zero (no edge
// records, antennaGainMax 0); asked at the offset, it says nothing.
TEST(DecoderCli, ImagesInAFlashCopy) {
  const std::string partition = std::string(WL_SOURCE_DIR) + "/samples/partition.bin";
  RunResult found = run_program(WL_NVDUAL, {"-r", partition});
  EXPECT_EQ(0, found.status);
  EXPECT_EQ("nvdual: " + partition +
                ": no dual-band image at its start; decoding the one at 0x1200 (-o 0x1200)\n",
            found.err);
  RunResult at = run_program(WL_NVDUAL, {"-r", "-o", "0x1200", partition});
  EXPECT_EQ(0, at.status);
  EXPECT_EQ("", at.err);
  EXPECT_EQ(found.out, at.out);
  EXPECT_NE(std::string::npos, at.out.find("\n| eeNumCtls: 0\n"));
  EXPECT_EQ(std::string::npos, at.out.find("|  edge "));
  EXPECT_NE(std::string::npos,
            at.out.find("| antennaGainMax[0]: 0x00 antennaGainMax[1]: 0x00 |\n"));
  // The image's own bytes decode as the sample's.
  unsigned sum;
  TempDir dir;
  const std::string raw = dir.write("be", big_endian_sample("dual-closed", &sum));
  RunResult whole = run_program(WL_NVDUAL, {"-r", raw});
  EXPECT_EQ(whole.out.substr(0, whole.out.find("| antennaGainMax")),
            at.out.substr(0, at.out.find("| antennaGainMax")));

  RunResult tmpl = run_program(WL_NVTMPL, {"-r", partition});
  EXPECT_EQ("nvtmpl: " + partition +
                ": no template image at its start; decoding the one at 0x5000 (-o 0x5000)\n",
            tmpl.err);
  EXPECT_EQ(run_program(WL_NVTMPL, {std::string(WL_SOURCE_DIR) + "/samples/tmpl.dump"}).out,
            tmpl.out);
  // The command the message gives, with the options given: the same listing,
  // a byte order forced with -e too.
  for (const char *order : {"little", "big"}) {
    SCOPED_TRACE(order);
    RunResult searched = run_program(WL_NVTMPL, {"-r", "-e", order, partition});
    RunResult at_offset =
        run_program(WL_NVTMPL, {"-r", "-e", order, "-o", "0x5000", partition});
    EXPECT_EQ(0, searched.status);
    EXPECT_EQ(0, at_offset.status);
    EXPECT_EQ(at_offset.out, searched.out);
  }
}

// A decoder whose layout the search does not find says what it found
// instead, and the command that decodes it, and lists nothing (status 1);
// the command repeats -r when it was given. A raw copy needs no -r.
TEST(DecoderCli, AnotherLayoutsImageOnly) {
  const std::string partition = std::string(WL_SOURCE_DIR) + "/samples/partition.bin";
  std::string dual_only = read_file(partition);
  dual_only.replace(0x5000, 4096, std::string(4096, '\xff'));
  TempDir dir;
  const std::string dual_path = dir.write("dual-only", dual_only);
  const struct {
    const char *name;
    const char *decoder;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"nvtmpl -r, a dual-band image only", WL_NVTMPL, {"-r", dual_path},
       "nvtmpl: " + dual_path +
           ": no template image in 65536 bytes; a dual-band image at 0x1200: try nvdual -r "
           "-o 0x1200\n"},
      {"nvtmpl, no -r", WL_NVTMPL, {dual_path},
       "nvtmpl: " + dual_path +
           ": no template image in 65536 bytes; a dual-band image at 0x1200: try nvdual "
           "-o 0x1200\n"},
      {"nvsolo: the first of two other images", WL_NVSOLO, {partition},
       "nvsolo: " + partition +
           ": no v4k image in 65536 bytes; a dual-band image at 0x1200: try nvdual "
           "-o 0x1200\n"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = run_program(c.decoder, c.args);
    EXPECT_EQ(1, r.status);
    EXPECT_EQ("", r.out);
    EXPECT_EQ(c.err, r.err);
  }
  // The commands they give, and the partition without -r, decode as with it.
  RunResult with_r = run_program(WL_NVDUAL, {"-r", "-o", "0x1200", partition});
  EXPECT_EQ(0, with_r.status);
  for (const std::vector<std::string> &args :
       {std::vector<std::string>{"-o", "0x1200", partition},
        std::vector<std::string>{"-o", "0x1200", dual_path}}) {
    RunResult r = run_program(WL_NVDUAL, args);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    EXPECT_TRUE(with_r.out == r.out);
  }
  RunResult found = run_program(WL_NVDUAL, {partition});
  EXPECT_EQ(0, found.status);
  EXPECT_EQ("nvdual: " + partition +
                ": no dual-band image at its start; decoding the one at 0x1200 (-o 0x1200)\n",
            found.err);
  EXPECT_TRUE(with_r.out == found.out);
}

}  // namespace
