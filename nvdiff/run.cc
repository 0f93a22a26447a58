#include "run.h"

#include <err.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "find_program.h"
#include "image_input.h"
#include "image_search.h"
#include "name_text.h"

namespace {

// A new temporary file (under $TMPDIR, or /tmp), open for reading and
// writing and already removed from its directory: the signals that end a
// program are held off between its making and its removal, so that no
// name is ever left. Its descriptor (closed on exec), or -1 after a warning.
int unnamed_temp(void) {
  char name[PATH_MAX];
  const char *dir = getenv("TMPDIR");
  if (dir == nullptr || dir[0] == '\0')
    dir = "/tmp";
  if (snprintf(name, sizeof name, "%s/nvdiff.XXXXXX", dir) >=
      (int)sizeof name) {
    warnx("TMPDIR: too long");
    return -1;
  }
  static const int kEnding[] = {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGTERM};
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int sig : kEnding)
    sigaddset(&ending, sig);
  sigprocmask(SIG_BLOCK, &ending, &before);
  int fd = mkstemp(name);
  int e = errno;
  if (fd >= 0)
    unlink(name);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (fd < 0) {
    errno = e;
    warn("%s", name_text(name).s);
    return -1;
  }
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

// Copies the open input fd (named operand in messages) to a new temporary
// file: at most one byte more than a search reads, so that an endless
// device stops as a long flash copy does. Its descriptor, or -1 after a
// warning.
int copy_to_temp(int fd, const char *operand) {
  int out = unnamed_temp();
  if (out < 0)
    return -1;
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
      return -1;
    }
    left -= (unsigned long long)n;
    for (ssize_t off = 0; off < n;) {
      ssize_t w = write(out, buf + off, (size_t)(n - off));
      if (w < 0 && errno == EINTR)
        continue;
      if (w <= 0) {
        warn("temporary copy of %s", name_text(operand).s);
        close(out);
        return -1;
      }
      off += w;
    }
  }
  return out;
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
  if (find_program(path, self, decoder))
    return true;
  errno = ENOENT;
  warn("%s", decoder);
  return false;
}

pid_t decoder_start(const char *path, char *const args[], int in, int *out) {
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
    if (in >= 0 &&
        (lseek(in, 0, SEEK_SET) != 0 || dup2(in, STDIN_FILENO) < 0))
      child_fail("standard input");
    if (dup2(p[1], STDOUT_FILENO) < 0)
      child_fail("dup2");
    close(p[1]);
    execv(path, args);
    child_fail(path);
  }
  close(p[1]);
  fcntl(p[0], F_SETFD, FD_CLOEXEC);  // not the other decoder's
  *out = p[0];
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

namespace {

bool stat_operand(const char *operand, struct stat *st) {
  return strcmp(operand, IMAGE_STDIN_OPERAND) == 0
             ? fstat(STDIN_FILENO, st) == 0
             : stat(operand, st) == 0;
}

}  // namespace

bool inputs_one_stream(const char *a, const char *b) {
  struct stat sa, sb;
  return stat_operand(a, &sa) && stat_operand(b, &sb) &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino &&
         (S_ISFIFO(sa.st_mode) || S_ISSOCK(sa.st_mode));
}

bool input_file(const char *operand, int *fd) {
  *fd = -1;
  if (strcmp(operand, IMAGE_STDIN_OPERAND) == 0)
    return (*fd = copy_to_temp(STDIN_FILENO, operand)) >= 0;
  struct stat st;
  if (stat(operand, &st) != 0 || S_ISREG(st.st_mode))
    return true;  // read as it is; the load says why it cannot be
  int in = open(operand, O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    warn("%s", name_text(operand).s);
    return false;
  }
  *fd = copy_to_temp(in, operand);
  close(in);
  return *fd >= 0;
}
