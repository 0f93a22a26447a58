/*
 * Runs the programs under test in child processes and collects their status and output.
 * Child::start forks with a report pipe that closes at exec. Through it the parent learns whether
 * setup, stream redirection or execve failed. stdin comes from a file in the child's directory
 * unless a descriptor is given, stderr always goes to a file there, and so does stdout unless sent
 * elsewhere. wait reaps the child, killing it if a timeout runs out; only after that do out and
 * err read the files. run_program, run_on_file and run_on_open_pipe wrap this sequence, and
 * TempDir supplies scratch directories.
 */
#include "run_program.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

extern char **environ;

namespace {

// nftw callback. With FTW_DEPTH a directory's contents are visited before the directory itself, so
// remove() only ever meets empty directories.
int remove_entry(const char *path, const struct stat *, int, struct FTW *) {
  return remove(path);
}

// The environment the program gets: this process's (or none) with opts.env
// applied.
std::vector<std::string> program_env(const RunOptions &opts) {
  std::vector<std::string> env;
  if (opts.keep_environment)
    for (char **e = environ; *e; e++)
      env.push_back(*e);
  // Each opts.env entry drops every variable of that name. The prefix "name=" keeps "PATHX" when
  // the name is "PATH". An entry without '=' only removes: "LANG" unsets LANG, and "A=1" replaces
  // A.
  for (const std::string &kv : opts.env) {
    std::string name = kv.substr(0, kv.find('='));
    for (auto it = env.begin(); it != env.end();)
      it = it->compare(0, name.size() + 1, name + "=") == 0 ? env.erase(it) : it + 1;
    if (kv.find('=') != std::string::npos)
      env.push_back(kv);
  }
  return env;
}

// In the new process: hands "E" and what failed to the parent, and ends.
[[noreturn]] void child_fail(int fd, const std::string &what) {
  std::string m = "E" + what;
  // Exits 126 if even the report cannot be written and 127 otherwise. _exit skips the exit
  // handlers inherited from the parent.
  if (write(fd, m.data(), m.size()) < 0)
    _exit(126);
  _exit(127);
}

}  // namespace

// A file that cannot be read yields an empty string.
std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Names are sorted and leave out "." and "..". A missing directory gives an empty list.
std::vector<std::string> listing(const std::string &dir) {
  std::vector<std::string> names;
  DIR *d = opendir(dir.c_str());
  if (d == nullptr)
    return names;
  while (struct dirent *e = readdir(d))
    if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0)
      names.push_back(e->d_name);
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

bool remove_tree(const std::string &path) {
  // With FTW_PHYS, symbolic links are removed rather than followed.
  return nftw(path.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

TempDir::TempDir() {
  const char *base = getenv("TMPDIR");
  // Uses TMPDIR when it is set and non-empty. mkdtemp fills in the X's in place, which is why it
  // needs a writable buffer. If it fails, the process aborts.
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/wltest.XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) {
    perror("mkdtemp");
    abort();
  }
  path_ = buf.data();
}

TempDir::~TempDir() {
  if (!remove_tree(path_))
    fprintf(stderr, "could not remove %s: %s\n", path_.c_str(), strerror(errno));
}

// Overwrites any existing file and returns its full path. Write errors are not reported.
std::string TempDir::write(const std::string &name,
                           const std::string &content) const {
  std::string p = path_ + "/" + name;
  std::ofstream out(p, std::ios::binary);
  out << content;
  return p;
}

std::string Child::start(const std::string &path, const std::vector<std::string> &args,
                         const RunOptions &opts, const ChildOptions &copts) {
  // The stdin file is written even when a descriptor replaces it. The child owns stdout only when
  // neither a descriptor nor a path is given.
  std::string in_path = dir_.write("stdin", opts.stdin_data);
  own_stdout_ = copts.stdout_fd < 0 && opts.stdout_path.empty();
  std::string out_path = own_stdout_ ? dir_.path() + "/stdout" : opts.stdout_path;
  std::string err_path = dir_.path() + "/stderr";

  std::vector<std::string> env = program_env(opts);
  std::vector<std::string> arg_s = {path};
  arg_s.insert(arg_s.end(), args.begin(), args.end());
  std::vector<char *> argv, envp;
  // argv and envp point into arg_s and env. They are built before the fork, because the child only
  // calls write, dup2, fcntl and execve before exec.
  for (std::string &a : arg_s)
    argv.push_back(&a[0]);
  argv.push_back(nullptr);
  for (std::string &e : env)
    envp.push_back(&e[0]);
  envp.push_back(nullptr);

  // The new process reports on this pipe: "E" and why it failed, or "O" and
  // what setup said; the end closes at exec.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0)
    return std::string("pipe: ") + strerror(errno);
  pid_ = fork();
  if (pid_ < 0) {
    close(report[0]);
    close(report[1]);
    return std::string("fork: ") + strerror(errno);
  }
  if (pid_ == 0) {
    close(report[0]);
    std::string note;
    if (copts.setup && !copts.setup(&note))
      child_fail(report[1], note);
    int in = copts.stdin_fd >= 0 ? copts.stdin_fd : open(in_path.c_str(), O_RDONLY);
    int out = copts.stdout_fd >= 0
                  ? copts.stdout_fd
                  : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
        dup2(err, 2) < 0)
      child_fail(report[1], std::string("standard streams: ") + strerror(errno));
    // Clearing FD_CLOEXEC lets these descriptors survive exec, while the report pipe still closes
    // at exec.
    for (int fd : copts.keep_fds)
      fcntl(fd, F_SETFD, 0);
    // "O", the note and a NUL go out before exec. If execve then fails, an "E" message follows, so
    // the parent sees bytes after the NUL.
    note = "O" + note + '\0';
    if (write(report[1], note.data(), note.size()) < 0)
      _exit(126);
    execve(path.c_str(), argv.data(), envp.data());
    child_fail(report[1], std::string("execve: ") + strerror(errno));
  }
  close(report[1]);
  std::string said;
  char c[256];
  ssize_t n;
  // Reads until every write end is closed, which happens at a successful exec or when the child
  // exits. Reads interrupted by a signal are retried.
  while ((n = read(report[0], c, sizeof c)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0)
      said.append(c, n);
  close(report[0]);
  // "E" and why, or "O", the note and a NUL, then "E" and why when the exec
  // failed.
  size_t end = said.find('\0');
  // Success is exactly "O", the note and a NUL with nothing after. Otherwise the child is reaped
  // and the text after the NUL, minus its "E", is returned. Example: "O\0Eexecve: No such file or
  // directory" gives "execve: No such file or directory".
  if (said.empty() || said[0] != 'O' || end == std::string::npos ||
      end + 1 < said.size()) {
    wait();
    if (end != std::string::npos)
      said.erase(0, end + 1);
    return said.empty() ? "the new process ended without a word" : said.substr(1);
  }
  note_ = said.substr(1, end - 1);
  return "";
}

// A negative timeout blocks. Otherwise the child is polled every 10 ms until about timeout_ms. The
// result is the exit status, or 128 plus the signal number (SIGSEGV gives 139). On timeout the
// child is killed and reaped, and -1 is returned. Resetting pid_ makes any later call return -1.
int Child::wait(int timeout_ms) {
  if (pid_ <= 0)
    return -1;
  int st = 0;
  pid_t got;
  if (timeout_ms < 0) {
    while ((got = waitpid(pid_, &st, 0)) < 0 && errno == EINTR) {
    }
  } else {
    got = 0;
    for (int ms = 0; (got = waitpid(pid_, &st, WNOHANG)) == 0 && ms < timeout_ms; ms += 10) {
      struct timespec ts = {0, 10 * 1000 * 1000};
      nanosleep(&ts, nullptr);
    }
  }
  if (got != pid_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return -1;
  }
  pid_ = -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

Child::~Child() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

// Empty when stdout went to a descriptor or a path given by the caller.
std::string Child::out() const {
  return own_stdout_ ? read_file(dir_.path() + "/stdout") : "";
}

std::string Child::err() const { return read_file(dir_.path() + "/stderr"); }

RunResult run_program(const std::string &path,
                      const std::vector<std::string> &args,
                      const RunOptions &opts) {
  RunResult r;
  Child child;
  // When start fails, status keeps RunResult's default and err holds the reason.
  std::string why = child.start(path, args, opts);
  if (!why.empty()) {
    r.err = why;
    return r;
  }
  r.status = child.wait();
  r.out = child.out();
  r.err = child.err();
  return r;
}

RunResult run_on_file(const std::string &path, const std::string &text,
                      const std::vector<std::string> &extra) {
  TempDir dir;
  std::vector<std::string> args = {dir.write("input", text)};
  args.insert(args.end(), extra.begin(), extra.end());
  return run_program(path, args);
}

// The writing end stays open for the whole run, so the program sees the text but never reaches end
// of input. timeout_ms bounds how long the run can take. Because the write does not block, text
// too large for the pipe fails here instead of hanging.
RunResult run_on_open_pipe(const std::string &path, const std::vector<std::string> &args,
                           const std::string &text, int timeout_ms) {
  RunResult r;
  int p[2];
  if (pipe2(p, O_CLOEXEC) != 0) {
    r.err = std::string("pipe: ") + strerror(errno);
    return r;
  }
  // Written before the program starts, without blocking: all of it is in the
  // pipe, and the writing end stays open.
  fcntl(p[1], F_SETFL, O_NONBLOCK);
  ssize_t n = write(p[1], text.data(), text.size());
  if (n != (ssize_t)text.size()) {
    close(p[0]);
    close(p[1]);
    r.err = "the text does not fit the pipe";
    return r;
  }
  Child child;
  ChildOptions copts;
  copts.stdin_fd = p[0];
  std::string why = child.start(path, args, RunOptions(), copts);
  // The child has its own copy as fd 0. dup2 clears close-on-exec on that copy, so the parent's
  // read end can be closed.
  close(p[0]);
  if (!why.empty()) {
    close(p[1]);
    r.err = why;
    return r;
  }
  r.status = child.wait(timeout_ms);
  close(p[1]);
  r.out = child.out();
  r.err = child.err();
  return r;
}

// A forked writer feeds the pipe, so strings larger than the pipe buffer cannot block the caller.
// The reader sees end of input once the writer exits.
FILE *piped_stream(const std::string &s) {
  int fds[2];
  if (pipe(fds) != 0)
    return nullptr;
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return nullptr;
  }
  if (pid == 0) {
    close(fds[0]);
    for (size_t done = 0; done < s.size();) {
      ssize_t n = write(fds[1], s.data() + done, s.size() - done);
      if (n <= 0)
        _exit(1);
      done += (size_t)n;
    }
    _exit(0);
  }
  close(fds[1]);
  return fdopen(fds[0], "r");
}
