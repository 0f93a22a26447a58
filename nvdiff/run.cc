#include "run.h"

#include <err.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "image_input.h"
#include "image_search.h"
#include "name_text.h"

namespace {

// The temporary copies of inputs that cannot be read twice (standard input,
// pipes, devices), removed at exit; one per operand.
char temp_names[2][PATH_MAX];
int temps;

void remove_temps(void) {
  for (int i = 0; i < temps; i++)
    if (temp_names[i][0] != '\0')
      unlink(temp_names[i]);
}

// Copies the open input fd (named operand in messages) to a new temporary
// file: at most one byte more than a search reads, so that an endless
// device stops as a long flash copy does. Its name, or nullptr after a
// warning.
const char *copy_to_temp(int fd, const char *operand) {
  if (temps == 2) {
    warnx("%s: no room for a third temporary copy", name_text(operand).s);
    return nullptr;
  }
  char *name = temp_names[temps];
  const char *dir = getenv("TMPDIR");
  if (dir == nullptr || dir[0] == '\0')
    dir = "/tmp";
  if (snprintf(name, PATH_MAX, "%s/nvdiff.XXXXXX", dir) >= PATH_MAX) {
    name[0] = '\0';
    warnx("TMPDIR: too long");
    return nullptr;
  }
  int out = mkstemp(name);
  if (out < 0) {
    warn("%s", name_text(name).s);
    name[0] = '\0';
    return nullptr;
  }
  if (temps++ == 0)
    atexit(remove_temps);
  char buf[8192];
  unsigned long long left = SEARCH_MAX_BYTES + 1;
  while (left > 0) {
    ssize_t n = read(fd, buf, left < sizeof buf ? (size_t)left : sizeof buf);
    if (n == 0)
      break;
    if (n < 0) {
      if (errno == EINTR)
        continue;
      warn("%s", name_text(operand).s);
      close(out);
      return nullptr;
    }
    left -= (unsigned long long)n;
    for (ssize_t off = 0; off < n;) {
      ssize_t w = write(out, buf + off, (size_t)(n - off));
      if (w < 0 && errno == EINTR)
        continue;
      if (w <= 0) {
        warn("%s", name_text(name).s);
        close(out);
        return nullptr;
      }
      off += w;
    }
  }
  if (close(out) != 0) {
    warn("%s", name_text(name).s);
    return nullptr;
  }
  return name;
}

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

// The decoder's path in nvdiff's own directory, its build-tree sibling, or
// along PATH (an empty entry being the current directory).
bool find_decoder(char (&path)[PATH_MAX], const char *self,
                  const char *decoder) {
  const char *slash = strrchr(self, '/');
  if (slash != nullptr) {
    int dir = (int)(slash - self);
    char sibling[PATH_MAX];
    if (executable_at(path, self, dir, decoder))
      return true;
    if (snprintf(sibling, sizeof sibling, "../%s/%s", decoder, decoder) <
            (int)sizeof sibling &&
        executable_at(path, self, dir, sibling))
      return true;
  }
  const char *list = getenv("PATH");
  if (list == nullptr)
    list = "/bin:/usr/bin";
  for (;;) {
    const char *end = strchr(list, ':');
    int len = end != nullptr ? (int)(end - list) : (int)strlen(list);
    if (len == 0 ? executable_at(path, ".", 1, decoder)
                 : executable_at(path, list, len, decoder))
      return true;
    if (end == nullptr)
      return false;
    list = end + 1;
  }
}

// In the child, where the two decoders' messages could cross: one write.
[[noreturn]] void child_fail(const char *what) {
  int e = errno;
  char line[256];
  int n = snprintf(line, sizeof line, "nvdiff: %s: %s\n",
                   name_text(what).s, strerror(e));
  if (n > 0)
    (void)!write(STDERR_FILENO, line,
                 n < (int)sizeof line ? (size_t)n : sizeof line - 1);
  _exit(127);
}

}  // namespace

bool decoder_path(char (&path)[PATH_MAX], const char *self,
                  const char *decoder) {
  if (find_decoder(path, self, decoder))
    return true;
  errno = ENOENT;
  warn("%s", decoder);
  return false;
}

pid_t decoder_start(const char *path, char *const args[], int *fd) {
  int p[2];
  if (pipe(p) != 0) {
    warn("pipe");
    return -1;
  }
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid < 0) {
    warn("fork");
    close(p[0]);
    close(p[1]);
    return -1;
  }
  if (pid == 0) {
    close(p[0]);
    if (dup2(p[1], STDOUT_FILENO) < 0)
      child_fail("dup2");
    close(p[1]);
    execv(path, args);
    child_fail(path);
  }
  close(p[1]);
  *fd = p[0];
  return pid;
}

bool decoder_wait(pid_t pid, const char *decoder) {
  int status;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      warn("waitpid");
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    return true;
  if (WIFEXITED(status))
    warnx("%s exited with status %d", decoder, WEXITSTATUS(status));
  else
    warnx("%s was ended by signal %d", decoder,
          WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return false;
}

const char *input_file(const char *operand) {
  if (strcmp(operand, IMAGE_STDIN_OPERAND) == 0)
    return copy_to_temp(STDIN_FILENO, operand);
  struct stat st;
  if (stat(operand, &st) != 0 || S_ISREG(st.st_mode))
    return operand;  // read as it is; the load says why it cannot be
  int fd = open(operand, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    warn("%s", name_text(operand).s);
    return nullptr;
  }
  const char *file = copy_to_temp(fd, operand);
  close(fd);
  return file;
}
