#include "find_program.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Puts DIR/NAME in path when it names an executable file.
bool executable_at(char (&path)[PATH_MAX], const char *dir, int dir_len,
                   const char *name) {
  if (snprintf(path, sizeof path, "%.*s/%s", dir_len, dir, name) >=
      (int)sizeof path)
    return false;
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode) &&
         access(path, X_OK) == 0;
}

// Puts the path of name in path when it lies in the directory of the
// program file (a path holding a '/').
bool beside(char (&path)[PATH_MAX], const char *program, const char *name) {
  const char *slash = strrchr(program, '/');
  return slash != nullptr &&
         executable_at(path, program, (int)(slash - program), name);
}

}  // namespace

bool find_program(char (&path)[PATH_MAX], const char *self, const char *name) {
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = '\0';
    if (beside(path, exe, name))
      return true;
  }
  if (beside(path, self, name))
    return true;
  const char *list = getenv("PATH");
  if (list == nullptr)
    list = "/bin:/usr/bin";
  for (;;) {
    const char *end = strchr(list, ':');
    int len = end != nullptr ? (int)(end - list) : (int)strlen(list);
    if (len == 0 ? executable_at(path, ".", 1, name)
                 : executable_at(path, list, len, name))
      return true;
    if (end == nullptr)
      return false;
    list = end + 1;
  }
}

