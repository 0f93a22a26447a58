#include "findings.h"

#include <err.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "find_program.h"
#include "image_check.h"

namespace {

// The image's bytes as a raw image, and what nvcheck writes of it.
uint8_t raw[EEPROM_BYTES];
char json[64 * 1024];

// Reads the JSON string at p (after its opening quote) into out (size
// bytes, cut to fit), each \u00XX as its byte, the other escapes as the
// character they stand for (\n, \t and the like as a blank). Returns
// where it ends, after the closing quote.
const char *read_string(const char *p, char *out, size_t size) {
  size_t n = 0;
  for (; *p != '\0' && *p != '"'; p++) {
    char c = *p;
    if (c == '\\' && p[1] != '\0') {
      c = *++p;
      if (c == 'u' && strlen(p) > 4) {
        unsigned v = 0;
        for (int i = 1; i <= 4; i++)
          v = v * 16 + (unsigned)(p[i] <= '9' ? p[i] - '0' : (p[i] | 0x20) - 'a' + 10);
        c = v < 0x100 ? (char)v : '?';
        p += 4;
      } else if (c != '"' && c != '\\' && c != '/') {
        c = ' ';
      }
    }
    if (n + 1 < size)
      out[n++] = c;
  }
  out[n] = '\0';
  return *p == '"' ? p + 1 : p;
}

// In the child: runs nvcheck where find_program finds it (beside nvplot,
// then along PATH).
[[noreturn]] void exec_nvcheck(const char *self, char *const args[]) {
  char path[PATH_MAX];
  if (find_program(path, self, "nvcheck"))
    execv(path, args);
  _exit(127);
}

// Runs nvcheck on the raw image (n bytes) in the order given; what it
// writes, up to the room of json, in *len. False after a warning.
bool run_nvcheck(const char *self, size_t n, bool big_endian, size_t *len) {
  int in[2], out[2];
  // The image waits in its pipe before nvcheck starts: a pipe holds 16 KiB
  // or more (FreeBSD and Linux alike), so the write never waits, and no
  // reader can have gone away.
  if (pipe(in) != 0 || pipe(out) != 0 || write(in[1], raw, n) != (ssize_t)n) {
    warn("pipe");
    return false;
  }
  close(in[1]);
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid < 0) {
    warn("fork");
    return false;
  }
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[0]), close(out[0]), close(out[1]);
    const char *args[] = {"nvcheck", "-j", "-r", "-e", order_name(big_endian), "-", nullptr};
    exec_nvcheck(self, const_cast<char *const *>(args));
  }
  close(in[0]);
  close(out[1]);
  *len = 0;
  for (ssize_t r; (r = read(out[0], json + *len, sizeof json - 1 - *len)) != 0;) {
    if (r < 0 && errno != EINTR)
      break;
    *len += r > 0 ? (size_t)r : 0;
  }
  close(out[0]);
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // 0 intact, 1 not: both report on the image; 127: no nvcheck.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    warnx("nvcheck %s", WIFEXITED(status) && WEXITSTATUS(status) == 127
                            ? "not found beside nvplot or on PATH"
                            : "failed");
    return false;
  }
  return true;
}

// Whether a finding at fpath is drawn by the mark at path: one of them
// names the other or a field in it ("P.CH.G" names "P.CH.G.J.pwr").
bool names(const char *fpath, const char *path) {
  size_t n = strlen(fpath), m = strlen(path), k = n < m ? n : m;
  const char *longer = n < m ? path : fpath;
  return strncmp(fpath, path, k) == 0 && (longer[k] == '\0' || longer[k] == '.');
}

}  // namespace

bool plot_findings_parse(const char *text, PlotFindings *out) {
  // nvcheck writes each finding's members in this order, every value a
  // string; nothing else it writes has a "severity".
  static const char *const kKeys[] = {"{\"severity\":\"", "\"rule\":\"", "\"path\":\"",
                                      "\"message\":\""};
  const char *p = strstr(text, "\"findings\":[");
  out->count = 0;
  if (p == nullptr)
    return false;
  while (out->count < PLOT_FINDINGS_MAX) {
    PlotFinding *f = &out->f[out->count];
    char *to[] = {f->severity, f->rule, f->path, f->text};
    const size_t size[] = {sizeof f->severity, sizeof f->rule, sizeof f->path, sizeof f->text};
    int k = 0;
    for (const char *at; k < 4 && (at = strstr(p, kKeys[k])) != nullptr; k++)
      p = read_string(at + strlen(kKeys[k]), to[k], size[k]);
    if (k < 4)
      break;
    f->drawn = false;
    out->count++;
  }
  // The count, or nvcheck's word for none.
  snprintf(out->summary, sizeof out->summary,
           out->count == 0 ? "plausible" : "%d findings%s", out->count,
           strstr(p, kKeys[0]) != nullptr ? ", the first shown" : "");
  return true;
}

void plot_findings(const EepromImage *img, const char *self, PlotFindings *out) {
  out->count = 0;
  size_t len = 0;
  for (size_t i = 0; i < EEPROM_BYTES; i++)
    raw[i] = eep_u8(img, i);
  if (!run_nvcheck(self, EEPROM_BYTES, img->big_endian, &len)) {
    snprintf(out->summary, sizeof out->summary, "unknown: nvcheck did not run");
  } else if (json[len] = '\0', !plot_findings_parse(json, out)) {
    snprintf(out->summary, sizeof out->summary, "unknown: nvcheck gave none");
  }
}

PlotFinding *plot_finding_at(PlotFindings *fs, const char *path) {
  for (int i = 0; i < fs->count; i++)
    if (!fs->f[i].drawn && names(fs->f[i].path, path))
      return &fs->f[i];
  return nullptr;
}
