/*
 * Checks the raw loaders and load_image against what the header promises. Each raw case is loaded
 * twice, from a memory buffer and from a temporary file, and both must give the same image bytes
 * and the same warning. An endless zero stream shows reading stops at the image's size, and the
 * last test checks operand names and the statuses for a missing file and a directory.
 */
#include "image_input.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "text.h"

namespace {

// n bytes counting up from first, modulo 256.
std::string counting(size_t n, unsigned first) {
  std::string s(n, '\0');
  // From 0x41 the bytes run 0x41, 0x42, ... and wrap past 0xff to 0x00, so neighbouring image
  // bytes differ.
  for (size_t i = 0; i < n; i++)
    s[i] = (char)((first + i) & 0xff);
  return s;
}

// A warning as warnx() prints it, after the program's name.
std::string warning(const std::string &text) {
  return std::string(program_invocation_short_name) + ": " + text + "\n";
}

struct RawCase {
  const char *name;
  size_t size;
  bool longer;  // warned about
};

// The sizes straddle the image's 8192 bytes: empty, an odd length that leaves half a word, exactly
// full, and one byte over, where the warning first appears.
const RawCase kRawCases[] = {
    {"empty: an all-zero image", 0, false},
    {"one byte: the low half of word 0", 1, false},
    {"short, odd", 377, false},
    {"exactly an image", 8192, false},
    {"one byte more", 8193, true},
    {"much longer", 20000, true},
};

// Byte i of the input is image byte i, little-endian over the words; the
// bytes not given stay zero.
void expect_image(const std::string &in, const EepromImage &img) {
  for (size_t i = 0; i < EEPROM_BYTES; i++) {
    unsigned want = i < in.size() ? (uint8_t)in[i] : 0;
    ASSERT_EQ(want, eep_u8(&img, i)) << "byte " << i;
  }
  // Word 0 is checked directly too: bytes 0x41 and 0x42 must make 0x4241 whatever the host's byte
  // order.
  if (in.size() >= 2) {
    EXPECT_EQ((uint8_t)in[0] | (uint8_t)in[1] << 8, img.words[0]);
  }
}

TEST(RawLoad, ByteIIsImageByteI) {
  for (const RawCase &t : kRawCases) {
    SCOPED_TRACE(t.name);
    const std::string in = counting(t.size, 0x41);
    const std::string want_err =
        t.longer ? warning("r: longer than the 8192 bytes of an image, the rest ignored") : "";

    static EepromImage img;
    memset(&img, 0, sizeof img);
    std::string err = captured(2, [&] {
      load_eeprom_raw_buffer(reinterpret_cast<const uint8_t *>(in.data()), in.size(), "r",
                             &img);
    });
    expect_image(in, img);
    EXPECT_EQ(want_err, err);

    memset(&img, 0, sizeof img);
    FILE *f = tmpfile();
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(in.size(), fwrite(in.data(), 1, in.size(), f));
    rewind(f);
    // Starts from a status and error the load never returns, so passing checks show r was written.
    DumpLoadResult r = {DUMP_OPEN_FAILED, -1};
    err = captured(2, [&] { r = load_eeprom_raw_stream(f, "r", &img); });
    fclose(f);
    EXPECT_EQ(DUMP_LOADED, r.status);
    EXPECT_EQ(0, r.error);
    expect_image(in, img);
    EXPECT_EQ(want_err, err);
  }
}

TEST(RawLoad, AnEndlessInputIsReadOnlyAsFarAsTheImage) {
  static EepromImage img;
  // Filled with 0x5a so an all-zero result shows the load cleared and filled the image itself.
  memset(&img, 0x5a, sizeof img);
  FILE *f = fopen("/dev/zero", "rb");
  ASSERT_NE(nullptr, f);
  DumpLoadResult r = {DUMP_OPEN_FAILED, -1};
  std::string err = captured(2, [&] { r = load_eeprom_raw_stream(f, "z", &img); });
  fclose(f);
  EXPECT_EQ(DUMP_LOADED, r.status);
  EXPECT_EQ(std::string(8192, '\0'), std::string((const char *)img.words, 8192));
  EXPECT_EQ(warning("z: longer than the 8192 bytes of an image, the rest ignored"), err);
}

TEST(LoadImage, OperandsAndFailures) {
  EXPECT_STREQ("stdin", image_input_name("-"));
  EXPECT_STREQ("./-", image_input_name("./-"));
  EXPECT_STREQ("--", image_input_name("--"));

  static EepromImage img;
  for (ImageForm form : {IMAGE_DUMP, IMAGE_RAW}) {
    DumpLoadResult r = load_image("/nonexistent/x", form, &img);
    EXPECT_EQ(DUMP_OPEN_FAILED, r.status);
    EXPECT_EQ(ENOENT, r.error);
    // Opening a directory for reading succeeds; the read then fails with EISDIR, which reaches
    // DUMP_READ_FAILED.
    r = load_image("/", form, &img);
    EXPECT_EQ(DUMP_READ_FAILED, r.status);
    EXPECT_EQ(EISDIR, r.error);
  }
}

}  // namespace
