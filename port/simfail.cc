// Fault injection for the simulated adapter: the file NAME/fail holds lines
// "REQUEST ERRNO", REQUEST one of probe, eeprom, radar-get, radar-set and
// ERRNO a symbolic name (EIO, EBUSY, ...) or a decimal number. REQUEST may
// also be radar-set:W, W a word of the radar record (0 to 14): such a line
// fails only a set that changes word W, as a driver that refuses one
// parameter's value would. Blank lines
// and lines starting with '#' are comments; any other line is reported with
// a warning naming the file and the line, and is otherwise ignored, so that
// a misspelt fault does not pass for a healthy adapter.
#include <err.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "radar_params.h"
#include "simdriver.h"

namespace {

struct ErrnoName {
  const char *name;
  int value;
};

#define E(x) {#x, x}
const ErrnoName kErrnoNames[] = {
    E(EPERM),        E(ENOENT),       E(ESRCH),        E(EINTR),
    E(EIO),          E(ENXIO),        E(E2BIG),        E(ENOEXEC),
    E(EBADF),        E(ECHILD),       E(EAGAIN),       E(ENOMEM),
    E(EACCES),       E(EFAULT),       E(EBUSY),        E(EEXIST),
    E(EXDEV),        E(ENODEV),       E(ENOTDIR),      E(EISDIR),
    E(EINVAL),       E(ENFILE),       E(EMFILE),       E(ENOTTY),
    E(ETXTBSY),      E(EFBIG),        E(ENOSPC),       E(ESPIPE),
    E(EROFS),        E(EMLINK),       E(EPIPE),        E(EDOM),
    E(ERANGE),       E(EDEADLK),      E(ENAMETOOLONG), E(ENOLCK),
    E(ENOSYS),       E(ENOTEMPTY),    E(ELOOP),        E(EWOULDBLOCK),
    E(ENOMSG),       E(EIDRM),        E(EOVERFLOW),    E(EILSEQ),
    E(ENOTSOCK),     E(EMSGSIZE),     E(EPROTOTYPE),   E(ENOPROTOOPT),
    E(EPROTONOSUPPORT), E(EOPNOTSUPP), E(ENOTSUP),     E(EAFNOSUPPORT),
    E(EADDRINUSE),   E(EADDRNOTAVAIL), E(ENETDOWN),    E(ENETUNREACH),
    E(ENETRESET),    E(ECONNABORTED), E(ECONNRESET),   E(ENOBUFS),
    E(EISCONN),      E(ENOTCONN),     E(ETIMEDOUT),    E(ECONNREFUSED),
    E(EHOSTDOWN),    E(EHOSTUNREACH), E(EALREADY),     E(EINPROGRESS),
    E(ESTALE),       E(EDQUOT),       E(ECANCELED),    E(EBADMSG),
    E(EPROTO),
};
#undef E

enum { FAIL_LINE_MAX = 128, ERRNO_MAX = 4095 };

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

const char *skip_blanks(const char *p) {
  while (blank(*p))
    p++;
  return p;
}

// The errno that the token [p, end) names, or 0.
int errno_value(const char *p, const char *end) {
  size_t len = (size_t)(end - p);
  if (len == 0)
    return 0;
  if (p[0] >= '0' && p[0] <= '9') {
    int v = 0;
    for (; p < end; p++) {
      if (*p < '0' || *p > '9')
        return 0;
      v = v * 10 + (*p - '0');
      if (v > ERRNO_MAX)
        return 0;
    }
    return v;
  }
  for (const ErrnoName &e : kErrnoNames)
    if (strlen(e.name) == len && memcmp(e.name, p, len) == 0)
      return e.value;
  return 0;
}

// The REQUEST words the adapter knows.
const char *const kKinds[] = {"probe", "eeprom", "radar-get", "radar-set"};

// radar-set:W, the word W of the radar record written in decimal without
// leading zeros: a set that changes that word.
const char kWordSet[] = "radar-set:";

bool word_kind(const char *p, size_t len) {
  const size_t head = sizeof kWordSet - 1;
  if (len <= head || len > head + 2 || memcmp(p, kWordSet, head) != 0)
    return false;
  unsigned w = 0;
  for (size_t i = head; i < len; i++) {
    if (p[i] < '0' || p[i] > '9')
      return false;
    w = w * 10 + (unsigned)(p[i] - '0');
  }
  return (len == head + 1 || p[head] != '0') && w < RADAR_WORDS;
}

bool known_kind(const char *p, size_t len) {
  for (const char *k : kKinds)
    if (strlen(k) == len && memcmp(k, p, len) == 0)
      return true;
  return word_kind(p, len);
}

// Whether the REQUEST word [word, word + len) is kind.
bool is_kind(const char *word, size_t len, const char *kind) {
  return len == strlen(kind) && memcmp(word, kind, len) == 0;
}

// The file whose odd lines were last reported, so that the requests of one
// run report them once.
char warned_path[SIM_PATH_MAX];

}  // namespace

int sim_fail_parse(const char *line, const char **kind, size_t *kind_len) {
  const char *p = skip_blanks(line);
  if (*p == '\0' || *p == '#')
    return 0;
  const char *word = p;
  while (*p != '\0' && !blank(*p))
    p++;
  size_t len = (size_t)(p - word);
  if (!known_kind(word, len) || !blank(*p))
    return -1;
  p = skip_blanks(p);
  const char *tok = p;
  while (*p != '\0' && !blank(*p))
    p++;
  const char *end = p;
  if (*skip_blanks(p) != '\0')
    return -1;
  int e = errno_value(tok, end);
  if (e == 0)
    return -1;
  *kind = word;
  *kind_len = len;
  return e;
}

int sim_fail_line(const char *line, const char *kind) {
  const char *word;
  size_t len;
  int e = sim_fail_parse(line, &word, &len);
  return e > 0 && is_kind(word, len, kind) ? e : 0;
}

int sim_fail_errno(const char *dir, const char *kind) {
  char path[SIM_PATH_MAX];
  if (!sim_path(path, sizeof path, dir, "fail"))
    return 0;
  int fd = sim_open_regular(path, O_RDONLY);
  if (fd < 0)
    return errno == ELOOP || errno == EMLINK ? EIO : 0;  // a symlink
  FILE *f = fdopen(fd, "r");
  if (f == nullptr) {
    close(fd);
    return 0;
  }
  bool warn_odd = strcmp(path, warned_path) != 0;
  // Lines are taken whole into a bounded buffer; a longer line, or one with
  // a NUL byte in it, matches nothing. Every line is read, so that each odd
  // one is reported.
  char line[FAIL_LINE_MAX];
  size_t n = 0;
  unsigned lineno = 1;
  bool bad = false;
  int found = 0;
  for (int c = getc(f);; c = getc(f)) {
    if (c == EOF && n == 0 && !bad)
      break;
    if (c == EOF || c == '\n') {
      line[n] = '\0';
      const char *word;
      size_t len;
      int e = bad ? -1 : sim_fail_parse(line, &word, &len);
      if (e > 0 && found == 0 && is_kind(word, len, kind))
        found = e;
      if (e < 0 && warn_odd) {
        warnx("%s:%u: line ignored: expected REQUEST ERRNO (REQUEST: probe, eeprom, "
              "radar-get or radar-set; ERRNO: an errno name such as EIO, or a number)",
              path, lineno);
        snprintf(warned_path, sizeof warned_path, "%s", path);
      }
      if (c == EOF)
        break;
      n = 0;
      lineno++;
      bad = false;
    } else if (c == '\0' || n + 1 >= sizeof line) {
      bad = true;
    } else {
      line[n++] = (char)c;
    }
  }
  fclose(f);
  return found;
}
