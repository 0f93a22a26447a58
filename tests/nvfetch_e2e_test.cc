// nvfetch end to end, against a simulated adapter: the dump it writes, the
// request it makes, and every failure with its message and exit status.
#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image_bytes.h"
#include "run_program.h"
#include "simdir.h"
#include "text.h"

namespace {

const std::string kEepromRequest =
    "code=" + sim_code(false) +
    " id=0x0001 in_size=0 in_data=null out_size=32768 out_data=set\n";

RunResult fetch(const SimDir &sim, std::vector<std::string> args,
                std::vector<std::string> env = {}) {
  RunOptions opts;
  opts.env = env;
  opts.env.insert(opts.env.begin(), sim.env());
  return run_program(WL_NVFETCH, args, opts);
}

// The raw words of a dump in the writer's form, in host byte order: what
// the adapter held when that dump was fetched.
std::string dump_to_eeprom(const std::string &dump) {
  std::string raw(32768, '\0');
  size_t pos = 0;
  while (pos < dump.size()) {
    size_t end = dump.find('\n', pos);
    std::string line = dump.substr(pos, end - pos);
    pos = end + 1;
    unsigned idx, w[8];
    if (sscanf(line.c_str(), "%x: %x %x %x %x %x %x %x %x", &idx, &w[0], &w[1], &w[2],
               &w[3], &w[4], &w[5], &w[6], &w[7]) != 9)
      continue;
    for (unsigned j = 0; j < 8 && idx + j < 16384; j++) {
      uint16_t v = (uint16_t)w[j];
      memcpy(&raw[2 * (idx + j)], &v, 2);
    }
  }
  return raw;
}

// The bundled sample, put into an adapter and fetched back, is the same
// dump byte for byte, and nvdual decodes it as it decodes the sample.
TEST(NvfetchRoundTrip, SampleImage) {
  const std::string sample_path = std::string(WL_SOURCE_DIR) + "/samples/dual-closed.dump";
  const std::string sample = read_file(sample_path);
  ASSERT_EQ(sample.size(), 94209u);
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", dump_to_eeprom(sample));
  const std::string out = sim.path() + "/ath0.dump";

  RunResult r = fetch(sim, {"-i", "ath0", "-d", out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(out), sample);

  RunResult fetched = run_program(WL_NVDUAL, {out});
  RunResult bundled = run_program(WL_NVDUAL, {sample_path});
  EXPECT_EQ(fetched.status, 0);
  EXPECT_EQ(fetched.out, bundled.out);
  EXPECT_GT(fetched.out.size(), 1000u);
}

// The dump format: 2048 lines of eight words, each led by the index of its
// first word, then the empty line; words the adapter did not fill are zero.
TEST(NvfetchRoundTrip, DumpFormat) {
  ImageBytes img;
  img.u16(0, 0xa55a);
  img.u16(2, 0x0001);
  img.u16(14, 0xffff);
  img.u16(16, 0x1234);
  img.u16(8190, 0xbeef);  // word 4095, the image's last
  for (size_t off = 200; off < 400; off++)
    img.u8(off, (unsigned)(off * 13));
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", eeprom_bytes(img));
  const std::string out = sim.path() + "/ath0.dump";

  RunResult r = fetch(sim, {"-i", "ath0", "-d", out});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string dump = read_file(out);
  EXPECT_EQ(dump.size(), 94209u);
  EXPECT_EQ(count_lines(dump), 2049);
  EXPECT_EQ(dump.substr(0, 92),
            "0000: a55a 0001 0000 0000 0000 0000 0000 ffff\n"
            "0008: 1234 0000 0000 0000 0000 0000 0000 0000\n");
  EXPECT_EQ(dump.substr(0xff8 / 8 * 46, 46), "0ff8: 0000 0000 0000 0000 0000 0000 0000 beef\n");
  EXPECT_EQ(dump.substr(0x1000 / 8 * 46, 46), "1000: 0000 0000 0000 0000 0000 0000 0000 0000\n");
  EXPECT_EQ(dump.substr(dump.size() - 47), "3ff8: 0000 0000 0000 0000 0000 0000 0000 0000\n\n");
  EXPECT_EQ(dump, img.dump());
  EXPECT_EQ(sim.get("ath0", "requests"), kEepromRequest);

  // nvdual reads back the adapter's bytes.
  TempDir ref;
  EXPECT_EQ(run_program(WL_NVDUAL, {out}).out,
            run_program(WL_NVDUAL, {ref.write("ref.dump", img.dump())}).out);
}

// An EEPROM larger than the 32768-byte buffer: the dump holds its first
// 16384 words and no more.
TEST(NvfetchRoundTrip, LargerEeprom) {
  std::string raw(40000, '\0');
  for (size_t i = 0; i < raw.size(); i++)
    raw[i] = (char)(i / 2 + 1);  // word w holds ((w + 1) & 0xff) * 0x0101
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", raw);
  const std::string out = sim.path() + "/ath0.dump";
  ASSERT_EQ(fetch(sim, {"-i", "ath0", "-d", out}).status, 0);
  const std::string dump = read_file(out);
  EXPECT_EQ(dump.size(), 94209u);
  EXPECT_EQ(dump.substr(0, 46), "0000: 0101 0202 0303 0404 0505 0606 0707 0808\n");
  EXPECT_EQ(dump.substr(dump.size() - 47), "3ff8: f9f9 fafa fbfb fcfc fdfd fefe ffff 0000\n\n");
}

// Without -d the read is made and nothing is written.
TEST(Nvfetch, ReadOnly) {
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", "\x01\x02");
  RunResult r = fetch(sim, {"-i", "ath0"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(sim.get("ath0", "requests"), kEepromRequest);
  EXPECT_FALSE(sim.has("ath0.dump"));
}

// The interface: ATH when set (even empty), else ath0; -i overrides it and
// the last -i wins.
TEST(Nvfetch, InterfaceChoice) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    const char *read;  // the adapter whose EEPROM is read
  } cases[] = {
      {{}, {"ATH"}, "ath0"},
      {{}, {"ATH=wlan7"}, "wlan7"},
      {{"-i", "ath1"}, {"ATH=wlan7"}, "ath1"},
      {{"-i", "wlan7", "-i", "ath1"}, {"ATH"}, "ath1"},
      {{"-i", "ath1", "--"}, {"ATH"}, "ath1"},
  };
  for (const Case &c : cases) {
    SimDir sim;
    for (const char *name : {"ath0", "ath1", "wlan7"}) {
      sim.add(name);
      sim.put(name, "eeprom", "");
    }
    RunResult r = fetch(sim, c.args, c.env);
    EXPECT_EQ(r.status, 0) << c.read << r.err;
    for (const char *name : {"ath0", "ath1", "wlan7"})
      EXPECT_EQ(sim.has(std::string(name) + "/requests"), strcmp(name, c.read) == 0)
          << c.read << " " << name;
  }
}

// With -d twice only the second file is written.
TEST(Nvfetch, LastDumpFileWins) {
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", "");
  const std::string a = sim.path() + "/a.dump", b = sim.path() + "/b.dump";
  ASSERT_EQ(fetch(sim, {"-d", a, "-i", "ath0", "-d", b}).status, 0);
  EXPECT_FALSE(sim.has("a.dump"));
  EXPECT_EQ(read_file(b), ImageBytes().dump());
}

// A name of 16 characters fills the request's field; a longer one is refused
// before any request, from -i or ATH alike, even when its first 16
// characters name an adapter: one message with the name, status 1, no dump.
TEST(Nvfetch, LongInterfaceName) {
  SimDir fits;
  fits.add("abcdefghijklmnop");
  fits.put("abcdefghijklmnop", "eeprom", "");
  RunResult full = fetch(fits, {"-i", "abcdefghijklmnop"});
  EXPECT_EQ(full.status, 0) << full.err;
  EXPECT_EQ(fits.get("abcdefghijklmnop", "requests"), kEepromRequest);
  RunResult none = fetch(fits, {"-i", "abcdefghijklmno"});
  EXPECT_EQ(none.err, "nvfetch: ioctl: abcdefghijklmno: " + errtext(ENXIO) + "\n");

  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string name;  // as the message shows it
  } cases[] = {
      {{"-i", "abcdefghijklmnop\033[2J"}, {}, "abcdefghijklmnop\\033[2J"},
      {{"-i", "abcdefghijklmnopq", "-d", "OUT"}, {}, "abcdefghijklmnopq"},
      {{"-i", "abcdefghijklmnopqrstuvwxyz"}, {}, "abcdefghijklmnopqrstuvwxyz"},
      {{"-d", "OUT"}, {"ATH=abcdefghijklmnop0"}, "abcdefghijklmnop0"},
  };
  for (Case &c : cases) {
    SimDir sim;
    sim.add("abcdefghijklmnop");
    sim.put("abcdefghijklmnop", "eeprom", "");
    for (std::string &a : c.args)
      if (a == "OUT")
        a = sim.path() + "/out.dump";
    RunResult r = fetch(sim, c.args, c.env);
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "nvfetch: " + c.name + ": interface name longer than 16 characters\n");
    EXPECT_FALSE(sim.has("abcdefghijklmnop/requests")) << c.name;
    EXPECT_FALSE(sim.has("out.dump"));
  }
}

// A failed request: "ioctl: NAME" and the system's error text, exit 1, and
// the dump file is neither created nor truncated.
TEST(NvfetchFailure, RequestFails) {
  struct Case {
    const char *name;  // interface
    const char *fail;  // the adapter's fault file, or null for no adapter
    int err;
    const char *shown = nullptr;  // the name as the message shows it, if not as given
  } cases[] = {
      {"ath9", nullptr, ENXIO},
      {"ath\n9", nullptr, ENXIO, "ath\\0129"},
      {"ath0", "eeprom EIO\n", EIO},
      {"ath0", "eeprom EPERM\n", EPERM},
      {"ath0", "eeprom EBUSY\n", EBUSY},
      {"ath0", "eeprom ENODEV\n", ENODEV},
      {"ath0", "eeprom EACCES\n", EACCES},
      {"ath0", "eeprom 22\n", EINVAL},
  };
  for (const Case &c : cases) {
    for (bool existing : {false, true}) {
      SimDir sim;
      if (c.fail != nullptr) {
        sim.add(c.name);
        sim.put(c.name, "eeprom", "\x01\x02");
        sim.put(c.name, "fail", c.fail);
      }
      const std::string out = sim.path() + "/out.dump";
      if (existing)
        sim.put("", "out.dump", "keep me\n");
      RunResult r = fetch(sim, {"-i", c.name, "-d", out}, {"ATH"});
      EXPECT_EQ(r.status, 1) << c.name;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, std::string("nvfetch: ioctl: ") + (c.shown ? c.shown : c.name) + ": " +
                           errtext(c.err) + "\n");
      if (existing) {
        EXPECT_EQ(read_file(out), "keep me\n");
      } else {
        EXPECT_FALSE(sim.has("out.dump"));
      }
      if (c.fail != nullptr) {
        EXPECT_EQ(sim.get(c.name, "requests"), kEepromRequest);
      }
    }
  }
}

// An empty ATH is an empty name: no adapter, and no fallback to ath0.
TEST(NvfetchFailure, EmptyAth) {
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", "");
  RunResult r = fetch(sim, {}, {"ATH="});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nvfetch: ioctl: : " + errtext(ENXIO) + "\n");
  EXPECT_FALSE(sim.has("ath0/requests"));
}

// The -t file is opened when its option is parsed: unreadable, the program
// stops with 255 before any request; readable, it changes nothing.
TEST(NvfetchFailure, TestFile) {
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", "");
  const std::string out = sim.path() + "/out.dump";
  const std::string missing = sim.path() + "/no-such-file";
  const std::string notdir = sim.path() + "/ath0/eeprom/x";
  const struct {
    std::string t, shown;
    int err;
  } files[] = {
      {missing, missing, ENOENT},
      {notdir, notdir, ENOTDIR},
      {missing + "\n\\", missing + "\\012\\134", ENOENT},
  };
  for (const auto &f : files) {
    RunResult r = fetch(sim, {"-i", "ath0", "-t", f.t, "-d", out});
    EXPECT_EQ(r.status, 255);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "nvfetch: Cannot open " + f.shown + ": " + errtext(f.err) + "\n");
  }
  // Parsed in order: a -t before a bad option stops the program first.
  RunResult r = fetch(sim, {"-t", missing, "-x"});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.err, "nvfetch: Cannot open " + missing + ": " + errtext(ENOENT) + "\n");
  EXPECT_FALSE(sim.has("ath0/requests"));
  EXPECT_FALSE(sim.has("out.dump"));

  r = fetch(sim, {"-i", "ath0", "-t", sim.path() + "/ath0/eeprom", "-d", out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(out), ImageBytes().dump());
}

// An unknown option or a missing argument: the getopt diagnostic, then the
// usage line, exit 255, no request.
TEST(NvfetchFailure, Usage) {
  const std::vector<std::vector<std::string>> cases = {
      {"-x"}, {"-d"}, {"-i"}, {"-t"}, {"-i", "ath0", "-q"}, {"-d", "x", "-?"},
      {"--helpx"}, {"--versions"}, {"-i", "ath0", "--version"},
  };
  const std::string usage = std::string("\t") + WL_NVFETCH + " [-i ifname] -d <dumpfile>\n";
  for (const auto &args : cases) {
    SimDir sim;
    sim.add("ath0");
    sim.put("ath0", "eeprom", "");
    RunResult r = fetch(sim, args);
    EXPECT_EQ(r.status, 255) << args[0];
    EXPECT_EQ(r.out, "");
    ASSERT_GT(r.err.size(), usage.size()) << args[0];
    EXPECT_EQ(r.err.substr(r.err.size() - usage.size()), usage);
    // getopt names the program by its path or by its last component.
    EXPECT_TRUE(r.err.compare(0, 9, "nvfetch: ") == 0 ||
                r.err.compare(0, strlen(WL_NVFETCH) + 2, WL_NVFETCH + std::string(": ")) == 0)
        << "the getopt diagnostic: " << r.err;
    EXPECT_EQ(count_lines(r.err), 2) << r.err;
    EXPECT_FALSE(sim.has("ath0/requests"));
  }
}

// An argument after the options (where getopt stops) is a usage error too:
// the usage line alone, exit 255, no request and no dump, so that
// "-d c.dump extra -i ath9" never puts ath0's EEPROM under c.dump.
TEST(NvfetchFailure, Operands) {
  const std::vector<std::vector<std::string>> cases = {
      {"-d", "OUT", "extra", "-i", "ath9"},
      {"extra", "-d", "OUT"},
      {"-i", "ath9", "ath0"},
      {"-i", "ath9", "-d", "OUT", "--", "-i"},
      {"-"},
  };
  const std::string usage = std::string("\t") + WL_NVFETCH + " [-i ifname] -d <dumpfile>\n";
  for (auto args : cases) {
    SimDir sim;
    for (const char *name : {"ath0", "ath9"}) {
      sim.add(name);
      sim.put(name, "eeprom", "");
    }
    for (std::string &a : args)
      if (a == "OUT")
        a = sim.path() + "/out.dump";
    RunResult r = fetch(sim, args, {"ATH"});
    EXPECT_EQ(r.status, 255) << args[0];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, usage) << args[0];
    EXPECT_FALSE(sim.has("ath0/requests")) << args[0];
    EXPECT_FALSE(sim.has("ath9/requests")) << args[0];
    EXPECT_FALSE(sim.has("out.dump")) << args[0];
  }
}

// The dump file cannot be opened: "fopen", exit 1, after the read was made.
TEST(NvfetchFailure, DumpFileCannotBeOpened) {
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", "");
  RunResult r = fetch(sim, {"-i", "ath0", "-d", sim.path() + "/no-dir/out.dump"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nvfetch: fopen: " + errtext(ENOENT) + "\n");
  EXPECT_EQ(sim.get("ath0", "requests"), kEepromRequest);
}

// A full disk: the write error is reported with the file's name, exit 1,
// never a success over a truncated dump.
TEST(NvfetchFailure, DumpFileCannotBeWritten) {
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", "");
  RunResult r = fetch(sim, {"-i", "ath0", "-d", "/dev/full"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "nvfetch: /dev/full: " + errtext(ENOSPC) + "\n");
}

// The socket comes first: without it the message is "socket" and the status
// 1, whatever the options.
TEST(NvfetchFailure, NoSocket) {
  const std::vector<std::vector<std::string>> cases = {
      {"-i", "ath0", "-d", "OUT"}, {"-x"}, {"-t", "/no-such-file"}, {}};
  for (auto args : cases) {
    SimDir sim;
    sim.add("ath0");
    sim.put("ath0", "eeprom", "");
    for (std::string &a : args)
      if (a == "OUT")
        a = sim.path() + "/out.dump";
    RunOptions opts;
    opts.env = {sim.env()};
    RunResult r;
    if (!run_without_socket(WL_NVFETCH, args, opts, &r))
      GTEST_SKIP() << "socket() cannot be made to fail here: " << r.err;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "nvfetch: socket: " + errtext(EMFILE) + "\n");
    EXPECT_FALSE(sim.has("ath0/requests"));
    EXPECT_FALSE(sim.has("out.dump"));
  }
}

// --help and -h print the whole command line, as the page's synopsis shows it
// (-d optional, -t given), on standard output, status 0, and make no request;
// -h anywhere among the options, --help first. --version prints the
// program's name and the suite's version.
TEST(Nvfetch, HelpAndVersion) {
  const std::string usage =
      std::string("\t") + WL_NVFETCH + " [-i ifname] [-d dumpfile] [-t file]\n";
  const std::string version = std::string("nvfetch (wlandiag) ") + WLANDIAG_VERSION + "\n";
  struct Case {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--help"}, usage},
      {{"-h"}, usage},
      {{"--help", "-x"}, usage},
      {{"-i", "ath0", "-h", "-d", "OUT"}, usage},
      {{"--version"}, version},
      {{"--version", "-d", "OUT"}, version},
  };
  for (Case &c : cases) {
    SimDir sim;
    sim.add("ath0");
    sim.put("ath0", "eeprom", "");
    for (std::string &a : c.args)
      if (a == "OUT")
        a = sim.path() + "/out.dump";
    RunResult r = fetch(sim, c.args);
    EXPECT_EQ(r.status, 0) << c.args[0];
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(sim.has("ath0/requests"));
    EXPECT_FALSE(sim.has("out.dump"));
  }
}

// Help and version on a full disk: the failed write is reported, status 1,
// and no request is made.
TEST(NvfetchFailure, HelpAndVersionOnAFullDisk) {
  for (const char *arg : {"--help", "-h", "--version"}) {
    SimDir sim;
    sim.add("ath0");
    sim.put("ath0", "eeprom", "");
    RunOptions opts;
    opts.env = {sim.env()};
    opts.stdout_path = "/dev/full";
    RunResult r = run_program(WL_NVFETCH, {arg}, opts);
    EXPECT_EQ(r.status, 1) << arg;
    EXPECT_EQ(r.err, "nvfetch: stdout: " + errtext(ENOSPC) + "\n") << arg;
    EXPECT_FALSE(sim.has("ath0/requests")) << arg;
  }
}

// Without the driver and without WLANDIAG_SIMDIR (unset or empty) the
// request's error is followed by one line that says so.
TEST(NvfetchFailure, NoDriverNote) {
  for (const char *env : {"WLANDIAG_SIMDIR", "WLANDIAG_SIMDIR="}) {
    RunOptions opts;
    opts.env = {env, "ATH"};
    RunResult r = run_program(WL_NVFETCH, {"-d", "/nonexistent/x.dump"}, opts);
    EXPECT_EQ(r.status, 1) << env;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "nvfetch: ioctl: ath0: " + errtext(ENXIO) +
                         "\nnvfetch: this host has no ath driver; WLANDIAG_SIMDIR names the "
                         "directory of simulated adapters to use instead (one subdirectory per "
                         "interface)\n")
        << env;
  }
}

// A dump that cannot be written whole (here the file size limit stands in
// for a full disk): the error names the file, exit 1, an existing dump stays
// as it was, and no partial or temporary file is left. The limit's signal,
// SIGXFSZ, does not kill the program, also where it is not ignored already.
TEST(NvfetchFailure, NoHalfWrittenDump) {
  for (int run = 0; run < 4; run++) {
    bool existing = run & 1;
    void (*disposition)(int) = run & 2 ? SIG_IGN : SIG_DFL;
    SimDir sim;
    sim.add("ath0");
    sim.put("ath0", "eeprom", "");
    TempDir out_dir;
    const std::string out = out_dir.path() + "/x.dump";
    if (existing)
      out_dir.write("x.dump", "keep me\n");
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = 65536;
    void (*old)(int) = signal(SIGXFSZ, disposition);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    RunResult r = fetch(sim, {"-i", "ath0", "-d", out});
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, old);
    EXPECT_EQ(r.status, 1) << "existing " << existing << ", SIGXFSZ ignored " << (run >> 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "nvfetch: " + out + ": " + errtext(EFBIG) + "\n");
    if (existing) {
      EXPECT_EQ(read_file(out), "keep me\n");
      EXPECT_EQ(listing(out_dir.path()), std::vector<std::string>{"x.dump"});
    } else {
      EXPECT_EQ(listing(out_dir.path()), std::vector<std::string>{});
    }
  }
}

// A complete dump replaces the file as fopen would have written it: a new
// file gets 0666 less the umask, an existing one keeps its mode; nothing
// else is left in the directory. A relative name is written beside it too.
TEST(NvfetchRoundTrip, ReplacesTheFileWhole) {
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", "");
  TempDir out_dir;
  const std::string out = out_dir.path() + "/x.dump";
  mode_t old = umask(027);
  RunResult r = fetch(sim, {"-i", "ath0", "-d", out});
  umask(old);
  ASSERT_EQ(r.status, 0) << r.err;
  struct stat st;
  ASSERT_EQ(stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(read_file(out), ImageBytes().dump());

  ASSERT_EQ(chmod(out.c_str(), 0604), 0);
  old = umask(022);
  r = fetch(sim, {"-i", "ath0", "-d", out});
  umask(old);
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(read_file(out), ImageBytes().dump());
  EXPECT_EQ(listing(out_dir.path()), std::vector<std::string>{"x.dump"});

  // Relative to the working directory, where run_program leaves it.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(out_dir.path().c_str()), 0);
  r = fetch(sim, {"-i", "ath0", "-d", "rel.dump"});
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(out_dir.path() + "/rel.dump"), ImageBytes().dump());
  EXPECT_EQ(listing(out_dir.path()), (std::vector<std::string>{"rel.dump", "x.dump"}));

  // A name as long as a directory entry may be has its temporary too.
  const std::string longest(255, 'd');
  r = fetch(sim, {"-i", "ath0", "-d", out_dir.path() + "/" + longest});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read_file(out_dir.path() + "/" + longest), ImageBytes().dump());
  EXPECT_EQ(listing(out_dir.path()), (std::vector<std::string>{longest, "rel.dump", "x.dump"}));
}

// A FIFO given with -t opens at once (it is never read): the program goes on
// to its request instead of waiting for a writer.
TEST(NvfetchFailure, TestFileFifoDoesNotBlock) {
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", "");
  const std::string fifo = sim.path() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  RunOptions opts;
  opts.env = {sim.env()};
  Child c;
  ASSERT_EQ(c.start(WL_NVFETCH, {"-i", "ath0", "-t", fifo}, opts), "");
  // Generous for an emulated target; a blocked open never ends by itself.
  int status = c.wait(60000);
  ASSERT_NE(status, -1) << "nvfetch -t FIFO blocked";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sim.get("ath0", "requests"), kEepromRequest);
}

// A symbolic link at the dump's name: one to a regular file, or to nothing,
// is replaced by the dump and its target is never opened (nor created); one
// to a device is written through; one to a directory fails as fopen fails.
TEST(NvfetchDumpFile, SymbolicLinks) {
  enum Target { kRegular, kNothing, kDevice, kDirectory };
  struct Case {
    Target target;
    int status;
    std::string err;  // with OUT for the dump's name
  } cases[] = {
      {kRegular, 0, ""},
      {kNothing, 0, ""},
      {kDevice, 0, ""},
      {kDirectory, 1, "nvfetch: fopen: " + errtext(EISDIR) + "\n"},
  };
  for (const Case &c : cases) {
    SimDir sim;
    sim.add("ath0");
    sim.put("ath0", "eeprom", "");
    TempDir out_dir, other;
    const std::string out = out_dir.path() + "/x.dump";
    std::string target = other.path() + "/victim";
    if (c.target == kRegular)
      other.write("victim", "victim\n");
    else if (c.target == kDevice)
      target = "/dev/null";
    else if (c.target == kDirectory)
      target = other.path();
    ASSERT_EQ(symlink(target.c_str(), out.c_str()), 0);
    RunResult r = fetch(sim, {"-i", "ath0", "-d", out});
    EXPECT_EQ(r.status, c.status) << target << r.err;
    EXPECT_EQ(r.err, c.err) << target;
    struct stat st;
    ASSERT_EQ(lstat(out.c_str(), &st), 0);
    bool replaced = c.target == kRegular || c.target == kNothing;
    EXPECT_EQ(S_ISREG(st.st_mode), replaced) << target;
    if (replaced) {
      EXPECT_EQ(read_file(out), ImageBytes().dump());
    }
    if (c.target == kRegular) {
      EXPECT_EQ(read_file(target), "victim\n");
    }
    if (c.target == kNothing) {
      EXPECT_EQ(listing(other.path()), std::vector<std::string>{});
    }
    EXPECT_EQ(listing(out_dir.path()), std::vector<std::string>{"x.dump"}) << target;
  }
}

// "-d -" writes the dump on standard output, whose errors are reported as a
// file's are; no file named "-" is made.
TEST(NvfetchDumpFile, StandardOutput) {
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", "");
  TempDir cwd_dir;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(cwd_dir.path().c_str()), 0);
  RunResult r = fetch(sim, {"-i", "ath0", "-d", "-"});
  RunOptions full;
  full.env = {sim.env()};
  full.stdout_path = "/dev/full";
  RunResult f = run_program(WL_NVFETCH, {"-i", "ath0", "-d", "-"}, full);
  ASSERT_EQ(chdir(cwd), 0);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, ImageBytes().dump());
  EXPECT_EQ(f.status, 1);
  EXPECT_EQ(f.err, "nvfetch: stdout: " + errtext(ENOSPC) + "\n");
  EXPECT_EQ(listing(cwd_dir.path()), std::vector<std::string>{});
}

// A dump name that is the program's own standard output, such as
// /dev/stdout, is written through it: a shell's append mode is kept and what
// the file held before stays.
TEST(NvfetchDumpFile, StandardOutputAppended) {
  for (const char *name : {"/dev/stdout", "SAME"}) {
    SimDir sim;
    sim.add("ath0");
    sim.put("ath0", "eeprom", "");
    TempDir out_dir;
    const std::string all = out_dir.write("all.dumps", "earlier\n");
    const std::string dump = strcmp(name, "SAME") == 0 ? all : name;
    RunOptions opts;
    opts.env = {sim.env()};
    const std::string script = "exec \"$0\" -i ath0 -d \"$1\" >> \"$2\"";
    RunResult r = run_program("/bin/sh", {"-c", script, WL_NVFETCH, dump, all}, opts);
    EXPECT_EQ(r.status, 0) << name << r.err;
    EXPECT_EQ(r.err, "") << name;
    EXPECT_EQ(read_file(all), "earlier\n" + ImageBytes().dump()) << name;
    EXPECT_EQ(listing(out_dir.path()), std::vector<std::string>{"all.dumps"}) << name;
  }
}

// Everything is done relative to the dump's directory: a name as long as the
// system takes (4095 bytes) is written even though the temporary file's full
// path would be longer.
TEST(NvfetchDumpFile, LongDirectoryPart) {
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", "");
  TempDir out_dir;
  std::string dir = out_dir.path();
  while (dir.size() < 4093) {
    size_t room = 4093 - dir.size() - 1;  // after the slash
    dir += "/" + std::string(room < 200 ? room : 200, 'd');
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0) << dir.size();
  }
  const std::string out = dir + "/x";
  ASSERT_EQ(out.size(), 4095u);
  RunResult r = fetch(sim, {"-i", "ath0", "-d", out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_file(out), ImageBytes().dump());
  EXPECT_EQ(listing(dir), std::vector<std::string>{"x"});
}

// Runs nvfetch as the user and group nobody (65534) against the simulated
// adapter, which that user may use; false when this process may not switch
// users.
bool fetch_as_nobody(const SimDir &sim, std::vector<std::string> args, RunResult *r) {
  chmod(sim.path().c_str(), 0755);
  chmod((sim.path() + "/ath0").c_str(), 0777);
  args.insert(args.begin(), {"65534", "65534", WL_NVFETCH});
  RunOptions opts;
  opts.env = {sim.env()};
  *r = run_program(WL_ASUSER, args, opts);
  return r->status != 77;
}

// The dump is written only where its user may write, as fopen would allow it
// with the effective ids: a protected dump (mode 0444, or another owner's) is
// refused and left untouched. Where an existing regular file cannot be
// replaced (no temporary file in the directory, or the rename refused in a
// sticky directory) but may be written, it is written in place; a symbolic
// link never is. Run as the user nobody, by a test run as root.
TEST(NvfetchDumpFile, OnlyWhereTheUserMayWrite) {
  const uid_t kNobody = 65534;
  enum Kind { kFile, kLink };
  struct Case {
    const char *what;
    mode_t dir_mode;
    Kind kind;
    uid_t owner;  // of the file, or of the link and its target
    mode_t mode;  // of the file or of the link's target
    int status;
    std::string err;  // with OUT for the dump's path
  } cases[] = {
      {"own file 0644", 0777, kFile, kNobody, 0644, 0, ""},
      {"own file 0444", 0777, kFile, kNobody, 0444, 1, "nvfetch: fopen: " + errtext(EACCES) + "\n"},
      {"root's file 0644", 0777, kFile, 0, 0644, 1, "nvfetch: fopen: " + errtext(EACCES) + "\n"},
      {"root's link to a 0644 file", 0777, kLink, 0, 0644, 1,
       "nvfetch: fopen: " + errtext(EACCES) + "\n"},
      {"sticky, root's file 0644", 01777, kFile, 0, 0644, 1,
       "nvfetch: fopen: " + errtext(EACCES) + "\n"},
      {"sticky, root's file 0666", 01777, kFile, 0, 0666, 0, ""},
      {"sticky, root's link to a 0666 file", 01777, kLink, 0, 0666, 1,
       "nvfetch: OUT: " + errtext(EPERM) + "\n"},
      {"no temporary, root's file 0666", 0555, kFile, 0, 0666, 0, ""},
      {"no temporary, root's link to a 0666 file", 0555, kLink, 0, 0666, 1,
       "nvfetch: fopen: " + errtext(EACCES) + "\n"},
  };
  for (const Case &c : cases) {
    SimDir sim;
    sim.add("ath0");
    sim.put("ath0", "eeprom", "");
    TempDir out_dir;
    const std::string out = out_dir.path() + "/x.dump";
    const std::string target = out_dir.path() + "/target";
    const std::string file = c.kind == kFile ? out : target;
    out_dir.write(c.kind == kFile ? "x.dump" : "target", "keep me\n");
    ASSERT_EQ(chown(file.c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    if (c.kind == kLink) {
      ASSERT_EQ(symlink(target.c_str(), out.c_str()), 0);
      ASSERT_EQ(lchown(out.c_str(), c.owner, c.owner), 0);
    }
    ASSERT_EQ(chmod(out_dir.path().c_str(), c.dir_mode), 0);
    RunResult r;
    if (!fetch_as_nobody(sim, {"-i", "ath0", "-d", out}, &r))
      GTEST_SKIP() << "dump permission test skipped: cannot run as another user ("
                   << r.err << "); run as root";
    chmod(out_dir.path().c_str(), 0755);
    std::string err = c.err;
    if (err.find("OUT") != std::string::npos)
      err.replace(err.find("OUT"), 3, out);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.err, err) << c.what;
    const bool written = c.status == 0;
    EXPECT_EQ(read_file(out), written ? ImageBytes().dump() : "keep me\n") << c.what;
    struct stat st;
    ASSERT_EQ(lstat(out.c_str(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), c.kind == kLink) << c.what;
    if (c.kind == kFile && c.owner == 0) {
      EXPECT_EQ(st.st_uid, 0u) << c.what << ": written in place, or not at all";
    }
    if (c.kind == kLink) {
      EXPECT_EQ(read_file(target), "keep me\n") << c.what;
    }
    std::vector<std::string> names = {"x.dump"};
    if (c.kind == kLink)
      names.insert(names.begin(), "target");
    EXPECT_EQ(listing(out_dir.path()), names) << c.what << ": no temporary file left";
  }
}

// Two runs writing one dump in place would mix two adapters: a run takes an
// exclusive lock on the file before it truncates it, and waits while another
// holds one. Here the test holds the lock; nvfetch, as the user nobody,
// writes root's file 0666 in a directory where it can make no temporary file.
TEST(NvfetchDumpFile, InPlaceWaitsForTheFileLock) {
  SimDir sim;
  sim.add("ath0");
  sim.put("ath0", "eeprom", "");
  TempDir out_dir;
  const std::string out = out_dir.write("x.dump", "keep me\n");
  ASSERT_EQ(chmod(out.c_str(), 0666), 0);
  int held = open(out.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  ASSERT_EQ(chmod(out_dir.path().c_str(), 0555), 0);
  chmod(sim.path().c_str(), 0755);
  chmod((sim.path() + "/ath0").c_str(), 0777);
  RunOptions opts;
  opts.env = {sim.env()};
  Child child;
  ASSERT_EQ(child.start(WL_ASUSER, {"65534", "65534", WL_NVFETCH, "-i", "ath0", "-d", out}, opts),
            "");
  struct timespec ts = {0, 500 * 1000 * 1000};
  nanosleep(&ts, nullptr);
  siginfo_t info;
  memset(&info, 0, sizeof info);
  ASSERT_EQ(waitid(P_PID, (id_t)child.pid(), &info, WEXITED | WNOHANG | WNOWAIT), 0);
  const bool ended = info.si_pid != 0;
  const std::string while_held = read_file(out);
  close(held);
  int status = child.wait(30000);
  chmod(out_dir.path().c_str(), 0755);
  if (status == 77)
    GTEST_SKIP() << "cannot run as another user (" << child.err() << "); run as root";
  EXPECT_FALSE(ended) << "nvfetch did not wait for the lock";
  EXPECT_TRUE(while_held == "keep me\n") << "the file was written while the lock was held";
  EXPECT_EQ(status, 0) << child.err();
  EXPECT_EQ(child.err(), "");
  EXPECT_EQ(read_file(out), ImageBytes().dump());
  struct stat st;
  ASSERT_EQ(stat(out.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u) << "written in place";
}

}  // namespace
