#include "run.h"

#include <err.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The temporary copy of standard input, removed at exit.
char temp_name[PATH_MAX];

void remove_temp(void) {
  if (temp_name[0] != '\0')
    unlink(temp_name);
}

// In the child: tries each place the decoder may be, then gives up.
[[noreturn]] void exec_decoder(const char *self, const char *decoder,
                               char *const args[]) {
  const char *slash = strrchr(self, '/');
  if (slash != nullptr) {
    int dir = (int)(slash - self);
    char path[PATH_MAX];
    if (snprintf(path, sizeof path, "%.*s/%s", dir, self, decoder) <
        (int)sizeof path)
      execv(path, args);
    if (snprintf(path, sizeof path, "%.*s/../%s/%s", dir, self, decoder,
                 decoder) < (int)sizeof path)
      execv(path, args);
  }
  execvp(decoder, args);
  warn("%s", decoder);
  _exit(127);
}

}  // namespace

pid_t decoder_start(const char *self, const char *decoder, char *const args[],
                    int *fd) {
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
    if (dup2(p[1], STDOUT_FILENO) < 0) {
      warn("dup2");
      _exit(127);
    }
    close(p[1]);
    exec_decoder(self, decoder, args);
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

const char *stdin_to_temp(void) {
  const char *dir = getenv("TMPDIR");
  if (dir == nullptr || dir[0] == '\0')
    dir = "/tmp";
  if (snprintf(temp_name, sizeof temp_name, "%s/nvdiff.XXXXXX", dir) >=
      (int)sizeof temp_name) {
    temp_name[0] = '\0';
    warnx("TMPDIR: too long");
    return nullptr;
  }
  int fd = mkstemp(temp_name);
  if (fd < 0) {
    warn("%s", temp_name);
    temp_name[0] = '\0';
    return nullptr;
  }
  atexit(remove_temp);
  char buf[8192];
  for (;;) {
    ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n == 0)
      break;
    if (n < 0) {
      if (errno == EINTR)
        continue;
      warn("-");  // standard input, named as the operand
      close(fd);
      return nullptr;
    }
    for (ssize_t off = 0; off < n;) {
      ssize_t w = write(fd, buf + off, (size_t)(n - off));
      if (w < 0 && errno == EINTR)
        continue;
      if (w <= 0) {
        warn("%s", temp_name);
        close(fd);
        return nullptr;
      }
      off += w;
    }
  }
  if (close(fd) != 0) {
    warn("%s", temp_name);
    return nullptr;
  }
  return temp_name;
}
