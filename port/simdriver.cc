// The simulated adapter, for hosts without the ath driver.
//
// $WLANDIAG_SIMDIR/NAME/ is the adapter whose interface name is NAME (the
// request's name field up to its first zero byte, at most 16 bytes). Unset or
// empty variable, no such directory, or a name that is empty, ".", ".." or
// holds "/": ENXIO. In the adapter's directory:
//
//   requests  every request is first appended here as one line:
//             code=0x%08lx id=0x%04x in_size=%u in_data=%s out_size=%u
//             out_data=%s (null or set), and for a radar set " words=" and
//             the 15 input words as signed decimals separated by commas
//   fail      lines "REQUEST ERRNO": a matching request fails with ERRNO;
//             "radar-set:W ERRNO" fails a radar set that changes word W
//   eeprom    the raw EEPROM bytes; the EEPROM read copies them into the
//             output buffer up to its size and zero-fills the rest
//   radar     the radar parameters: 60 bytes, 15 signed 32-bit words in host
//             byte order; missing: get fills nothing, set starts from zeros.
//             A set holds the adapter's lock (flock on the directory) across
//             read, merge and replace, through the fixed name .radar.tmp
//
// Files are opened without following symbolic links: a symlink in place of
// one of them is EIO (the adapter's directory itself may be a symlink).
// Any other code: ENOTTY. Any other id, or sizes and pointers that do not fit
// the request: EINVAL. A file that cannot be used as above: EIO.
#include <err.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "diag_driver.h"
#include "radar_params.h"
#include "simdriver.h"

namespace {

enum { LOG_LINE_MAX = 512 };

typedef int (*SimHandler)(const char *dir, DiagRequest *req);

// One request the adapter answers, and the sizes it takes: input of exactly
// in_size bytes (none when 0), output of at least out_min bytes (none when 0).
struct SimRequest {
  unsigned long code;
  uint16_t id;
  const char *kind;  // the REQUEST word of the fault file
  uint32_t in_size;
  uint32_t out_min;
  SimHandler run;
};

int sim_probe(const char *, DiagRequest *req) {
  static const uint8_t reply[DIAG_PROBE_SIZE] = {'s', 'i', 'm', 'u', 'l', 'a', 't', 'e', 'd'};
  memcpy(req->out_data, reply, sizeof reply);
  return 0;
}

int sim_eeprom(const char *dir, DiagRequest *req) {
  char path[SIM_PATH_MAX];
  uint8_t *out = static_cast<uint8_t *>(req->out_data);
  if (!sim_path(path, sizeof path, dir, "eeprom"))
    return EIO;
  ssize_t n = sim_read_file(path, out, req->out_size);
  if (n < 0)
    return EIO;
  memset(out + n, 0, req->out_size - (size_t)n);
  return 0;
}

// Holds the adapter's lock until close: flock on the adapter's directory
// itself (an alias made by a symlinked directory shares it). Sets hold it
// exclusive across read-modify-write-rename, gets shared, so a set is atomic
// against other sets and gets, as in the driver. The descriptor, or -1.
int lock_adapter(const char *dir, int how) {
  int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return -1;
  while (flock(fd, how) != 0) {
    if (errno != EINTR) {
      close(fd);
      return -1;
    }
  }
  return fd;
}

// Reads the radar record into rec (RADAR_BYTES); a missing file leaves it as
// it is and sets *missing.
int read_radar(const char *dir, uint8_t *rec, bool *missing) {
  char path[SIM_PATH_MAX];
  uint8_t buf[RADAR_BYTES + 1];
  if (!sim_path(path, sizeof path, dir, "radar"))
    return EIO;
  ssize_t n = sim_read_file(path, buf, sizeof buf);
  *missing = n < 0 && errno == ENOENT;
  if (*missing)
    return 0;
  if (n != RADAR_BYTES)
    return EIO;
  memcpy(rec, buf, RADAR_BYTES);
  return 0;
}

int sim_radar_get(const char *dir, DiagRequest *req) {
  int lock = lock_adapter(dir, LOCK_SH);
  if (lock < 0)
    return EIO;
  uint8_t rec[RADAR_BYTES];
  bool missing;
  int e = read_radar(dir, rec, &missing);
  close(lock);
  if (e == 0 && !missing)
    memcpy(req->out_data, rec, RADAR_BYTES);
  return e;
}

int sim_radar_set(const char *dir, DiagRequest *req) {
  int lock = lock_adapter(dir, LOCK_EX);
  if (lock < 0)
    return EIO;
  uint8_t rec[RADAR_BYTES] = {0};
  bool missing;
  int e = read_radar(dir, rec, &missing);
  if (e == 0) {
    const uint8_t *in = static_cast<const uint8_t *>(req->in_data);
    for (size_t off = 0; off < RADAR_BYTES; off += RADAR_WORD_SIZE) {
      int32_t v = radar_word(in, RADAR_BYTES, off);
      if (v != RADAR_UNCHANGED)
        radar_put_word(rec, sizeof rec, off, v);
    }
    if (sim_replace_file(dir, "radar", rec, sizeof rec) != 0)
      e = EIO;
  }
  close(lock);
  return e;
}

const SimRequest kRequests[] = {
    {DIAG_REQ_DEVICE, DIAG_ID_PROBE, "probe", 0, DIAG_PROBE_SIZE, sim_probe},
    {DIAG_REQ_DEVICE, DIAG_ID_EEPROM, "eeprom", 0, 1, sim_eeprom},
    {DIAG_REQ_RADAR, DIAG_ID_RADAR_GET, "radar-get", 0, RADAR_BYTES, sim_radar_get},
    {DIAG_REQ_RADAR, DIAG_ID_RADAR_SET, "radar-set", RADAR_BYTES, 0, sim_radar_set},
};

bool sizes_fit(const SimRequest &r, const DiagRequest *req) {
  if (req->in_size != r.in_size || (req->in_data != nullptr) != (r.in_size != 0))
    return false;
  if (r.out_min == 0)
    return req->out_data == nullptr && req->out_size == 0;
  return req->out_data != nullptr && req->out_size >= r.out_min;
}

// The adapter's directory for the request's name; false when there is none.
bool adapter_dir(const DiagRequest *req, char *dir, size_t cap) {
  const char *root = getenv("WLANDIAG_SIMDIR");
  if (root == nullptr || *root == '\0')
    return false;
  char name[DIAG_NAME_SIZE + 1];
  size_t n = 0;
  for (; n < DIAG_NAME_SIZE && req->name[n] != '\0'; n++)
    name[n] = req->name[n];
  name[n] = '\0';
  if (n == 0 || strcmp(name, ".") == 0 || strcmp(name, "..") == 0 ||
      strchr(name, '/') != nullptr)
    return false;
  struct stat st;
  return sim_path(dir, cap, root, name) && stat(dir, &st) == 0 && S_ISDIR(st.st_mode);
}

int log_request(const char *dir, unsigned long code, const DiagRequest *req) {
  char line[LOG_LINE_MAX];
  int n = snprintf(line, sizeof line,
                   "code=0x%08lx id=0x%04x in_size=%u in_data=%s out_size=%u out_data=%s",
                   code, (unsigned)req->id, (unsigned)req->in_size,
                   req->in_data != nullptr ? "set" : "null", (unsigned)req->out_size,
                   req->out_data != nullptr ? "set" : "null");
  if (code == DIAG_REQ_RADAR && req->id == DIAG_ID_RADAR_SET &&
      req->in_data != nullptr && req->in_size == RADAR_BYTES) {
    const uint8_t *in = static_cast<const uint8_t *>(req->in_data);
    for (size_t off = 0; off < RADAR_BYTES && n >= 0 && (size_t)n < sizeof line;
         off += RADAR_WORD_SIZE)
      n += snprintf(line + n, sizeof line - (size_t)n, "%s%d", off == 0 ? " words=" : ",",
                    (int)radar_word(in, RADAR_BYTES, off));
  }
  if (n >= 0 && (size_t)n < sizeof line - 1)
    n += snprintf(line + n, sizeof line - (size_t)n, "\n");
  char path[SIM_PATH_MAX];
  if (n < 0 || (size_t)n >= sizeof line || !sim_path(path, sizeof path, dir, "requests"))
    return -1;
  return sim_append(path, line, (size_t)n);
}

// For a radar set: the errno that the fault file injects into a set of one
// of the words it changes (the first such word), or 0.
int radar_word_fault(const char *dir, const DiagRequest *req) {
  if (req->id != DIAG_ID_RADAR_SET)
    return 0;
  const uint8_t *in = static_cast<const uint8_t *>(req->in_data);
  for (size_t off = 0; off < RADAR_BYTES; off += RADAR_WORD_SIZE) {
    if (radar_word(in, RADAR_BYTES, off) == RADAR_UNCHANGED)
      continue;
    char kind[sizeof "radar-set:" + 2];
    snprintf(kind, sizeof kind, "radar-set:%u", (unsigned)(off / RADAR_WORD_SIZE));
    int e = sim_fail_errno(dir, kind);
    if (e != 0)
      return e;
  }
  return 0;
}

// The request's errno, or 0 when it succeeded.
int sim_request(int s, unsigned long code, DiagRequest *req) {
  if (fcntl(s, F_GETFD) < 0)
    return EBADF;
  if (req == nullptr)
    return EFAULT;
  char dir[SIM_PATH_MAX];
  if (!adapter_dir(req, dir, sizeof dir))
    return ENXIO;
  if (log_request(dir, code, req) != 0)
    return EIO;
  if (code != DIAG_REQ_DEVICE && code != DIAG_REQ_RADAR)
    return ENOTTY;
  for (const SimRequest &r : kRequests) {
    if (r.code != code || r.id != req->id)
      continue;
    int e = sim_fail_errno(dir, r.kind);
    if (e != 0)
      return e;
    if (!sizes_fit(r, req))
      return EINVAL;
    e = radar_word_fault(dir, req);
    if (e != 0)
      return e;
    return r.run(dir, req);
  }
  return EINVAL;
}

}  // namespace

void diag_no_driver_note(void) {
  const char *root = getenv("WLANDIAG_SIMDIR");
  if (root == nullptr || *root == '\0')
    warnx("this host has no ath driver; WLANDIAG_SIMDIR names the directory of "
          "simulated adapters to use instead (one subdirectory per interface)");
}

int diag_ioctl(int s, unsigned long code, DiagRequest *req) {
  int e = sim_request(s, code, req);
  if (e != 0) {
    errno = e;
    return -1;
  }
  return 0;
}
