#include "findings.h"

#include <err.h>
#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "image_check.h"
#include "run.h"

namespace {

// The image's bytes as a raw image, and what nvcheck writes of it.
uint8_t raw[EEPROM_BYTES];
char json[64 * 1024];

// Reads the JSON string at *p (after its opening quote) into out (size
// bytes, cut to fit), each \u00XX as its byte; *p then follows the closing
// quote. False at the end of the text.
bool read_string(const char **p, const char *end, char *out, size_t size) {
  static const char kEscapes[] = "b\bf\fn\nr\rt\t";
  size_t n = 0;
  const char *s = *p;
  while (s < end && *s != '"') {
    char c = *s++;
    if (c == '\\' && s < end) {
      c = *s++;
      if (c == 'u' && end - s >= 4) {
        unsigned v = 0;
        sscanf(s, "%4x", &v);
        c = v < 0x100 ? (char)v : '?';
        s += 4;
      } else if (const char *e = strchr(kEscapes, c); e != nullptr && c != '\0') {
        c = e[1];
      }
    }
    if (n + 1 < size)
      out[n++] = c;
  }
  out[n] = '\0';
  *p = s + 1;
  return s < end;
}

void summarise(PlotFindings *out) {
  static const char *const kSeverities[] = {"error", "warning", "note"};
  char *s = out->summary;
  size_t room = sizeof out->summary;
  s[0] = '\0';
  for (const char *sev : kSeverities) {
    int n = 0;
    for (int i = 0; i < out->count; i++)
      n += strcmp(out->f[i].severity, sev) == 0;
    if (n == 0)
      continue;
    size_t len = strlen(s);
    snprintf(s + len, room - len, "%s%d %s%s", len > 0 ? ", " : "", n, sev,
             n > 1 ? "s" : "");
  }
  if (s[0] == '\0')
    snprintf(s, room, "plausible");
}

// Runs nvcheck at path on the raw image (n bytes) in the order given;
// what it writes, up to the room of json, in *len. False after a warning.
bool run_nvcheck(const char *path, size_t n, bool big_endian, size_t *len) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) {
    warn("pipe");
    return false;
  }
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
    close(in[0]), close(in[1]), close(out[0]), close(out[1]);
    const char *args[] = {"nvcheck", "-j", "-r", "-e", order_name(big_endian), "-", nullptr};
    execv(path, const_cast<char *const *>(args));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // nvcheck reads all of its input before it writes: the image goes first.
  void (*old)(int) = signal(SIGPIPE, SIG_IGN);
  for (size_t done = 0; done < n;) {
    ssize_t w = write(in[1], raw + done, n - done);
    if (w <= 0 && errno != EINTR)
      break;
    done += w > 0 ? (size_t)w : 0;
  }
  close(in[1]);
  signal(SIGPIPE, old);
  *len = 0;
  for (ssize_t r; (r = read(out[0], json + *len, sizeof json - 1 - *len)) != 0;) {
    if (r < 0 && errno == EINTR)
      continue;
    if (r < 0)
      break;
    *len += (size_t)r;
  }
  close(out[0]);
  int status;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // 0 intact, 1 not: both report on the image.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    warnx("nvcheck exited with status %d", WIFEXITED(status) ? WEXITSTATUS(status) : 128);
    return false;
  }
  return true;
}

// Whether a finding at fpath is drawn by the mark at path.
bool names(const char *fpath, const char *path) {
  size_t n = strlen(fpath);
  if (strncmp(fpath, path, n) == 0 && (path[n] == '\0' || path[n] == '.'))
    return true;
  // "X.N.bChannel" is drawn at "X.N.dBm.0".
  static const char kChan[] = ".bChannel", kFirst[] = ".dBm.0";
  size_t m = n - (sizeof kChan - 1);
  return n > sizeof kChan && strcmp(fpath + m, kChan) == 0 &&
         strncmp(fpath, path, m) == 0 && strcmp(path + m, kFirst) == 0;
}

}  // namespace

bool plot_findings_parse(const char *text, size_t n, PlotFindings *out) {
  static const char kKey[] = "\"findings\":[";
  const char *end = text + n, *p = text;
  out->count = 0;
  for (; p + sizeof kKey - 1 <= end; p++)
    if (memcmp(p, kKey, sizeof kKey - 1) == 0)
      break;
  if (p + sizeof kKey - 1 > end)
    return false;
  p += sizeof kKey - 1;
  PlotFinding scratch, *f = &scratch;
  int extra = 0;
  // Each member "key":"value" of each object, up to the array's end.
  while (p < end && *p != ']') {
    if (*p == '{') {
      f = out->count < PLOT_FINDINGS_MAX ? &out->f[out->count++] : (extra++, &scratch);
      memset(f, 0, sizeof *f);
    }
    if (*p++ != '"')
      continue;
    char key[16];
    read_string(&p, end, key, sizeof key);
    if (p + 1 >= end || p[0] != ':' || p[1] != '"')
      continue;
    p += 2;
    struct {
      const char *key;
      char *to;
      size_t size;
    } const members[] = {{"severity", f->severity, sizeof f->severity},
                         {"rule", f->rule, sizeof f->rule},
                         {"path", f->path, sizeof f->path},
                         {"message", f->text, sizeof f->text}};
    char skip[8];
    const auto *m = members;
    while (m < members + 4 && strcmp(m->key, key) != 0)
      m++;
    if (m < members + 4)
      read_string(&p, end, m->to, m->size);
    else
      read_string(&p, end, skip, sizeof skip);
  }
  summarise(out);
  if (extra > 0) {
    size_t len = strlen(out->summary);
    snprintf(out->summary + len, sizeof out->summary - len, " (%d more not shown)", extra);
  }
  return true;
}

void plot_findings(const EepromImage *img, const char *self, PlotFindings *out) {
  out->count = 0;
  char path[PATH_MAX];
  size_t len = 0;
  for (size_t i = 0; i < EEPROM_BYTES; i++)
    raw[i] = eep_u8(img, i);
  if (!decoder_path(path, self, "nvcheck") ||
      !run_nvcheck(path, EEPROM_BYTES, img->big_endian, &len)) {
    snprintf(out->summary, sizeof out->summary, "not known: nvcheck could not be run");
  } else if (!plot_findings_parse(json, len, out)) {
    snprintf(out->summary, sizeof out->summary, "not known: nvcheck reports none");
  }
}

PlotFinding *plot_finding_at(PlotFindings *fs, const char *path) {
  for (int i = 0; i < fs->count; i++)
    if (!fs->f[i].drawn && names(fs->f[i].path, path))
      return &fs->f[i];
  return nullptr;
}
