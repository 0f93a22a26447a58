// The dump file's durability: the temporary file is synced before the rename
// and the directory after it, and a failed sync is a failed write. The
// system's fsync is replaced in this test program by one that records what
// it syncs (and can fail); the other cases are in the end-to-end tests.
#include "dump_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dump_write.h"
#include "run_program.h"

namespace {

struct Sync {
  bool dir;              // a directory was synced, else a regular file
  std::string at_name;   // what the dump's name held at that moment
};

std::vector<Sync> syncs;
std::string watched;   // the dump's path
int fail_with = 0;     // the error every sync fails with, or 0

}  // namespace

extern "C" int fsync(int fd) {
  struct stat st;
  if (fstat(fd, &st) == 0)
    syncs.push_back({S_ISDIR(st.st_mode), read_file(watched)});
  if (fail_with != 0) {
    errno = fail_with;
    return -1;
  }
  return (int)syscall(SYS_fsync, fd);
}

namespace {

uint16_t words[DUMP_WORDS];

// The dump of words, as written.
std::string expected() {
  std::string text;
  char line[64];
  for (size_t i = 0; i < DUMP_WORDS; i += 8) {
    snprintf(line, sizeof line, "%.4x: %.4x %.4x %.4x %.4x %.4x %.4x %.4x %.4x\n", (unsigned)i,
             words[i], words[i + 1], words[i + 2], words[i + 3], words[i + 4], words[i + 5],
             words[i + 6], words[i + 7]);
    text += line;
  }
  return text + "\n";
}

TEST(DumpFile, SyncedBeforeAndAfterTheRename) {
  for (size_t i = 0; i < DUMP_WORDS; i++)
    words[i] = (uint16_t)(i * 7);
  TempDir dir;
  watched = dir.write("x.dump", "old dump\n");
  syncs.clear();
  fail_with = 0;
  const char *what = nullptr;
  ASSERT_TRUE(dump_file_write(watched.c_str(), words, &what)) << what << ": " << strerror(errno);
  EXPECT_EQ(read_file(watched), expected());
  ASSERT_EQ(syncs.size(), 2u);
  EXPECT_FALSE(syncs[0].dir);
  EXPECT_EQ(syncs[0].at_name, "old dump\n") << "the temporary file, before the rename";
  EXPECT_TRUE(syncs[1].dir);
  EXPECT_EQ(syncs[1].at_name, expected()) << "the directory, after the rename";
}

// A sync that fails leaves the old dump and no temporary file.
TEST(DumpFile, FailedSyncIsAFailedWrite) {
  TempDir dir;
  watched = dir.write("x.dump", "old dump\n");
  syncs.clear();
  fail_with = EIO;
  const char *what = nullptr;
  EXPECT_FALSE(dump_file_write(watched.c_str(), words, &what));
  int e = errno;
  fail_with = 0;
  EXPECT_EQ(e, EIO);
  EXPECT_EQ(std::string(what), watched);
  EXPECT_EQ(read_file(watched), "old dump\n");
  EXPECT_EQ(syncs.size(), 1u);
  EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"x.dump"})
      << "no temporary file left";
}

}  // namespace
