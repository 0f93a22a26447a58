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
//   fail      lines "REQUEST ERRNO": a matching request fails with ERRNO
//   eeprom    the raw EEPROM bytes; the EEPROM read copies them into the
//             output buffer up to its size and zero-fills the rest
//   radar     the radar parameters: 60 bytes, 15 signed 32-bit words in host
//             byte order; missing: get fills nothing, set starts from zeros
//
// Any other code: ENOTTY. Any other id, or sizes and pointers that do not fit
// the request: EINVAL. A file that cannot be used as above: EIO.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "diag_driver.h"
#include "radar_params.h"
#include "simdriver.h"

namespace {

enum { RADAR_BYTES = sizeof(RadarParams), LOG_LINE_MAX = 512 };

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

// Reads the radar record into words; a missing file leaves them as they are
// and sets *missing.
int read_radar(const char *dir, int32_t words[RADAR_WORDS], bool *missing) {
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
  memcpy(words, buf, RADAR_BYTES);
  return 0;
}

int sim_radar_get(const char *dir, DiagRequest *req) {
  int32_t words[RADAR_WORDS];
  bool missing;
  int e = read_radar(dir, words, &missing);
  if (e == 0 && !missing)
    memcpy(req->out_data, words, RADAR_BYTES);
  return e;
}

int sim_radar_set(const char *dir, DiagRequest *req) {
  int32_t words[RADAR_WORDS] = {0};
  int32_t in[RADAR_WORDS];
  bool missing;
  int e = read_radar(dir, words, &missing);
  if (e != 0)
    return e;
  memcpy(in, req->in_data, RADAR_BYTES);
  for (int i = 0; i < RADAR_WORDS; i++)
    if (in[i] != RADAR_UNCHANGED)
      words[i] = in[i];
  uint8_t buf[RADAR_BYTES];
  memcpy(buf, words, RADAR_BYTES);
  return sim_replace_file(dir, "radar", buf, sizeof buf) == 0 ? 0 : EIO;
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
    int32_t words[RADAR_WORDS];
    memcpy(words, req->in_data, RADAR_BYTES);
    for (int i = 0; i < RADAR_WORDS && n >= 0 && (size_t)n < sizeof line; i++)
      n += snprintf(line + n, sizeof line - (size_t)n, "%s%d", i == 0 ? " words=" : ",",
                    (int)words[i]);
  }
  if (n >= 0 && (size_t)n < sizeof line - 1)
    n += snprintf(line + n, sizeof line - (size_t)n, "\n");
  char path[SIM_PATH_MAX];
  if (n < 0 || (size_t)n >= sizeof line || !sim_path(path, sizeof path, dir, "requests"))
    return -1;
  return sim_append(path, line, (size_t)n);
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
    return r.run(dir, req);
  }
  return EINVAL;
}

}  // namespace

int diag_ioctl(int s, unsigned long code, DiagRequest *req) {
  int e = sim_request(s, code, req);
  if (e != 0) {
    errno = e;
    return -1;
  }
  return 0;
}
