// The bundled samples (dumps, and flash copies as raw bytes) are exactly what
// the generator makes, so that they can always be rebuilt (samples/regen.sh).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "run_program.h"

namespace {

TEST(Samples, BundledDumpsMatchTheGenerator) {
  RunResult list = run_program(WL_MKSAMPLE, {});
  ASSERT_EQ(2, list.status);
  size_t at = list.err.find("names:");
  ASSERT_NE(std::string::npos, at) << list.err;
  std::istringstream names(list.err.substr(at + 6));
  int count = 0;
  std::string names_text = list.err.substr(at + 6);
  names_text = names_text.substr(0, names_text.find('\n'));
  names.str(names_text);
  for (std::string name; names >> name; count++) {
    RunResult made = run_program(WL_MKSAMPLE, {name});
    EXPECT_EQ(0, made.status) << name;
    EXPECT_EQ(94209u, made.out.size()) << name;
    EXPECT_TRUE(made.out == read_file(std::string(WL_SOURCE_DIR) + "/samples/" + name + ".dump"))
        << "samples/" << name << ".dump is out of date: run samples/regen.sh";
  }
  EXPECT_GE(count, 2);

  at = list.err.find("flash:");
  ASSERT_NE(std::string::npos, at) << list.err;
  std::istringstream flash(list.err.substr(at + 6));
  count = 0;
  for (std::string name; flash >> name; count++) {
    RunResult made = run_program(WL_MKSAMPLE, {name});
    EXPECT_EQ(0, made.status) << name;
    EXPECT_EQ(65536u, made.out.size()) << name;
    EXPECT_TRUE(made.out == read_file(std::string(WL_SOURCE_DIR) + "/samples/" + name + ".bin"))
        << "samples/" << name << ".bin is out of date: run samples/regen.sh";
  }
  EXPECT_GE(count, 1);
}

}  // namespace
