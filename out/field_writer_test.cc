// The field writer: the same calls as text (exactly the formats) and as JSON
// (hand-written documents), for every mark of the keys and every piece.
#include "field_writer.h"

#include <stdio.h>

#include <string>

#include <gtest/gtest.h>

#include "json_check.h"
#include "text.h"

namespace {

// One decoded piece of every kind, through the writer.
void write_sample() {
  // The quote in the name shows the file member escaped in JSON; text mode prints nothing here.
  field_begin("a\"b.dump", "dual");
  field_open("head:\n", "head", '{');
  // V is plain unsigned (3776), -S signed (-3), and ~W reads 0xfffffffe as signed 32 bits, so JSON
  // gets -2 while the text keeps 0xfffffffe.
  field_line("| V: 0x%.4x | S: %d | W: 0x%.2x |\n", "V -S ~W", 0x0ec0u, -3,
             0xfffffffeu);
  // -5 half steps: "-2.50" in text, -2.5 in JSON.
  field_num("| P: ", "P", -5, FIELD_STEPS2, " dBm |\n");
  // The six unsigned ints under @M make one string member.
  field_line("| M: %.2x:%.2x:%.2x:%.2x:%.2x:%.2x |\n", "@M", 0u, 3u, 0x7fu,
             0xaau, 0xbbu, 0xffu);
  // The index 4 under _ is text only; R*2 gathers the next two arguments into the array [1,2].
  field_line("| Spur %d: R: 0x%.4x 0x%.4x |\n", "_ R*2", 4, 1u, 2u);
  field_open(nullptr, "gainCh", '[');
  // The %*s width 2 is taken under _ and both strings under $, so only 0xffffff80 becomes an item
  // of the open gainCh array, read as signed: -128.
  field_line("| %s:%*s0:0x%.2x |\n", "$ _ $ ~*1", "gainCh", 2, "",
             0xffffff80u);
  field_close(nullptr);
  field_num("| Modal Version: ", "Modal Version", 0x0e, FIELD_HEX2, " |\n");
  field_close(nullptr);
  // The open's text and the close's "\n" frame the three items on one text line.
  field_open(" | run:", "run", '[');
  for (unsigned i = 0; i < 3; i++)
    field_line(" %.2x", "*1", i);
  field_close("\n");
  field_open(nullptr, "piers", '{');
  // A line of only _ and $ keys adds text and no member.
  field_line("%s Pier %d\n", "$ _", "2Ghz", 2);
  // The number keys the array: member "2".
  field_open_n(nullptr, 2, '[');
  // A NULL key opens the next item of the pier array, an object.
  char *p = field_put_open(field_line_start(), nullptr, '{');
  p = field_put_text(p, "  ");
  p = field_put_index(p, 7);
  p = field_put(p, ": pwrPdg: ", "pwrPdg", 20, FIELD_DEC);
  p = field_put(p, " (", "pwr", 63, FIELD_STEPS4);
  p = field_put(p, "/", "half", -5, FIELD_STEPS2);
  p = field_put(p, ",flag=", "flag", 3, FIELD_HEX2);
  // 60 half steps print "30.00" but JSON keeps one decimal, 30.0.
  p = field_put(p, " ", "whole", 60, FIELD_STEPS2);
  // FIELD_DEC prints "%u", so -1 shows as 4294967295 while JSON writes -1.
  p = field_put(p, "|", "neg", -1, FIELD_DEC);
  p = field_put_json_uint(p, "chMHz", 5360, false);
  // JSON-only pieces: absent writes null and adds no text.
  p = field_put_json_uint(p, "offMHz", 0, true);
  p = field_put_text(p, ")\n");
  field_line_end(field_put_close(p));
  field_end();  // closes the pier and piers
}

// Text mode: exactly the formats' text, nothing of keys or brackets.
TEST(FieldWriter, TextIsTheFormats) {
  field_set_json(false);
  // stdout is flushed inside the capture so its buffered text is out before captured returns.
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
            "| gainCh:  0:0xffffff80 |\n"
            "| Modal Version: 0e |\n"
            " | run: 00 01 02\n"
            "2Ghz Pier 2\n"
            "  7: pwrPdg: 20 (15.75/-2.50,flag=03 30.00|4294967295)\n");
}

TEST(FieldWriter, JsonIsTheMembers) {
  field_set_json(true);
  std::string got = captured(1, [] {
    write_sample();
    fflush(stdout);
  });
  // The mode is global for the run, so each test restores text mode.
  field_set_json(false);
  EXPECT_EQ(got,
            "{\"file\":\"a\\\"b.dump\",\"layout\":\"dual\","
            "\"head\":{\"V\":3776,\"S\":-3,\"W\":-2,\"P\":-2.5,"
            "\"M\":\"00:03:7f:aa:bb:ff\",\"R\":[1,2],\"gainCh\":[-128],"
            "\"Modal Version\":14},"
            "\"run\":[0,1,2],"
            "\"piers\":{\"2\":[{\"pwrPdg\":20,\"pwr\":15.75,\"half\":-2.5,"
            "\"flag\":3,\"whole\":30.0,\"neg\":-1,\"chMHz\":5360,\"offMHz\":null}]}}\n");
  // The expected string is also checked to parse as JSON.
  JsonValue v;
  std::string err;
  EXPECT_TRUE(json_parse(got, &v, &err)) << err;
}

// Path mode: only keyed values give lines; _ and $ arguments and opens give none.
TEST(FieldWriter, PathModeIsALinePerFieldWithItsTextAndJson) {
  field_set_paths(true);
  std::string got = captured(1, [] {
    write_sample();
    fflush(stdout);
  });
  // Turning paths off also turns JSON mode off.
  field_set_paths(false);
  EXPECT_EQ(got,
            "head.V\t0x0ec0\t3776\n"
            "head.S\t-3\t-3\n"
            "head.W\t0xfffffffe\t-2\n"
            "head.P\t-2.50\t-2.5\n"
            "head.M\t00:03:7f:aa:bb:ff\t\"00:03:7f:aa:bb:ff\"\n"
            "head.R.0\t0x0001\t1\n"
            "head.R.1\t0x0002\t2\n"
            "head.gainCh.0\t0xffffff80\t-128\n"
            "head.Modal Version\t0e\t14\n"
            "run.0\t00\t0\n"
            "run.1\t01\t1\n"
            "run.2\t02\t2\n"
            "piers.2.0.pwrPdg\t20\t20\n"
            "piers.2.0.pwr\t15.75\t15.75\n"
            "piers.2.0.half\t-2.50\t-2.5\n"
            "piers.2.0.flag\t03\t3\n"
            "piers.2.0.whole\t30.00\t30.0\n"
            "piers.2.0.neg\t4294967295\t-1\n"
            "piers.2.0.chMHz\t5360\t5360\n"
            "piers.2.0.offMHz\tnull\tnull\n");
}

TEST(FieldWriter, PathModeTextIsWhatPrintfWrites) {
  // Path mode writes each conversion's text itself: as printf would, for
  // every flag, width and precision the printers use and the values at the
  // edges (zero, a precision of 0, the sign, the widest).
  const char *specs[] = {"%d",  "%u",   "%x",   "%.2x", "%02x", "%.4x",
                         "%.8x", "%08x", "%2d",  "%5d",  "%-5d", "%05d",
                         "%.0d", "%.3d", "%6.3d", "%-4x", "%05.2x", "%i"};
  const unsigned values[] = {0u, 7u, 0x0ec0u, 99999u, 0x7fffffffu,
                             0x80000000u, 0xfffffffeu};
  field_set_paths(true);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // Each spec and value is compared with snprintf's own output.
  for (const char *spec : specs) {
    for (unsigned v : values) {
      char want[64];
      snprintf(want, sizeof want, spec, v);
      std::string got = captured(1, [&] {
        field_begin("f", "dual");
        // One key, so the first line is "k\tTEXT\tJSON".
        field_line(spec, "k", v);
        field_end();
        fflush(stdout);
      });
      // Searching for a tab from index 2 skips the one after "k" and cuts at the one after TEXT:
      // "%.2x" of 7 keeps "k\t07".
      EXPECT_EQ(got.substr(0, got.find('\t', 2)), std::string("k\t") + want)
          << spec << " " << v;
    }
  }
#pragma GCC diagnostic pop
  field_set_paths(false);
}

// Entries not in use and records' forms: a line each in path mode only.
void write_marks() {
  field_begin("m.dump", "dual");
  field_open(nullptr, "t", '{');
  // In object t the unused entry is keyed 1: line "t.1", nothing in JSON.
  field_unused_n(1);
  field_open_n(nullptr, 2, '[');
  // The form line of t.2 comes before its item.
  field_form("open-loop");
  field_line(" %.2x", "*1", 7u);
  field_close(nullptr);
  field_open(nullptr, "edge", '[');
  field_line(" %.2x", "*1", 8u);
  // The next item after item 0 is index 1.
  field_unused(nullptr);
  // A count of 0 writes no line; the 2 after it gives indices 2 and 3.
  field_unused_items(0);
  field_unused_items(2);
  field_close(nullptr);
  field_end();
}

TEST(FieldWriter, MarksArePathModeLinesOnly) {
  field_set_paths(true);
  std::string got = captured(1, [] {
    write_marks();
    fflush(stdout);
  });
  field_set_paths(false);
  EXPECT_EQ(got,
            "t.1\t-\tunused\n"
            "t.2\t-\topen-loop\n"
            "t.2.0\t07\t7\n"
            "t.edge.0\t08\t8\n"
            "t.edge.1\t-\tunused\n"
            "t.edge.2\t-\tunused\n"
            "t.edge.3\t-\tunused\n");
  // Paths were switched off at 319, so this is plain JSON: unused entries and forms leave no
  // trace.
  field_set_json(true);
  got = captured(1, [] {
    write_marks();
    fflush(stdout);
  });
  field_set_json(false);
  EXPECT_EQ(got,
            "{\"file\":\"m.dump\",\"layout\":\"dual\","
            "\"t\":{\"2\":[7],\"edge\":[8]}}\n");
  // Both modes off: text mode, where NULL open and close text prints nothing.
  got = captured(1, [] {
    write_marks();
    fflush(stdout);
  });
  EXPECT_EQ(got, " 07 08");  // text: the lines' own text alone
}

}  // namespace
