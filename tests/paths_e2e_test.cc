// End-to-end tests of the decoders' path mode (-p): the fields it lists are
// the JSON output's, path for path and value for value, in the same order;
// entries the listing skips as not in use are one line each, where the JSON
// has no member.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "json_check.h"
#include "run_program.h"

namespace {

using Leaves = std::vector<std::pair<std::string, std::string>>;

// Every scalar of v under path, in written order, with its JSON text.
void flatten(const JsonValue &v, const std::string &path, Leaves *out) {
  const std::string dot = path.empty() ? "" : path + ".";
  switch (v.kind) {
    case JsonValue::OBJECT:
      for (const auto &m : v.members)
        flatten(m.second, dot + m.first, out);
      break;
    case JsonValue::ARRAY:
      for (size_t i = 0; i < v.items.size(); i++)
        flatten(v.items[i], dot + std::to_string(i), out);
      break;
    case JsonValue::NUMBER:
      out->push_back({path, v.number});
      break;
    case JsonValue::STRING:
      out->push_back({path, "\"" + v.str + "\""});
      break;
    case JsonValue::NUL:
      out->push_back({path, "null"});
      break;
    case JsonValue::BOOL:
      out->push_back({path, v.boolean ? "true" : "false"});
      break;
  }
}

struct PathLines {
  Leaves fields;                    // path, JSON
  std::vector<std::string> unused;  // the paths of entries not in use
};

PathLines path_lines(const std::string &out) {
  PathLines p;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
    EXPECT_NE(t2, std::string::npos) << line;
    if (t2 == std::string::npos)
      continue;
    std::string path = line.substr(0, t1);
    std::string text = line.substr(t1 + 1, t2 - t1 - 1);
    std::string json = line.substr(t2 + 1);
    if (text != "-")
      p.fields.push_back({path, json});
    else if (json == "unused")
      p.unused.push_back(path);
  }
  return p;
}

struct Sample {
  const char *program;
  const char *dump;
};

const Sample kSamples[] = {
    {WL_NVDUAL, "dual-closed"},
    {WL_NVDUAL, "dual-open"},
    {WL_NVSOLO, "v4k"},
    {WL_NVTMPL, "tmpl"},
};

TEST(DecoderPaths, EveryFieldOfTheJsonInOrder) {
  for (const Sample &s : kSamples) {
    SCOPED_TRACE(s.dump);
    std::string dump = std::string(WL_SOURCE_DIR) + "/samples/" + s.dump + ".dump";
    RunResult j = run_program(s.program, {"-j", dump});
    RunResult p = run_program(s.program, {"-p", dump});
    ASSERT_EQ(j.status, 0);
    ASSERT_EQ(p.status, 0);
    JsonValue doc;
    std::string err;
    ASSERT_TRUE(json_parse(j.out, &doc, &err)) << err;
    Leaves leaves;
    for (const auto &m : doc.members)
      if (m.first != "file" && m.first != "layout")
        flatten(m.second, m.first, &leaves);
    EXPECT_EQ(path_lines(p.out).fields, leaves);
  }
}

TEST(DecoderPaths, EntriesNotInUseAreOneLineEach) {
  std::string dump = std::string(WL_SOURCE_DIR) + "/samples/dual-closed.dump";
  RunResult p = run_program(WL_NVDUAL, {"-p", dump});
  ASSERT_EQ(p.status, 0);
  PathLines lines = path_lines(p.out);
  // The sample's 2 GHz pier 3 and 2 GHz HT40 target slot 3 are not in use:
  // one line each, and no field under them.
  for (const char *entry : {"calPiers.2Ghz.3", "targetPowers.2Ghz HT40.3"}) {
    SCOPED_TRACE(entry);
    EXPECT_NE(std::find(lines.unused.begin(), lines.unused.end(), entry),
              lines.unused.end());
    for (const auto &f : lines.fields)
      EXPECT_NE(f.first.rfind(std::string(entry) + ".", 0), 0u) << f.first;
  }
  // Every edge record the image can hold, those past eeNumCtls (3: 24
  // records) unused: (8192 - 3260) / 8 = 616 records.
  size_t records = 0, unused = 0;
  for (const auto &f : lines.fields)
    if (f.first.rfind("edges.edge.", 0) == 0 &&
        f.first.size() > 7 && f.first.compare(f.first.size() - 7, 7, ".rdEdge") == 0)
      records++;
  for (const std::string &u : lines.unused)
    unused += u.rfind("edges.edge.", 0) == 0;
  EXPECT_EQ(records, 24u);
  EXPECT_EQ(records + unused, 616u);
  EXPECT_NE(std::find(lines.unused.begin(), lines.unused.end(), "edges.edge.3.0"),
            lines.unused.end());
}

}  // namespace
