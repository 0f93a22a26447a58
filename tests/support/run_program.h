// Running a built program from a test: arguments, environment, standard
// input; standard output, standard error and the exit status captured.
#ifndef WLANDIAG_TESTS_SUPPORT_RUN_PROGRAM_H_
#define WLANDIAG_TESTS_SUPPORT_RUN_PROGRAM_H_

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

RunResult run_program(const std::string &path,
                      const std::vector<std::string> &args,
                      const RunOptions &opts = RunOptions());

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

std::string read_file(const std::string &path);

#endif  // WLANDIAG_TESTS_SUPPORT_RUN_PROGRAM_H_
