// The tests' own tools: scratch directories go with everything in them, and a
// program that cannot be started says why.
#include "run_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

bool exists(const std::string &path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Nested directories, an unreadable-looking file and a link to a directory
// outside: the scratch directory goes, what the link points to stays.
TEST(TempDir, RemovedWithItsContents) {
  TempDir outside;
  const std::string kept = outside.write("kept", "x");
  std::string path;
  {
    TempDir dir;
    path = dir.path();
    ASSERT_EQ(mkdir((path + "/a").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((path + "/a/b").c_str(), 0755), 0);
    dir.write("a/b/c", "text");
    chmod((path + "/a/b/c").c_str(), 0);
    ASSERT_EQ(symlink(outside.path().c_str(), (path + "/a/link").c_str()), 0);
  }
  EXPECT_FALSE(exists(path));
  EXPECT_TRUE(exists(kept));
}

TEST(Child, StartFailureSaysWhy) {
  Child c;
  std::string why = c.start("/nonexistent/program", {});
  EXPECT_EQ(why.compare(0, 8, "execve: "), 0) << why;
  EXPECT_EQ(c.pid(), -1);

  ChildOptions copts;
  copts.setup = [](std::string *note) {
    *note = "not here";
    return false;
  };
  EXPECT_EQ(c.start("/bin/true", {}, RunOptions(), copts), "not here");
}

TEST(Child, SetupNoteAndOutput) {
  ChildOptions copts;
  copts.setup = [](std::string *note) {
    *note = "ready";
    return true;
  };
  RunOptions opts;
  opts.stdin_data = "in\n";
  Child c;
  ASSERT_EQ(c.start("/bin/cat", {}, opts, copts), "");
  EXPECT_EQ(c.note(), "ready");
  EXPECT_EQ(c.wait(), 0);
  EXPECT_EQ(c.out(), "in\n");
  EXPECT_EQ(c.err(), "");
}

}  // namespace
