/*
 * Text helpers for tests: repetition, line counts, error strings, and capture of what a function
 * writes to descriptor 1 or 2.
 */
#include "text.h"

#include <stdio.h>
#include <string.h>
#include <unistd.h>

std::string repeat(const std::string &s, int n) {
  std::string r;
  while (n-- > 0)
    r += s;
  return r;
}

int count_lines(const std::string &s) {
  int n = 0;
  for (char c : s)
    n += c == '\n';
  return n;
}

int count_lines(const std::string &text, const std::string &prefix) {
  int n = 0;
  // The prefix is compared only at each line start; "a\nb\nax" with prefix "a" gives 2.
  for (size_t pos = 0; pos < text.size();) {
    if (text.compare(pos, prefix.size(), prefix) == 0)
      n++;
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos)
      break;
    pos = nl + 1;
  }
  return n;
}

std::string errtext(int e) { return strerror(e); }

std::string captured(int fd, const std::function<void()> &fn) {
  FILE *stream = fd == 2 ? stderr : stdout;
  // Flushing before keeps earlier buffered output out of the capture, and flushing after fn keeps
  // fn's buffered output in it.
  fflush(stream);
  FILE *t = tmpfile();
  int saved = dup(fd);
  dup2(fileno(t), fd);
  fn();
  fflush(stream);
  dup2(saved, fd);
  close(saved);
  std::string s;
  rewind(t);
  for (int c; (c = getc(t)) != EOF;)
    s += (char)c;
  fclose(t);
  return s;
}
