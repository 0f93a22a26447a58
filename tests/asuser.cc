// asuser UID GID PROGRAM [ARGS...]: runs PROGRAM as the user UID and group
// GID, without supplementary groups, so tests run as root can see what a
// program does for another user: the files it may not write, another
// owner's file in a sticky directory.
//
// Exit status 77: this process may not switch users (not root).
#include <grp.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int main(int argc, char **argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: asuser UID GID PROGRAM [ARGS...]\n");
    return 2;
  }
  uid_t uid = (uid_t)strtoul(argv[1], nullptr, 10);
  gid_t gid = (gid_t)strtoul(argv[2], nullptr, 10);
  if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
    perror("asuser");
    return 77;
  }
  execv(argv[3], argv + 3);
  perror(argv[3]);
  return 126;
}
