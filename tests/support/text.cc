#include "text.h"

#include <string.h>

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
