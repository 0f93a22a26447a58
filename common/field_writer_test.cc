// The field writer: the same calls as text (exactly the formats) and as JSON
// (hand-written documents), for every mark of the keys.
#include "field_writer.h"

#include <stdio.h>

#include <string>

#include <gtest/gtest.h>

#include "json_check.h"
#include "text.h"

namespace {

// One decoded piece of every kind, through the writer.
void write_sample() {
  // The quote in the file name must come out escaped in JSON; text mode prints nothing here.
  fw_begin("a\"b.dump", "dual");
  fw_open("head:\n", "head", '{');
  // ~W holds the bits of -2: the text prints 0xfffffffe while JSON writes -2.
  fw_line("| V: 0x%.4x | S: %d | W: 0x%.2x |\n", "V -S ~W", 0x0ec0u, -3,
          0xfffffffeu);
  // #P turns the text "-2.50" into the number -2.5.
  fw_line("| P: %s dBm |\n", "#P", "-2.50");
  fw_line("| M: %.2x:%.2x:%.2x:%.2x:%.2x:%.2x |\n", "@M", 0u, 3u, 0x7fu, 0xaau,
          0xbbu, 0xffu);
  // The index 4 shows only in the text; R*2 becomes one array member, [1,2].
  fw_line("| Spur %d: R: 0x%.4x 0x%.4x |\n", "_ R*2", 4, 1u, 2u);
  // The label up to its colon names the member gainCh, and ~ reads 0xffffff80 as -128.
  fw_line("| %-8s0:0x%.2x |\n", "= ~*1", "gainCh:", 0xffffff80u);
  // A label without a colon is the whole key, space included: "Modal Version".
  fw_line("| %s: %d |\n", "= v", "Modal Version", 14);
  fw_close(nullptr);
  fw_open(" | run:", "run", '[');
  for (unsigned i = 0; i < 3; i++)
    fw_line(" %.2x", "*1", i);
  fw_close("\n");
  fw_open(nullptr, "piers", '{');
  fw_line("%s Pier %d\n", "$ _", "2Ghz", 2);
  fw_open_n(nullptr, 2, '[');
  char line[256];
  char *p = fw_put_open(line, nullptr, '{');
  p = fw_put_text(p, "  ");
  p = fw_put_index(p, 7);
  p = fw_put_labelled(p, ": pwrPdg: ", 20, FW_DEC);
  p = fw_put_text(p, " (");
  // 63 quarter steps give 15.75; the -5 half steps below give -2.50 in text and -2.5 in JSON.
  p = fw_put_field(p, "pwr", 63, FW_STEPS4);
  p = fw_put_text(p, "/");
  p = fw_put_field(p, "half", -5, FW_STEPS2);
  p = fw_put_labelled(p, ",flag=", 3, FW_HEX2);
  p = fw_put_text(p, ")\n");
  p = fw_put_close(p);
  fw_put_flush(line, p);
  fw_end();  // closes the pier and piers
}

TEST(FieldWriter, TextIsTheFormats) {
  fw_set_json(false);
  std::string got = captured(1, [] {
    write_sample();
    fflush(stdout);
  });
  EXPECT_EQ(got,
            "head:\n"
            "| V: 0x0ec0 | S: -3 | W: 0xfffffffe |\n"
            "| P: -2.50 dBm |\n"
            "| M: 00:03:7f:aa:bb:ff |\n"
            "| Spur 4: R: 0x0001 0x0002 |\n"
            "| gainCh: 0:0xffffff80 |\n"
            "| Modal Version: 14 |\n"
            " | run: 00 01 02\n"
            "2Ghz Pier 2\n"
            "  7: pwrPdg: 20 (15.75/-2.50,flag=03)\n");
}

TEST(FieldWriter, JsonIsTheMembers) {
  fw_set_json(true);
  std::string got = captured(1, [] {
    write_sample();
    fflush(stdout);
  });
  // The mode is global, so it goes back to text before later tests run.
  fw_set_json(false);
  EXPECT_EQ(got,
            "{\"file\":\"a\\\"b.dump\",\"layout\":\"dual\","
            "\"head\":{\"V\":3776,\"S\":-3,\"W\":-2,\"P\":-2.5,"
            "\"M\":\"00:03:7f:aa:bb:ff\",\"R\":[1,2],\"gainCh\":[-128],"
            "\"Modal Version\":14},"
            "\"run\":[0,1,2],"
            "\"piers\":{\"2\":[{\"pwrPdg\":20,\"pwr\":15.75,\"half\":-2.5,"
            "\"flag\":3}]}}\n");
  JsonValue v;
  std::string err;
  // The bytes must also parse as JSON, not only match the expected string.
  EXPECT_TRUE(json_parse(got, &v, &err)) << err;
}

}  // namespace
