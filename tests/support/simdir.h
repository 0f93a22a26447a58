// A simulated adapter for the end-to-end tests of the programs that talk to
// the driver: $WLANDIAG_SIMDIR/NAME/ with its eeprom, radar, fail and
// requests files.
#ifndef WLANDIAG_TESTS_SUPPORT_SIMDIR_H_
#define WLANDIAG_TESTS_SUPPORT_SIMDIR_H_

#include <stdint.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "image_bytes.h"
#include "run_program.h"

class SimDir {
 public:
  // The environment entry that makes the programs use this directory.
  std::string env() const { return "WLANDIAG_SIMDIR=" + dir_.path(); }
  const std::string &path() const { return dir_.path(); }

  // Makes the adapter NAME exist.
  void add(const std::string &name) const { mkdir((dir_.path() + "/" + name).c_str(), 0755); }
  // Writes one of the adapter's files.
  void put(const std::string &name, const std::string &file, const std::string &content) const {
    dir_.write(name + "/" + file, content);
  }
  std::string get(const std::string &name, const std::string &file) const {
    return read_file(dir_.path() + "/" + name + "/" + file);
  }
  bool has(const std::string &rel) const {
    struct stat st;
    return stat((dir_.path() + "/" + rel).c_str(), &st) == 0;
  }

 private:
  TempDir dir_;
};

// The request codes as the request log prints them: the record is 32 bytes
// with 32-bit pointers and 48 with 64-bit ones.
inline std::string sim_code(bool radar) {
  if (sizeof(void *) == 4)
    return radar ? "0xc020698c" : "0xc020698a";
  return radar ? "0xc030698c" : "0xc030698a";
}

// The adapter's EEPROM bytes holding the image's words in host byte order,
// as the driver delivers them.
inline std::string eeprom_bytes(const ImageBytes &img) {
  std::string s(8192, '\0');
  for (size_t w = 0; w < 4096; w++) {
    uint16_t v = (uint16_t)img.word(w);
    memcpy(&s[2 * w], &v, 2);
  }
  return s;
}

// 32-bit words in host byte order, as the radar record holds them.
inline std::string word_bytes(const int32_t *w, size_t n) {
  return std::string(reinterpret_cast<const char *>(w), 4 * n);
}

// Runs path with socket() failing (EMFILE); false when that is not possible
// on this host.
inline bool run_without_socket(const std::string &path, std::vector<std::string> args,
                               const RunOptions &opts, RunResult *r) {
#ifdef WL_NOSOCKET
  args.insert(args.begin(), path);
  *r = run_program(WL_NOSOCKET, args, opts);
  return r->status != 77;
#else
  (void)path, (void)args, (void)opts, (void)r;
  return false;
#endif
}

#endif  // WLANDIAG_TESTS_SUPPORT_SIMDIR_H_
