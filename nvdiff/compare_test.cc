// The walk of two path-mode streams: differences by field and by entry, -x
// patterns, and streams that cannot be compared.
#include "compare.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Lines handed out from a list, each copied so the walk may split it.
struct Lines {
  std::vector<std::string> lines;
  size_t next = 0;
  std::string cur;
};

// A line "BAD" stands for one the reader cannot take (an overlong line, a
// read error).
SourceResult next_of(void *ctx, char **line) {
  Lines *l = static_cast<Lines *>(ctx);
  if (l->next == l->lines.size())
    return SOURCE_END;
  l->cur = l->lines[l->next++];
  if (l->cur == "BAD")
    return SOURCE_BAD;
  *line = &l->cur[0];
  return SOURCE_LINE;
}

// The same lines as one stream of bytes that arrives chunk bytes at a
// time, handed out a line at a time or as the bytes that have arrived.
struct Stream {
  std::string data;
  size_t chunk;
  size_t pos = 0, arrived = 0;
  std::string cur;
};

SourceResult stream_next(void *ctx, char **line) {
  Stream *s = static_cast<Stream *>(ctx);
  if (s->pos == s->data.size())
    return SOURCE_END;
  size_t nl = s->data.find('\n', s->pos);
  s->cur = s->data.substr(s->pos, nl - s->pos);
  s->pos = nl + 1;
  if (s->arrived < s->pos)
    s->arrived = s->pos;
  *line = &s->cur[0];
  return s->cur == "BAD" ? SOURCE_BAD : SOURCE_LINE;
}

size_t stream_peek(void *ctx, const char **bytes) {
  Stream *s = static_cast<Stream *>(ctx);
  if (s->pos == s->arrived)
    s->arrived = std::min(s->data.size(), s->arrived + s->chunk);
  *bytes = s->data.data() + s->pos;
  return s->arrived - s->pos;
}

void stream_skip(void *ctx, size_t n) { static_cast<Stream *>(ctx)->pos += n; }

void collect(const Difference *d, void *ctx) {
  std::string s = d->path;
  if (d->kind == DIFF_VALUE)
    s += std::string(": ") + d->a->text + " -> " + d->b->text;
  else
    s += std::string(": ") + d->mark_a + " in A, " + d->mark_b + " in B";
  static_cast<std::vector<std::string> *>(ctx)->push_back(s);
}

struct Walk {
  CompareResult r;
  std::vector<std::string> diffs;
  std::vector<bool> matched;  // one per pattern
};

// The walk a line at a time; then, as a check, the same streams passed
// over a block at a time where they agree, as they arrive in chunks of
// several sizes: the same result.
Walk walk(std::vector<std::string> a, std::vector<std::string> b,
          std::vector<const char *> exclude = {}) {
  Lines la, lb;
  la.lines = a;
  lb.lines = b;
  Walk w;
  bool matched[8] = {};
  EXPECT_LE(exclude.size(), sizeof matched);
  CompareSpec spec = {{next_of, &la, nullptr, nullptr},
                      {next_of, &lb, nullptr, nullptr},
                      exclude.data(),
                      exclude.size(),
                      matched,
                      collect,
                      &w.diffs};
  w.r = compare_streams(spec);
  w.matched.assign(matched, matched + exclude.size());
  for (size_t chunk : {1, 7, 30, 4096}) {
    Stream sa, sb;
    for (const std::string &l : a)
      sa.data += l + "\n";
    for (const std::string &l : b)
      sb.data += l + "\n";
    sa.chunk = sb.chunk = chunk;
    Walk v;
    bool m[8] = {};
    CompareSpec blocks = {{stream_next, &sa, stream_peek, stream_skip},
                          {stream_next, &sb, stream_peek, stream_skip},
                          exclude.data(),
                          exclude.size(),
                          m,
                          collect,
                          &v.diffs};
    v.r = compare_streams(blocks);
    EXPECT_EQ(v.diffs, w.diffs) << chunk;
    EXPECT_EQ(v.r.fields, w.r.fields) << chunk;
    EXPECT_EQ(v.r.differ, w.r.differ) << chunk;
    EXPECT_EQ(v.r.trouble == nullptr, w.r.trouble == nullptr) << chunk;
    if (v.r.trouble != nullptr) {
      EXPECT_EQ(v.r.line, w.r.line) << chunk;
    }
  }
  return w;
}

// A target power table of two slots: slot 0 in use, slot 1 as given.
std::vector<std::string> table(bool slot1_used, const char *power = "15.00") {
  std::vector<std::string> l = {"t.0.bChannel\t112\t112", "t.0.dBm.0\t" +
                                                              std::string(power) +
                                                              "\t15.0"};
  if (slot1_used) {
    l.push_back("t.1.bChannel\t124\t124");
    l.push_back("t.1.dBm.0\t14.50\t14.5");
  } else {
    l.push_back("t.1\t-\tunused");
  }
  l.push_back("u\t0x01\t1");
  return l;
}

TEST(CompareStreams, SameStreamsDifferNowhere) {
  Walk w = walk(table(true), table(true));
  EXPECT_EQ(w.r.trouble, nullptr);
  EXPECT_EQ(w.r.fields, 5u);
  EXPECT_EQ(w.r.differ, 0u);
  EXPECT_TRUE(w.diffs.empty());
  // An entry unused on both sides is one field, and no difference.
  w = walk(table(false), table(false));
  EXPECT_EQ(w.r.fields, 4u);
  EXPECT_EQ(w.r.differ, 0u);
  // Many blocks' worth, and one difference near the end: every line
  // counted once.
  std::vector<std::string> many, other;
  for (int i = 0; i < 3000; i++)
    many.push_back("f." + std::to_string(i) + "\t" + std::to_string(i) + "\t" +
                   std::to_string(i));
  other = many;
  other[2990] = "f.2990\t7\t7";
  w = walk(many, other);
  EXPECT_EQ(w.r.fields, 3000u);
  EXPECT_EQ(w.diffs, std::vector<std::string>{"f.2990: 2990 -> 7"});
}

TEST(CompareStreams, AValueDiffersAsText) {
  Walk w = walk(table(true), table(true, "  9.50"));
  ASSERT_EQ(w.r.trouble, nullptr);
  EXPECT_EQ(w.r.differ, 1u);
  EXPECT_EQ(w.diffs, std::vector<std::string>{"t.0.dBm.0: 15.00 -> 9.50"});
}

TEST(CompareStreams, AnEntryInUseOnOneSideIsOneDifference) {
  // The entry's fields pass as one, and the fields after it stay in step.
  Walk w = walk(table(true), table(false));
  ASSERT_EQ(w.r.trouble, nullptr);
  EXPECT_EQ(w.diffs, std::vector<std::string>{"t.1: in use in A, unused in B"});
  EXPECT_EQ(w.r.fields, 4u);
  w = walk(table(false), table(true, "9.00"));
  ASSERT_EQ(w.r.trouble, nullptr);
  EXPECT_EQ(w.diffs, (std::vector<std::string>{"t.0.dBm.0: 15.00 -> 9.00",
                                               "t.1: unused in A, in use in B"}));
  EXPECT_EQ(w.r.differ, 2u);
}

TEST(CompareStreams, ARecordInAnotherFormIsOneDifference) {
  // The fields under the record differ in name and number; the next
  // record, in the same form on both sides, is compared field by field.
  std::vector<std::string> closed = {
      "p.0\t-\tclosed-loop", "p.0.0.pwr\t1.00\t1.0", "p.0.0.vpd\t7\t7",
      "p.1\t-\tclosed-loop", "p.1.0.pwr\t2.00\t2.0", "x\t0x00\t0"};
  std::vector<std::string> open = {
      "p.0\t-\topen-loop", "p.0.0.pwrPdg\t1\t1", "p.0.0.vpdPdg\t7\t7",
      "p.0.0.pcdac\t0\t0", "p.1\t-\tclosed-loop", "p.1.0.pwr\t2.25\t2.25",
      "x\t0x01\t1"};
  Walk w = walk(closed, open);
  ASSERT_EQ(w.r.trouble, nullptr);
  EXPECT_EQ(w.diffs, (std::vector<std::string>{
                         "p.0: closed-loop in A, open-loop in B",
                         "p.1.0.pwr: 2.00 -> 2.25", "x: 0x00 -> 0x01"}));
  EXPECT_EQ(w.r.fields, 4u);
  // A record of a path's length, then a field differing from it in one
  // byte of the middle, then one at the end: the lines under the record
  // pass, and no more.
  closed = {"calTargetPower2G.ht20.0\t-\tclosed-loop",
            "calTargetPower2G.ht20.0.0.pwr\t1.00\t1.0",
            "calTargetPower5G.ht20.0.0\t5\t5", "calTargetPower2G.ht20.1.0\t7\t7"};
  open = {"calTargetPower2G.ht20.0\t-\topen-loop",
          "calTargetPower2G.ht20.0.0.pcdac\t3\t3",
          "calTargetPower5G.ht20.0.0\t6\t6", "calTargetPower2G.ht20.1.0\t8\t8"};
  w = walk(closed, open);
  ASSERT_EQ(w.r.trouble, nullptr);
  EXPECT_EQ(w.diffs, (std::vector<std::string>{
                         "calTargetPower2G.ht20.0: closed-loop in A, open-loop in B",
                         "calTargetPower5G.ht20.0.0: 5 -> 6",
                         "calTargetPower2G.ht20.1.0: 7 -> 8"}));
  EXPECT_EQ(w.r.fields, 3u);
}

TEST(CompareStreams, ExcludedPathsAreNeitherComparedNorCounted) {
  Walk w = walk(table(true), table(false, "9.00"), {"t.*.dBm", "t.1"});
  ASSERT_EQ(w.r.trouble, nullptr);
  EXPECT_TRUE(w.diffs.empty());
  EXPECT_EQ(w.r.fields, 2u);  // t.0.bChannel and u
}

TEST(CompareStreams, StreamsThatCannotBeComparedAreTrouble) {
  struct Case {
    std::vector<std::string> a, b;
  } cases[] = {
      {table(true), {"t.0.bChannel\t112\t112"}},        // B ends first
      {{"a\t1\t1"}, {"a\t1\t1", "b\t2\t2"}},              // A ends first
      {{"a\t1\t1", "b\t2\t2"}, {"a\t1\t1", "c\t2\t2"}},   // out of step
      {{"a\t1\t1"}, {"a 1 1"}},                           // not a field's line
      {{"a\t-\tunused", "b\t1\t1"}, {"ab\t1\t1", "b\t1\t1"}},  // no step
  };
  for (const Case &c : cases) {
    Walk w = walk(c.a, c.b);
    EXPECT_NE(w.r.trouble, nullptr) << c.a.size() << " " << c.b.size();
  }
}

TEST(CompareStreams, ALineThatCannotBeReadIsCountedFromOne) {
  // The reader cannot take the line (an overlong one): the message names
  // the line it could not take, counted from 1, on whichever side.
  struct Case {
    std::vector<std::string> a, b;
    unsigned long line;
  } cases[] = {
      {{"BAD"}, {"a\t1\t1"}, 1},
      {{"a\t1\t1"}, {"BAD"}, 1},
      {{"a\t1\t1", "b\t1\t1", "BAD"}, {"a\t1\t1", "b\t1\t1", "c\t1\t1"}, 3},
      {{"a\t1\t1", "b 1 1"}, {"a\t1\t1", "b\t1\t1"}, 2},
  };
  for (const Case &c : cases) {
    Walk w = walk(c.a, c.b);
    EXPECT_NE(w.r.trouble, nullptr);
    EXPECT_EQ(w.r.line, c.line) << c.a.size();
  }
}

TEST(CompareStreams, PatternsThatNameNothingAreNoted) {
  // A pattern names a field, an entry, or a field inside an entry not in
  // use (in use in no image at hand, yet a field of the layout); the wrong
  // case or a step too many names nothing.
  std::vector<const char *> patterns = {
      "t.0.bChannel", "t.1.bChannel", "T.0", "u.0", "t.*.dBm", "t.0.dbm", "p"};
  Walk w = walk(table(false), table(false), patterns);
  ASSERT_EQ(w.r.trouble, nullptr);
  EXPECT_EQ(w.matched,
            (std::vector<bool>{true, true, false, false, true, false, false}));
  // The fields of an entry in use on one side only, and of a record in
  // another form, are passed over as one difference: still named.
  w = walk(table(true), table(false), {"t.1.dBm.0", "t.1.dBm.1"});
  EXPECT_EQ(w.matched, (std::vector<bool>{true, false}));
  EXPECT_EQ(w.r.differ, 1u);
  w = walk({"p.0\t-\tclosed-loop", "p.0.0.pwr\t1.00\t1.0"},
           {"p.0\t-\topen-loop", "p.0.0.pcdac\t0\t0"},
           {"p.0.0.pcdac", "p.0.0.vpd"});
  EXPECT_EQ(w.matched, (std::vector<bool>{true, false}));
}

TEST(PatternProblem, MalformedPathsAreRefused) {
  struct Case {
    const char *pattern;
    bool ok;
  } cases[] = {
      {"base.MAC", true},
      {"targetPowers.5Ghz HT20.*.bChannel", true},
      {"2.4ghz.ob", true},
      {"*", true},
      {"", false},
      {".base", false},
      {"base.", false},
      {"base..MAC", false},
      {"MAC*", false},
      {"*.M*C", false},
      {"base.MAC\t", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(pattern_problem(c.pattern) == nullptr, c.ok) << c.pattern;
}

TEST(PathMatches, StepsAndStars) {
  struct Case {
    const char *pattern, *path;
    bool matches;
  } cases[] = {
      {"base.MAC", "base.MAC", true},
      {"base", "base.MAC", true},              // a whole subtree
      {"base.M", "base.MAC", false},           // only at a step's end
      {"base.MAC.0", "base.MAC", false},       // longer than the path
      {"*.antCtrlChain", "5ghz.antCtrlChain.1", true},
      {"5ghz.*.1", "5ghz.antCtrlChain.1", true},
      {"5ghz.*", "5ghz", false},               // a star needs a step
      {"*", "base.MAC", true},
      {"targetPowers.*.3", "targetPowers.5Ghz HT20.3.bChannel", true},
      {"2.4ghz.ob", "2.4ghz.ob", true},        // a key with a dot, named whole
      {"*.ob", "2.4ghz.ob", false},            // which a star does not span
      {"base.MA*", "base.MA*", true},          // a star inside a step is itself
      {"base.MA*", "base.MAC", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(path_matches(c.pattern, c.path), c.matches)
        << c.pattern << " " << c.path;
}

TEST(FieldLineSplit, ThreeFieldsOnly) {
  char ok[] = "calPiers.2Ghz.2\t-\tunused";
  FieldLine f;
  ASSERT_TRUE(field_line_split(ok, &f));
  EXPECT_STREQ(f.path, "calPiers.2Ghz.2");
  EXPECT_STREQ(f.mark, "unused");
  char padded[] = "edges.edge.0.1.rdEdge\t  5180\t5180";
  ASSERT_TRUE(field_line_split(padded, &f));
  EXPECT_STREQ(f.text, "5180");
  EXPECT_EQ(f.mark, nullptr);
  char two[] = "a\t1", four[] = "a\t1\t1\t1", nopath[] = "\t1\t1";
  EXPECT_FALSE(field_line_split(two, &f));
  EXPECT_FALSE(field_line_split(four, &f));
  EXPECT_FALSE(field_line_split(nopath, &f));
}

}  // namespace
