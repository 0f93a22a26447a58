// nvcheck's findings as nvplot reads them, and the mark each is drawn at.
#include "findings.h"

#include <gtest/gtest.h>

namespace {

PlotFindings findings;  // large: not on the stack

TEST(Findings, Parse) {
  // As nvcheck -j writes an image's object: escapes as json_out.h writes
  // them, a ']' and a '{' inside strings.
  const char *json =
      "{\"file\":\"-\",\"layout\":\"dual\",\"problem\":null,\"findings\":["
      "{\"severity\":\"error\",\"rule\":\"piers.order\",\"path\":\"calPiers.calFreqPier5G.2\","
      "\"message\":\"5260 MHz after 5300 MHz: {piers} [must] ascend\"},"
      "{\"severity\":\"note\",\"rule\":\"mac.local\",\"path\":\"base.MAC\","
      "\"message\":\"a \\\"quoted\\\" \\\\ back\\u00e9\\nline\"}]}\n";
  ASSERT_TRUE(plot_findings_parse(json, &findings));
  ASSERT_EQ(2, findings.count);
  const PlotFinding &a = findings.f[0], &b = findings.f[1];
  EXPECT_STREQ("error", a.severity);
  EXPECT_STREQ("piers.order", a.rule);
  EXPECT_STREQ("calPiers.calFreqPier5G.2", a.path);
  EXPECT_STREQ("5260 MHz after 5300 MHz: {piers} [must] ascend", a.text);
  EXPECT_STREQ("note", b.severity);
  EXPECT_STREQ("a \"quoted\" \\ back\xe9 line", b.text);
  EXPECT_STREQ("2 findings", findings.summary);

  ASSERT_TRUE(plot_findings_parse("{\"findings\":[]}", &findings));
  EXPECT_EQ(0, findings.count);
  EXPECT_STREQ("plausible", findings.summary);
  // An nvcheck without rules: no "findings" at all.
  EXPECT_FALSE(plot_findings_parse("{\"file\":\"-\",\"problem\":null}", &findings));
}

TEST(Findings, DrawnAtTheMarkTheyName) {
  ASSERT_TRUE(plot_findings_parse(
      "{\"findings\":["
      "{\"severity\":\"error\",\"rule\":\"a\",\"path\":\"calPiers.5Ghz.1.2.0.3.pwr\",\"message\":\"\"},"
      "{\"severity\":\"error\",\"rule\":\"b\",\"path\":\"calPiers.5Ghz.1.2\",\"message\":\"\"},"
      "{\"severity\":\"error\",\"rule\":\"c\",\"path\":\"targetPowers.2Ghz 11g.1.bChannel\","
      "\"message\":\"\"}]}",
      &findings));
  const struct {
    const char *mark;  // the path a mark shows
    const char *rule;  // the finding it draws, or "" for none
  } cases[] = {
      {"calPiers.5Ghz.10.2.0.0", ""},       // pier 10 is not pier 1
      {"calPiers.5Ghz.1.2.0.0", "b"},       // the record, at its first point
      {"calPiers.5Ghz.1.2.0.3", "a"},       // the point whose power it names
      {"calPiers.5Ghz.1.2.0.3", ""},        // drawn once
      {"targetPowers.2Ghz 11g.1.dBm.0", ""},
      {"targetPowers.2Ghz 11g.1", "c"},     // the entry, its channel in it
      {"targetPowers.2Ghz 11g.10", ""},
  };
  for (const auto &c : cases) {
    PlotFinding *f = plot_finding_at(&findings, c.mark);
    EXPECT_STREQ(c.rule, f != nullptr ? f->rule : "") << c.mark;
    if (f != nullptr)
      f->drawn = true;
  }
}

}  // namespace
