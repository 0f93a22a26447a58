// The modal printer over records anywhere in the image.
#include <string>

#include "gtest/gtest.h"
#include "nvtmpl.h"

namespace {

void set_byte(EepromImage *img, size_t off, unsigned v) {
  uint16_t &w = img->words[off / 2];
  w = (off & 1) ? (uint16_t)((w & 0x00ff) | (v << 8))
                : (uint16_t)((w & 0xff00) | (v & 0xff));
}

std::string modal_text(const EepromImage *img, size_t rec) {
  testing::internal::CaptureStdout();
  eeprom_template_modal_print(img, rec);
  return testing::internal::GetCapturedStdout();
}

// The same 66 record bytes print the same lines wherever the record starts:
// odd or even, word-aligned or not, up to the last byte of the image.
TEST(TemplateModalPrint, SameRecordAtAnyOffset) {
  const size_t kRecord = 66;
  std::string first;
  for (size_t rec : {53u, 418u, 1001u, 4096u, 8192u - 66u}) {
    EepromImage img = {};
    for (size_t i = 0; i < kRecord; i++)
      set_byte(&img, rec + i, (unsigned)(i * 37 + 11));
    std::string text = modal_text(&img, rec);
    if (first.empty())
      first = text;
    EXPECT_EQ(text, first) << "record at " << rec;
  }
  EXPECT_NE(first.find("| AntCtrl: 0x7a55300b AntCtrl2: 0x0ee9c49f |\n"),
            std::string::npos)
      << first;
}

// A record cut by the end of the image: its bytes beyond the end read as
// zero, so past its first line it prints as an all-zero record.
TEST(TemplateModalPrint, RecordPastTheEndReadsZeros) {
  const EepromImage zero = {};
  std::string zero_text = modal_text(&zero, 0);
  const std::string first_line =
      "| AntCtrl: 0x00000000 AntCtrl2: 0x00000000 |\n";
  ASSERT_EQ(zero_text.compare(0, first_line.size(), first_line), 0);

  EepromImage img = {};
  set_byte(&img, 8189, 0x12);
  set_byte(&img, 8190, 0x34);
  set_byte(&img, 8191, 0x56);
  EXPECT_EQ(modal_text(&img, 8189),
            "| AntCtrl: 0x00563412 AntCtrl2: 0x00000000 |\n" +
                zero_text.substr(first_line.size()));
}

}  // namespace
