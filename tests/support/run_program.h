// Running a built program from a test: arguments, environment, standard
// input; standard output, standard error and the exit status captured. Every
// end-to-end test starts its programs through Child (run_program when it only
// waits for the result).
#ifndef WLANDIAG_TESTS_SUPPORT_RUN_PROGRAM_H_
#define WLANDIAG_TESTS_SUPPORT_RUN_PROGRAM_H_

#include <sys/types.h>

#include <functional>
#include <stdio.h>

#include <string>
#include <vector>

struct RunResult {
  int status = -1;  // exit status, or 128 + signal number when killed
  std::string out;  // standard output
  std::string err;  // standard error
};

struct RunOptions {
  std::vector<std::string> env;    // "NAME=value" added; "NAME" alone unsets
  std::string stdin_data;          // fed on standard input
  std::string stdout_path;         // when set, stdout goes to this file
  bool keep_environment = true;    // start from this process's environment
};

// What only a program that runs beside the test needs.
struct ChildOptions {
  int stdin_fd = -1;               // when set, stdin is this descriptor
  int stdout_fd = -1;              // when set, stdout is this descriptor
  std::vector<int> keep_fds;       // descriptors the program inherits
  // Runs in the new process before the program: true when it could do its
  // work, false when not; either way *note is handed back (Child::note, or
  // the reason start gives).
  std::function<bool(std::string *note)> setup;
};

// A fresh temporary directory, removed with its contents at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  const std::string &path() const { return path_; }
  // Writes a file below the directory and returns its path.
  std::string write(const std::string &name, const std::string &content) const;

 private:
  std::string path_;
};

// A program started and not yet waited for; killed and reaped at
// destruction when it still runs.
class Child {
 public:
  Child() = default;
  ~Child();
  Child(const Child &) = delete;
  Child &operator=(const Child &) = delete;

  // Starts path with args. Returns "" when it runs; otherwise why it could
  // not be started (what setup said, or the failed call).
  std::string start(const std::string &path, const std::vector<std::string> &args,
                    const RunOptions &opts = RunOptions(),
                    const ChildOptions &copts = ChildOptions());
  // Waits for the program to end, at most timeout_ms milliseconds when that
  // is not negative. The exit status, or 128 + signal; -1 when it did not end
  // in time (it is then killed).
  int wait(int timeout_ms = -1);

  pid_t pid() const { return pid_; }
  // What setup said when it succeeded.
  const std::string &note() const { return note_; }
  // What the program wrote on standard output (unless it went elsewhere) and
  // standard error so far.
  std::string out() const;
  std::string err() const;

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  std::string note_;
  bool own_stdout_ = false;
};

RunResult run_program(const std::string &path,
                      const std::vector<std::string> &args,
                      const RunOptions &opts = RunOptions());

// Runs path with a temporary file holding text as its first argument, the
// arguments extra after it: a decoder on a dump.
RunResult run_on_file(const std::string &path, const std::string &text,
                      const std::vector<std::string> &extra = {});

// Runs path with args, text on its standard input through a pipe whose
// writing end stays open until the program has ended or timeout_ms
// milliseconds have passed: a program that waits for the end of its input
// is killed and its status is -1. text must fit the pipe's buffer (64 KiB on
// Linux); a longer one is not fed (status -1, err says so).
RunResult run_on_open_pipe(const std::string &path, const std::vector<std::string> &args,
                           const std::string &text, int timeout_ms);

// A stream reading s through a pipe that a child process writes and closes:
// an input that cannot seek. nullptr when no pipe could be made. Close it
// with fclose; the child has ended by the end of the input.
FILE *piped_stream(const std::string &s);

std::string read_file(const std::string &path);

// The names in the directory dir, but for . and .., sorted.
std::vector<std::string> listing(const std::string &dir);

// Removes path and, for a directory, everything below it; true when all of
// it is gone.
bool remove_tree(const std::string &path);

#endif  // WLANDIAG_TESTS_SUPPORT_RUN_PROGRAM_H_
