// The bundled samples (dumps, and flash copies as raw bytes) are exactly what
// the generator makes, so that they can always be rebuilt (samples/regen.sh);
// nvcheck finds nothing in them but in the faulty one, where it finds each
// planted fault at its path and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "json_check.h"
#include "run_program.h"

namespace {

// The names the generator's usage lists after heading, on that line.
std::vector<std::string> listed(const std::string &usage, const std::string &heading) {
  std::vector<std::string> names;
  size_t at = usage.find(heading);
  if (at == std::string::npos)
    return names;
  at += heading.size();
  std::istringstream line(usage.substr(at, usage.find('\n', at) - at));
  for (std::string name; line >> name;)
    names.push_back(name);
  return names;
}

TEST(Samples, BundledSamplesMatchTheGenerator) {
  RunResult list = run_program(WL_MKSAMPLE, {});
  ASSERT_EQ(2, list.status);
  const struct {
    const char *heading, *suffix;
    size_t bytes;  // a dump's 2048 lines and its empty line; a 64 KiB partition
    size_t at_least;
  } kinds[] = {{"names:", ".dump", 94209, 4}, {"flash:", ".bin", 65536, 1}};
  for (const auto &k : kinds) {
    std::vector<std::string> names = listed(list.err, k.heading);
    EXPECT_GE(names.size(), k.at_least) << list.err;
    for (const std::string &name : names) {
      const std::string file = "samples/" + name + k.suffix;
      RunResult made = run_program(WL_MKSAMPLE, {name});
      EXPECT_EQ(0, made.status) << name;
      EXPECT_EQ(k.bytes, made.out.size()) << name;
      EXPECT_TRUE(made.out == read_file(std::string(WL_SOURCE_DIR) + "/" + file))
          << file << " is out of date: run samples/regen.sh";
    }
  }
}

// A finding: its severity, rule and path.
typedef std::tuple<std::string, std::string, std::string> Found;

// The faults gen_faulty.cc plants, one or more for each family of rules.
const std::vector<Found> kPlanted = {
    {"warning", "header.minor", "base.Version"},
    {"error", "mac.group", "base.MAC"},
    {"error", "bands.antctrl", "5ghz.antCtrlChain.2"},
    {"error", "piers.order", "calPiers.calFreqPier5G.3"},
    {"error", "curves.fall", "calPiers.2Ghz.1.0.1.3.vpd"},
    {"warning", "targets.ctl", "targetPowers.2Ghz 11g.1.dBm.0"},
    {"error", "ctl.duplicate", "ctl.ctlIndex.9.value"},
    {"warning", "modal.noisefloor", "2.4ghz.noiseFloorThresCh.1"},
    {"warning", "modal.pwrtableoffset", "base.pwr_table_offset"},
};

TEST(Samples, NvcheckFindsThePlantedFaultsAndNothingElse) {
  RunResult list = run_program(WL_MKSAMPLE, {});
  std::vector<std::string> names = listed(list.err, "names:");
  ASSERT_NE(std::find(names.begin(), names.end(), "faulty"), names.end()) << list.err;
  for (const std::string &name : names) {
    SCOPED_TRACE(name);
    const std::string file = std::string(WL_SOURCE_DIR) + "/samples/" + name + ".dump";
    // Any finding, a note too, fails the run with -W note.
    RunResult r = run_program(WL_NVCHECK, {"-j", "-W", "note", file});
    JsonValue v;
    std::string err;
    ASSERT_TRUE(json_parse(r.out, &v, &err)) << err << r.out;
    ASSERT_NE(v.get("findings"), nullptr) << r.out;
    std::vector<Found> found;
    for (const JsonValue &f : v.get("findings")->items)
      found.emplace_back(f.get("severity")->str, f.get("rule")->str, f.get("path")->str);
    if (name != "faulty") {
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(found, std::vector<Found>());
      continue;
    }
    EXPECT_TRUE(v.get("intact")->boolean);
    EXPECT_EQ(r.status, 1);
    std::vector<Found> want = kPlanted;
    std::sort(found.begin(), found.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(found, want);
    // The text: a line each, then the count; status 0 without -W.
    r = run_program(WL_NVCHECK, {file});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n  error: calPiers.calFreqPier5G.3: 5320 MHz after 5500 MHz: "),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  5 errors, 4 warnings\n"), std::string::npos) << r.out;
  }
}

}  // namespace
