// The bundled samples (dumps, and flash copies as raw bytes) are exactly what
// the generator makes, so that they can always be rebuilt (samples/regen.sh).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

}  // namespace
