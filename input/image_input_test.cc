#include "image_input.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include <sys/types.h>

#include "layout_images.h"
#include "run_program.h"

namespace {

// The window a raw input is read through, as a program keeps it.
RawWindow window;

// n bytes counting up from first, modulo 256.
std::string counting(size_t n, unsigned first) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; i++)
    s[i] = (char)((first + i) & 0xff);
  return s;
}

struct RawCase {
  const char *name;
  size_t size;
  bool longer;  // goes on past the image
};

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
  if (in.size() >= 2) {
    EXPECT_EQ((uint8_t)in[0] | (uint8_t)in[1] << 8, img.words[0]);
  }
}

// A raw request at the start, little-endian: the bytes as they lie.
const ImageRequest kRawLittle = {IMAGE_RAW, ORDER_LITTLE, false, 0};

TEST(RawLoad, ByteIIsImageByteI) {
  for (const RawCase &t : kRawCases) {
    SCOPED_TRACE(t.name);
    const std::string in = counting(t.size, 0x41);

    static EepromImage img;
    memset(&img, 0x5a, sizeof img);
    load_raw_bytes(reinterpret_cast<const uint8_t *>(in.data()), in.size(), 0,
                   ORDER_LITTLE, &img);
    expect_image(in, img);

    memset(&img, 0x5a, sizeof img);
    FILE *f = tmpfile();
    ASSERT_NE(nullptr, f);
    ASSERT_EQ(in.size(), fwrite(in.data(), 1, in.size(), f));
    rewind(f);
    ImageLoad l = load_image_stream(f, "r", kRawLittle, &window, &img);
    fclose(f);
    EXPECT_EQ(LOAD_OK, l.result.status);
    EXPECT_EQ(0, l.result.error);
    expect_image(in, img);
    EXPECT_EQ(t.longer, l.longer);
  }
}

TEST(RawLoad, AnEndlessInputIsReadOnlyAsFarAsTheImage) {
  static EepromImage img;
  memset(&img, 0x5a, sizeof img);
  FILE *f = fopen("/dev/zero", "rb");
  ASSERT_NE(nullptr, f);
  ImageLoad l = load_image_stream(f, "z", kRawLittle, &window, &img);
  fclose(f);
  EXPECT_EQ(LOAD_OK, l.result.status);
  EXPECT_EQ(std::string(8192, '\0'), std::string((const char *)img.words, 8192));
  EXPECT_TRUE(l.longer);
}

TEST(LoadImage, OperandsAndFailures) {
  EXPECT_EQ(stdin, image_input_open("-"));
  errno = 0;
  EXPECT_EQ(nullptr, image_input_open("/nonexistent/x"));
  EXPECT_EQ(ENOENT, errno);

  static EepromImage img;
  for (ImageForm form : {IMAGE_DUMP, IMAGE_RAW}) {
    FILE *f = image_input_open("/");
    ASSERT_NE(nullptr, f);
    ImageLoad l = load_image_stream(f, "/", {form, ORDER_DETECT, false, 0}, &window, &img);
    image_input_close(f);
    EXPECT_EQ(LOAD_READ_FAILED, l.result.status);
    EXPECT_EQ(EISDIR, l.result.error);
  }
}

// The first bytes of a text dump, and of raw images as they start.
TEST(InputStartsRaw, TextOrNot) {
  struct {
    const char *name;
    std::string bytes;
    bool raw;
  } cases[] = {
      {"nothing", "", false},
      {"a dump line", "0000: 0178 2edf e00e 0000 0037 001f 1b02 402c\n", false},
      {"the usage text's form, CR LF", "0x0000: 0x78 0x01\r\n", false},
      {"tab, vertical tab, form feed", "\t\v\f 0000:", false},
      {"a UTF-8 note", "# card \xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\xb6\n", false},
      {"a UTF-8 character cut by the end", "0000:\xe2\x82", false},
      {"a dual-band Length, little-endian", "\xb8\x0c\x2b\x31", true},
      {"a dual-band Length, big-endian", "\x0c\xb8\x7f\x64", true},
      {"a v4k Length", "\x78\x01", true},
      {"a template's Version", "\x02\x01", true},
      {"erased flash", "\xff\xff\xff\xff", true},
      {"a NUL inside a line", std::string("a\0b\ncd\n", 7), true},
      {"a NUL at the end", std::string("0000: 0178\n\0", 12), true},
      {"DEL", "0000:\x7f", true},
      {"an escape", "\x1b[1m", true},
      {"a stray continuation byte", "0000: \x80", true},
      {"a lead byte without its continuation", "\xc3 0000", true},
      {"a lead byte never used", "\xc0\x80", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.raw, input_starts_raw(reinterpret_cast<const uint8_t *>(c.bytes.data()),
                                      c.bytes.size()));
  }
}

TEST(ParseOffset, DecimalOrHexadecimal) {
  struct {
    const char *s;
    bool ok;
    unsigned long long v;
  } cases[] = {
      {"0", true, 0},          {"4608", true, 4608},       {"0x1200", true, 0x1200},
      {"0X1200", true, 0x1200}, {"0x100000000", true, 0x100000000ull},
      {"", false, 0},          {"0x", false, 0},           {"-1", false, 0},
      {"+1", false, 0},        {" 1", false, 0},           {"12k", false, 0},
      {"0x-1", false, 0},      {"99999999999999999999999", false, 0},
      // Digits only after 0x, as for decimal.
      {"0x0x1200", false, 0},  {"0x\t1200", false, 0},    {"0x\n1200", false, 0},
      {"0x 1200", false, 0},   {"0x+1200", false, 0},      {"0x1200\n", false, 0},
      {"4608 ", false, 0},     {"0xffffffffffffffff", true, 0xffffffffffffffffull},
      {"0x10000000000000000", false, 0},
  };
  for (const auto &t : cases) {
    SCOPED_TRACE(t.s);
    FileOffset v = 7;
    EXPECT_EQ(t.ok, parse_offset(t.s, &v));
    if (t.ok) {
      EXPECT_EQ(t.v, v);
    }
  }
}

// A flash block as routers keep it: 0x1000 erased bytes, then a big-endian
// v4k image (Length 376), then erased flash to 64 KiB, or (driver's copy)
// eeNumCtls 1 and an edge record after the image.
std::string flash_with_v4k(bool drivers_copy) {
  std::string image = v4k_image(true).raw().substr(0, V4K_STORED_BYTES);
  std::string after(8192 - V4K_STORED_BYTES, '\xff');
  if (drivers_copy)
    after.replace(0, 4, "\x00\x01\x10\x20", 4);
  std::string flash = std::string(0x1000, '\xff') + image + after;
  return flash + std::string(65536 - flash.size(), '\xff');
}

TEST(LoadImage, RawAtAnOffsetInEitherOrderWithTheErasedFlashAfterIt) {
  static EepromImage img;
  for (bool pipe_in : {false, true}) {
    for (bool drivers_copy : {false, true}) {
      SCOPED_TRACE(std::string(pipe_in ? "pipe" : "file") +
                   (drivers_copy ? ", driver's copy" : ", flash copy"));
      std::string flash = flash_with_v4k(drivers_copy);
      FILE *f;
      if (pipe_in) {
        f = piped_stream(flash);
      } else {
        f = tmpfile();
        ASSERT_NE(nullptr, f);
        fwrite(flash.data(), 1, flash.size(), f);
        rewind(f);
      }
      ASSERT_NE(nullptr, f);
      ImageLoad l = load_image_stream(f, "p", {IMAGE_RAW, ORDER_DETECT, true, 0x1000}, &window, &img);
      fclose(f);
      EXPECT_EQ(LOAD_OK, l.result.status);
      EXPECT_FALSE(l.past_end);
      EXPECT_EQ(0x1000u, l.offset);
      EXPECT_TRUE(l.longer);
      EXPECT_EQ(LAYOUT_V4K, l.check.layout);
      EXPECT_TRUE(l.check.big_endian);
      EXPECT_TRUE(l.check.intact);
      EXPECT_EQ(376, eep_u16(&img, 0));
      EXPECT_EQ(0xe00e, eep_u16(&img, 4));
      EXPECT_EQ(0x02, eep_u8(&img, 12));
      // After the image: zero when erased, as it is in a driver's copy.
      EXPECT_EQ(!drivers_copy, l.erased_after);
      EXPECT_EQ(drivers_copy ? 0x0001 : 0x0000, eep_u16(&img, V4K_STORED_BYTES));
      EXPECT_EQ(drivers_copy ? 0xff : 0x00, eep_u8(&img, EEPROM_BYTES - 1));
      // Its region's bytes are read as they are.
      EXPECT_EQ(0x00, eep_u8(&img, V4K_STORED_BYTES - 1));
    }
  }
}

TEST(LoadImage, ForcedOrderOffsetPastTheEndAndDumps) {
  static EepromImage img;
  std::string flash = flash_with_v4k(false);
  FILE *f = tmpfile();
  ASSERT_NE(nullptr, f);
  fwrite(flash.data(), 1, flash.size(), f);

  // Forced little-endian: no layout's Length, and nothing is taken as erased.
  rewind(f);
  ImageLoad l = load_image_stream(f, "p", {IMAGE_RAW, ORDER_LITTLE, true, 0x1000}, &window, &img);
  EXPECT_EQ(LAYOUT_UNKNOWN, l.check.layout);
  EXPECT_EQ(LAYOUT_V4K, l.check.other_order);
  EXPECT_FALSE(l.erased_after);
  EXPECT_EQ(0xff, eep_u8(&img, V4K_STORED_BYTES));

  // The end of the input is still an offset (an empty image, all zero); one
  // byte more is past the end.
  rewind(f);
  l = load_image_stream(f, "p", {IMAGE_RAW, ORDER_DETECT, true, 65536}, &window, &img);
  EXPECT_FALSE(l.past_end);
  EXPECT_EQ(LAYOUT_BLANK, l.check.layout);
  EXPECT_EQ(0u, l.raw_bytes);
  rewind(f);
  l = load_image_stream(f, "p", {IMAGE_RAW, ORDER_DETECT, true, 65537}, &window, &img);
  EXPECT_TRUE(l.past_end);
  fclose(f);

  // A dump is read in the order asked for, little-endian by default.
  std::string dump = v4k_image(true).dump();
  for (OrderChoice order : {ORDER_LITTLE, ORDER_BIG}) {
    f = tmpfile();
    ASSERT_NE(nullptr, f);
    fwrite(dump.data(), 1, dump.size(), f);
    rewind(f);
    DumpLoadStats stats = {};
    l = load_image_stream(f, "d", {IMAGE_DUMP, order, false, 0}, &window, &img, &stats);
    fclose(f);
    EXPECT_EQ(order == ORDER_BIG ? LAYOUT_V4K : LAYOUT_UNKNOWN, l.check.layout);
    EXPECT_EQ(2048u, stats.dump_lines);
    EXPECT_TRUE(dump_word_given(&stats, 4095));
  }
}

}  // namespace

namespace {

// A raw copy whose start holds no image: the first image wanted further on
// is loaded; none wanted, the start stays; with -o, no search.
TEST(LoadImageFound, TheFirstImageWantedAfterTheStart) {
  static EepromImage img;
  const std::string flash = flash_with_v4k(false);
  struct {
    ImageLayout want;
    bool has_offset;
    bool searched;
    ImageLayout layout;
    FileOffset offset;
  } cases[] = {
      {LAYOUT_V4K, false, true, LAYOUT_V4K, 0x1000},
      {LAYOUT_UNKNOWN, false, true, LAYOUT_V4K, 0x1000},  // any known layout
      {LAYOUT_DUAL, false, false, LAYOUT_UNKNOWN, 0},     // none: the start
      {LAYOUT_V4K, true, false, LAYOUT_UNKNOWN, 0},       // -o 0: as asked
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.want) + (c.has_offset ? " -o" : ""));
    FILE *f = tmpfile();
    ASSERT_NE(nullptr, f);
    fwrite(flash.data(), 1, flash.size(), f);
    rewind(f);
    ImageLoad l =
        load_image_found(f, "p", {IMAGE_RAW, ORDER_DETECT, c.has_offset, 0}, c.want, &window, &img);
    fclose(f);
    EXPECT_EQ(LOAD_OK, l.result.status);
    EXPECT_EQ(c.searched, l.searched);
    EXPECT_EQ(c.layout, l.check.layout);
    EXPECT_EQ(c.offset, l.offset);
    EXPECT_TRUE(l.longer);
  }
}

}  // namespace

namespace {

// Without -r, the first bytes tell a dump from a raw image; the bytes read
// to tell it are not lost to either reader, from a file or a pipe.
TEST(LoadImage, RawOrDumpToldByTheFirstBytes) {
  static EepromImage img;
  const std::string raw = v4k_image(true).raw();
  const std::string dump = v4k_image().dump();
  struct {
    const char *name;
    std::string input;
    ImageForm form;
    bool read_raw;
    ImageLayout layout;
    bool big;
    bool dump_as_raw;
  } cases[] = {
      {"a dump", dump, IMAGE_DUMP, false, LAYOUT_V4K, false, false},
      {"a raw image", raw, IMAGE_DUMP, true, LAYOUT_V4K, true, false},
      {"a raw image, -r", raw, IMAGE_RAW, true, LAYOUT_V4K, true, false},
      {"a dump, -r", dump, IMAGE_RAW, true, LAYOUT_UNKNOWN, false, true},
  };
  for (const auto &c : cases) {
    for (bool pipe_in : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (pipe_in ? ", pipe" : ", file"));
      FILE *f = pipe_in ? piped_stream(c.input) : tmpfile();
      ASSERT_NE(nullptr, f);
      if (!pipe_in) {
        fwrite(c.input.data(), 1, c.input.size(), f);
        rewind(f);
      }
      ImageRequest req = {c.form, ORDER_LITTLE, false, 0};
      req.order_dump_only = true;  // a decoder without -e
      DumpLoadStats stats = {};
      ImageLoad l = load_image_stream(f, "i", req, &window, &img, &stats);
      fclose(f);
      EXPECT_EQ(LOAD_OK, l.result.status);
      EXPECT_EQ(c.read_raw, l.read_raw);
      EXPECT_EQ(c.layout, l.check.layout);
      EXPECT_EQ(c.dump_as_raw, l.dump_as_raw);
      if (c.layout == LAYOUT_V4K) {
        EXPECT_EQ(c.big, l.check.big_endian);
        EXPECT_TRUE(l.check.intact);
      }
      // A dump's first line (in the bytes read to tell) was loaded.
      EXPECT_EQ(c.read_raw ? 0u : 2048u, stats.dump_lines);
    }
  }
  // An offset in a text dump is the command line's fault; in a raw image
  // it needs no -r.
  for (const std::string *in : {&dump, &raw}) {
    FILE *f = piped_stream(*in);
    ASSERT_NE(nullptr, f);
    ImageLoad l = load_image_stream(f, "i", {IMAGE_DUMP, ORDER_DETECT, true, 0}, &window, &img);
    fclose(f);
    EXPECT_EQ(in == &dump, l.offset_on_dump);
    if (in == &raw) {
      EXPECT_EQ(LAYOUT_V4K, l.check.layout);
    }
  }
}

}  // namespace
