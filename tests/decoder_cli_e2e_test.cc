// The command line the three decoders share, end to end: one table of cases,
// each run with nvdual, nvsolo and nvtmpl.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_bytes.h"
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
  HELP,         // the usage text and the line on a dump line's words
  VERSION,      // "PROGRAM (wlandiag) VERSION"
  LISTING,      // the listing of $DUMP given alone
  ZERO_LISTING, // the listing of an empty dump
  HEAD_LISTING, // the listing of the first two lines of $DUMP
  ANY,          // not looked at (standard output cannot be written)
};

// In args and err: $DUMP is a complete dump, $DIR the directory that holds it
// (and no file "none"), $CUT the same dump with an empty line after its
// second line, $P the decoder's name.
struct CliCase {
  const char *name;
  std::vector<std::string> args;
  int status;
  Out out;
  std::string err;
  bool stdout_full = false;  // standard output is /dev/full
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
    {"an endless stream of NULs: the listing of an empty dump, at once",
     {"/dev/zero"}, 0, ZERO_LISTING, ""},
    {"an empty line in the middle ends the dump and the line after it is named",
     {"$CUT"}, 0, HEAD_LISTING,
     "$P: $CUT: line 4: dump line after the end of the dump (the empty line 3) ignored\n"},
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
    img.u8(i, (i * 7 + 3) & 0xff);
  const std::string dump = img.dump();
  const std::string head = dump.substr(0, 2 * 46);
  const std::string dump_path = dir.write("dump", dump);
  dir.write("-h", dump);
  const std::string cut_path = dir.write("cut", head + "\n" + dump.substr(2 * 46));
  const std::string head_path = dir.write("head", head);
  const std::string empty_path = dir.write("empty", "");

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
                        "  The eight values are 16-bit words, as nvfetch writes them: "
                        "0000: 0102 0304 ...\n",
                    r.out);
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

}  // namespace
