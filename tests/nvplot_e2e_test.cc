// End-to-end tests of nvplot: the picture of every sample (dumps, a raw
// big-endian image at an offset in a partition, found by the search) is a
// well-formed XML document that a real SVG renderer draws; every mark sits
// where its values put it on its panel's axes, and those values are the
// image's, as the decoder's path listing (-p) reads them; every finding of
// nvcheck's rules is listed, and drawn where it names a plotted value. The
// refusals and the escapes of a hostile file name.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dual_layout.h"
#include "v4k_layout.h"
#include "json_check.h"
#include "plausible_images.h"
#include "run_program.h"
#include "xml_check.h"

namespace {

const std::string kSamples = WL_SOURCE_DIR "/samples/";

// nvplot runs the nvcheck it finds beside itself or on PATH: in the build
// tree each program has a folder of its own, so nvcheck's goes first on
// PATH for every run that keeps this environment.
[[maybe_unused]] const bool kNvcheckOnPath = [] {
  std::string dir = WL_NVCHECK;
  dir.erase(dir.rfind('/'));
  const char *path = getenv("PATH");
  return setenv("PATH", (dir + ":" + (path != nullptr ? path : "/usr/bin:/bin")).c_str(),
                1) == 0;
}();

// Whether the tool is on $PATH.
bool have(const std::string &tool) {
  return system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The decoder's path listing: path -> the JSON value's text.
std::map<std::string, std::string> listing_of(const std::string &decoder,
                                              const std::vector<std::string> &args) {
  std::vector<std::string> a = {"-p"};
  a.insert(a.end(), args.begin(), args.end());
  RunResult r = run_program(decoder, a);
  EXPECT_EQ(0, r.status) << r.err;
  std::map<std::string, std::string> m;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    size_t t1 = line.find('\t'), t2 = line.rfind('\t');
    if (t1 != std::string::npos && t2 > t1)
      m[line.substr(0, t1)] = line.substr(t2 + 1);
  }
  return m;
}

std::vector<double> numbers(const std::string &s) {
  std::vector<double> v;
  std::string t = s;
  for (char &c : t)
    if (c == ',')
      c = ' ';
  std::istringstream in(t);
  for (double d; in >> d;)
    v.push_back(d);
  return v;
}

// An axis as a panel declares it: LO HI P0 P1.
struct Map {
  double lo, hi, p0, p1;
  double px(double v) const { return p0 + (v - lo) * (p1 - p0) / (hi - lo); }
};

Map map_of(const std::string *attr) {
  std::vector<double> v = numbers(attr != nullptr ? *attr : "");
  EXPECT_EQ(4u, v.size());
  v.resize(4);
  return {v[0], v[1], v[2], v[3]};
}

// A mark's values and pixels.
struct Mark {
  const XmlElement *e;
  std::vector<double> values, pixels;  // x, y, x, y ...
  std::string path;
};

// The marks of a document by panel, each checked against its panel's map.
std::vector<Mark> checked_marks(const XmlElement &svg, const std::string &what) {
  std::vector<Mark> marks;
  svg.walk([&](const XmlElement &e, const std::vector<const XmlElement *> &above) {
    const std::string *v = e.attr("wl:v");
    if (v == nullptr)
      return;
    const XmlElement *panel = nullptr;
    for (const XmlElement *a : above)
      if (a->attr("wl:x") != nullptr)
        panel = a;
    ASSERT_NE(nullptr, panel) << what << ": a mark outside every panel";
    Mark m{&e, numbers(*v), {}, e.attr("wl:path") ? *e.attr("wl:path") : ""};
    if (e.name == "polyline")
      m.pixels = numbers(*e.attr("points"));
    else if (e.name == "circle")
      m.pixels = {numbers(*e.attr("cx"))[0], numbers(*e.attr("cy"))[0]};
    ASSERT_EQ(m.values.size(), m.pixels.size()) << what << ": " << *v;
    Map x = map_of(panel->attr("wl:x")), y = map_of(panel->attr("wl:y"));
    for (size_t i = 0; i + 1 < m.values.size(); i += 2) {
      EXPECT_NEAR(x.px(m.values[i]), m.pixels[i], 0.006) << what << ": " << *v;
      EXPECT_NEAR(y.px(m.values[i + 1]), m.pixels[i + 1], 0.006) << what << ": " << *v;
    }
    marks.push_back(m);
  });
  return marks;
}

std::string replace_last(std::string path, const std::string &from, const std::string &to) {
  size_t at = path.rfind(from);
  return at == std::string::npos ? path : path.replace(at, from.size(), to);
}

double value_at(const std::map<std::string, std::string> &l, const std::string &path) {
  auto it = l.find(path);
  EXPECT_NE(l.end(), it) << path << " is not in the listing";
  return it == l.end() ? -1e9 : atof(it->second.c_str());
}

// Each mark's values are the fields its path names, as the decoder reads
// them; every target entry in use of a band in use is drawn.
void check_values(const std::vector<Mark> &marks, const std::map<std::string, std::string> &l,
                  const std::string &what) {
  std::map<std::string, int> drawn;
  for (const Mark &m : marks) {
    const std::string &p = m.path;
    bool ring = m.e->attr("class") != nullptr && *m.e->attr("class") == "ring";
    if (m.e->name != "circle" || p.empty() || ring)
      continue;  // a ring is checked against its finding
    drawn[p]++;
    if (p.compare(0, 13, "targetPowers.") == 0) {
      std::string entry = p.substr(0, p.find(".dBm."));
      EXPECT_EQ(value_at(l, entry + ".bChannelMHz"), m.values[0]) << what << ": " << p;
      EXPECT_EQ(value_at(l, p), m.values[1]) << what << ": " << p;
    } else if (p.compare(0, 4, "ctl.") == 0) {
      EXPECT_EQ(value_at(l, p) / 2, m.values[1]) << what << ": " << p;
      std::string mhz = replace_last(p, ".pow", ".MHz");
      if (l.count(mhz) != 0) {
        EXPECT_EQ(value_at(l, mhz), m.values[0]) << what << ": " << p;
      }
    }
  }
  for (const Mark &m : marks) {
    if (m.e->name != "polyline" || m.path.compare(0, 9, "calPiers.") != 0)
      continue;
    bool open = l.count(m.path + ".0.pwrPdg") != 0;
    for (size_t j = 0; j < 5; j++) {
      std::string point = m.path + "." + std::to_string(j);
      EXPECT_EQ(value_at(l, point + (open ? ".vpdPdg" : ".vpd")), m.values[2 * j]) << what;
      EXPECT_EQ(value_at(l, point + (open ? ".pwrPdg" : ".pwr")), m.values[2 * j + 1]) << what;
    }
  }
  // Every entry in use of a band in use: its lowest and highest rates.
  unsigned bands = (unsigned)value_at(l, "base.CapFlags") & 3;
  for (const auto &kv : l) {
    const std::string &k = kv.first;
    if (k.compare(0, 13, "targetPowers.") != 0 || k.size() < 12 ||
        k.compare(k.size() - 12, 12, ".bChannelMHz") != 0 || kv.second == "null")
      continue;
    bool five = k.compare(13, 4, "5Ghz") == 0;
    if (((bands >> (five ? 0 : 1)) & 1) == 0)
      continue;
    std::string entry = k.substr(0, k.size() - 12);
    int rates = l.count(entry + ".dBm.7") != 0 ? 8 : 4;
    EXPECT_EQ(1, drawn[entry + ".dBm.0"]) << what << ": " << entry;
    EXPECT_EQ(1, drawn[entry + ".dBm." + std::to_string(rates - 1)]) << what << ": " << entry;
  }
}

struct Case {
  const char *what;
  std::vector<std::string> args;  // nvplot's, and the decoder's after -p
  const char *decoder;
};

TEST(Nvplot, EverySampleDrawsWhereItsValuesAre) {
  const std::string part = kSamples + "partition.bin";
  const Case cases[] = {
      {"closed-loop dual-band dump", {kSamples + "dual-closed.dump"}, WL_NVDUAL},
      {"open-loop dual-band dump", {kSamples + "dual-open.dump"}, WL_NVDUAL},
      {"v4k dump", {kSamples + "v4k.dump"}, WL_NVSOLO},
      {"faulty dual-band dump", {kSamples + "faulty.dump"}, WL_NVDUAL},
      {"raw big-endian image at 0x1200 of a partition", {"-r", "-o", "0x1200", part}, WL_NVDUAL},
  };
  TempDir tmp;
  for (const Case &c : cases) {
    RunResult r = run_program(WL_NVPLOT, c.args);
    ASSERT_EQ(0, r.status) << c.what << ": " << r.err;
    EXPECT_EQ("", r.err) << c.what;
    XmlElement svg;
    std::string err;
    ASSERT_TRUE(xml_parse(r.out, &svg, &err)) << c.what << ": " << err;
    EXPECT_EQ("svg", svg.name);
    ASSERT_NE(nullptr, svg.attr("version"));
    EXPECT_EQ("1.1", *svg.attr("version"));
    // Self-contained: nothing to run, nothing fetched.
    svg.walk([&](const XmlElement &e, const std::vector<const XmlElement *> &) {
      EXPECT_NE("script", e.name) << c.what;
      EXPECT_EQ(nullptr, e.attr("xlink:href")) << c.what;
      EXPECT_EQ(nullptr, e.attr("href")) << c.what;
    });
    EXPECT_EQ(std::string::npos, r.out.find("url(")) << c.what;
    std::vector<Mark> marks = checked_marks(svg, c.what);
    check_values(marks, listing_of(c.decoder, c.args), c.what);
    int lines = 0, dots = 0;
    for (const Mark &m : marks)
      (m.e->name == "polyline" ? lines : dots)++;
    EXPECT_GT(lines, 20) << c.what;
    EXPECT_GT(dots, 20) << c.what;
    // A real renderer draws it.
    std::string svg_file = tmp.write("plot.svg", r.out), png = tmp.path() + "/plot.png";
    if (have("rsvg-convert")) {
      RunResult png_run = run_program("/bin/sh", {"-c", "rsvg-convert -o \"$1\" \"$2\"", "sh",
                                                  png, svg_file});
      EXPECT_EQ(0, png_run.status) << c.what << ": " << png_run.err;
      EXPECT_EQ("\x89PNG", read_file(png).substr(0, 4)) << c.what;
    } else {
      ADD_FAILURE() << "rsvg-convert is missing: install librsvg2-bin";
    }
    if (have("xmllint")) {
      RunResult lint = run_program("/bin/sh", {"-c", "xmllint --noout \"$1\"", "sh", svg_file});
      EXPECT_EQ(0, lint.status) << c.what << ": " << lint.err;
    }
  }
}

// The search finds the partition's image, as at its offset, and says so;
// a raw input is told from its first bytes.
TEST(Nvplot, SearchesARawInput) {
  const std::string part = kSamples + "partition.bin";
  RunResult found = run_program(WL_NVPLOT, {"-r", part});
  // Without -r too: its first bytes are no text.
  RunResult unasked = run_program(WL_NVPLOT, {part});
  EXPECT_EQ(found.out, unasked.out);
  EXPECT_EQ(found.err, unasked.err);
  RunResult at = run_program(WL_NVPLOT, {"-r", "-o", "0x1200", part});
  EXPECT_EQ(0, found.status);
  EXPECT_EQ("nvplot: " + part +
                ": no dual-band or v4k image at its start; drawing the one at 0x1200 "
                "(-o 0x1200)\n",
            found.err);
  // The same picture but for the heading's "(found)".
  std::string same = found.out;
  size_t f = same.find(" (found)");
  ASSERT_NE(std::string::npos, f);
  same.erase(f, 8);
  EXPECT_EQ(at.out, same);
}

TEST(Nvplot, Refuses) {
  TempDir tmp;
  const struct {
    std::vector<std::string> args;
    std::string err;  // after "nvplot: "
  } cases[] = {
      {{kSamples + "tmpl.dump"},
       kSamples + "tmpl.dump: a template image: its layout describes no curves or targets to "
                  "draw\n"},
      {{"-r", "-o", "0x5000", kSamples + "partition.bin"},
       kSamples + "partition.bin: a template image: its layout describes no curves or targets "
                  "to draw\n"},
      {{"-r", tmp.write("erased.bin", std::string(8192, '\xff'))},
       tmp.path() + "/erased.bin: no dual-band or v4k image in it (nvcheck -r names what it "
                    "holds)\n"},
      {{tmp.write("blank.dump", "")},
       tmp.path() + "/blank.dump: a blank image (erased or never written): nothing to draw\n"},
      {{"-r", kSamples + "v4k.dump"}, kSamples + "v4k.dump: this is a text dump: drop -r\n"},
      {{tmp.path() + "/missing"}, tmp.path() + "/missing: No such file or directory\n"},
      {{"-o", "0x10", kSamples + "v4k.dump"}, "-o: an offset is for a raw image (-r)\n"},
      {{kSamples + "v4k.dump", kSamples + "v4k.dump"}, "one file at a time\n"},
      {{}, ""},
  };
  for (const auto &c : cases) {
    RunResult r = run_program(WL_NVPLOT, c.args);
    EXPECT_EQ(2, r.status) << c.err;
    EXPECT_EQ("", r.out) << c.err;
    if (!c.err.empty()) {
      EXPECT_EQ(0u, r.err.find("nvplot: " + c.err)) << r.err;
    }
  }
}

// A file's name reaches the picture as the messages show it, escaped for
// XML: no markup, no control byte, nothing that ends the document early.
TEST(Nvplot, EscapesTheFileName) {
  TempDir tmp;
  std::string name = tmp.path() + "/a<b>&\"c'\n\x1b\xff.dump";
  std::string copy = read_file(kSamples + "v4k.dump");
  tmp.write("a<b>&\"c'\n\x1b\xff.dump", copy);
  RunResult r = run_program(WL_NVPLOT, {name});
  ASSERT_EQ(0, r.status) << r.err;
  XmlElement svg;
  std::string err;
  ASSERT_TRUE(xml_parse(r.out, &svg, &err)) << err;
  const XmlElement *title = nullptr;
  for (const XmlElement &e : svg.children)
    if (e.name == "title")
      title = &e;
  ASSERT_NE(nullptr, title);
  EXPECT_EQ("nvplot: " + tmp.path() + "/a<b>&\"c'\\012\\033\\377.dump", title->text);
}

// A plausible dual-band image with a fault of each kind the picture shows
// planted (worked out from its values, plausible_images.h): a target 13 dB
// above its mode's limits, a 5 GHz pier before the one below it, a curve
// that falls, a CTL edge without power; and one that has no place in it (a
// MAC of zeros).
ImageBytes faulty_image() {
  using I = DualImage;
  ImageBytes img = plausible::dual();
  img.u8(offsetof(I, target2G11g) + sizeof(TargetPower4) + 1, 60);  // 30 dBm at 2437 MHz
  img.u8(offsetof(I, calFreqPier5G) + 2, 0x5c);                       // 5260 MHz after 5300
  size_t rec = offsetof(I, calPier5G) + sizeof(CalPierRecord) * (8 * 2 + 1);  // chain 2, pier 1
  img.u8(rec + offsetof(CalPierClosed, pwr) + 3, 10);                 // 2.5 dBm after 7 dBm
  img.u8(offsetof(I, ctlEdges) + sizeof(I::ctlEdges[0]) * 4 + sizeof(I::ctlEdges[0][0]) + 2 * 1,
         0x40);                                                       // slot 4, chain 1, edge 1
  img.fill(offsetof(I, base.common.MAC), 6, 0);
  put_checksum(img);
  return img;
}

// Every finding of nvcheck's rules is listed under the panels, and drawn
// (a ring with its rule, its text in a title, at its field's value) where
// its field is plotted.
// nvplot's picture of args against nvcheck's findings on it: each listed,
// each on a plotted field drawn there, the paths drawn among them.
void check_findings_drawn(const std::vector<std::string> &args, const JsonValue &findings,
                          const std::vector<std::string> &drawn) {
  RunResult r = run_program(WL_NVPLOT, args);
  ASSERT_EQ(0, r.status) << r.err;
  XmlElement svg;
  std::string err;
  ASSERT_TRUE(xml_parse(r.out, &svg, &err)) << err;
  std::vector<Mark> marks = checked_marks(svg, "faulty image");
  std::map<std::string, std::string> l = listing_of(WL_NVDUAL, args);
  std::map<std::string, const XmlElement *> rings;  // path -> its group
  std::vector<std::string> lines;  // each finding two, joined
  svg.walk([&](const XmlElement &e, const std::vector<const XmlElement *> &above) {
    if (e.name == "text" && !lines.empty())
      lines.back() += ": " + e.text;
    if (e.name == "text")
      lines.push_back(e.text);
    const std::string *group = above.empty() ? nullptr : above.back()->attr("class");
    if (e.attr("class") == nullptr || *e.attr("class") != "ring" || group == nullptr ||
        *group != "finding")
      return;  // the legend's sample
    ASSERT_NE(nullptr, e.attr("wl:path"));
    rings[*e.attr("wl:path")] = above.back();
  });
  for (const JsonValue &f : findings.items) {
    std::string sev = f.get("severity")->str, rule = f.get("rule")->str,
                path = f.get("path")->str, text = f.get("message")->str;
    std::string line = sev + " [" + rule + "] " + path;
    // Drawn where a plotted field is named: a target's power or channel, a
    // CTL edge, a curve's point, a pier.
    bool plotted = path.compare(0, 13, "targetPowers.") == 0 || path.compare(0, 4, "ctl.") == 0 ||
                   path.compare(0, 9, "calPiers.") == 0;
    auto ring = rings.find(path);
    if (plotted) {
      ASSERT_NE(rings.end(), ring) << line;
      const XmlElement &g = *ring->second;
      std::string title, id;
      for (const XmlElement &c : g.children) {
        if (c.name == "title")
          title = c.text;
        if (c.name == "text")
          id = c.text;
      }
      EXPECT_EQ(path + ": " + text, title);
      EXPECT_EQ(rule, id);
    }
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(),
                                     line + (ring != rings.end() ? "" : " (not drawn)") + ": " +
                                         text))
        << line;
  }
  // A ring on a power sits at that power.
  for (const Mark &m : marks) {
    if (m.e->attr("class") == nullptr || *m.e->attr("class") != "ring" || m.values.empty())
      continue;
    if (m.path.find(".dBm.") != std::string::npos) {
      EXPECT_EQ(value_at(l, m.path), m.values[1]) << m.path;
    }
  }
  for (const std::string &path : drawn)
    EXPECT_EQ(1u, rings.count(path)) << path;
}


TEST(Nvplot, DrawsEveryFinding) {
  TempDir tmp;
  const struct {
    const char *what;
    std::vector<std::string> args;
    size_t findings;
    std::vector<std::string> drawn;  // among them, the planted faults the picture shows
  } cases[] = {
      {"faulty sample", {kSamples + "faulty.dump"}, 9,
       {"calPiers.calFreqPier5G.3", "calPiers.2Ghz.1.0.1.3.vpd", "targetPowers.2Ghz 11g.1.dBm.0",
        "ctl.ctlIndex.9.value"}},
      {"planted faults", {"-r", tmp.write("faulty.bin", faulty_image().raw())}, 5,
       {"targetPowers.2Ghz 11g.1.dBm.0", "calPiers.calFreqPier5G.2", "calPiers.5Ghz.1.2.0.3.pwr",
        "ctl.ctlIndex.4.chain.1.1.pow"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> json_args = {"-j"};
    json_args.insert(json_args.end(), c.args.begin(), c.args.end());
    RunResult check = run_program(WL_NVCHECK, json_args);
    JsonValue v;
    std::string err;
    ASSERT_TRUE(json_parse(check.out.substr(0, check.out.size() - 1), &v, &err)) << err;
    const JsonValue *findings = v.get("findings");
    ASSERT_NE(nullptr, findings);
    ASSERT_EQ(c.findings, findings->items.size()) << check.out;
    check_findings_drawn(c.args, *findings, c.drawn);
  }
}

// Whatever nvcheck's findings hold reaches the picture escaped: here from
// a stand-in nvcheck beside nvplot that reads the image and writes markup,
// quotes and a control byte in every member.
TEST(Nvplot, EscapesTheFindings) {
  TempDir tmp;
  std::string alone = tmp.write("nvplot", read_file(WL_NVPLOT));
  chmod(alone.c_str(), 0755);
  std::string stand_in = tmp.write(
      "nvcheck",
      "#!/bin/sh\ncat >/dev/null\n"
      "printf '%s\\n' '{\"findings\":[{\"severity\":\"e\\\"><x\",\"rule\":\"r<&\","
      "\"path\":\"targetPowers.2Ghz CCK.0.dBm.0\",\"message\":\"m]]>\\u0001\\u00e9\"}]}'\n");
  chmod(stand_in.c_str(), 0755);
  RunResult r = run_program(alone, {kSamples + "v4k.dump"});
  ASSERT_EQ(0, r.status) << r.err;
  XmlElement svg;
  std::string err;
  ASSERT_TRUE(xml_parse(r.out, &svg, &err)) << err;
  int rings = 0;
  svg.walk([&](const XmlElement &e, const std::vector<const XmlElement *> &) {
    if (e.attr("class") == nullptr || *e.attr("class") != "finding")
      return;
    rings++;
    ASSERT_EQ(3u, e.children.size());
    EXPECT_EQ("targetPowers.2Ghz CCK.0.dBm.0: m]]>\xe2\x90\x81\xc3\xa9", e.children[0].text);
    EXPECT_EQ("r<&", e.children[2].text);
  });
  EXPECT_EQ(1, rings);
  EXPECT_NE(std::string::npos, r.out.find("class=\"e&quot;&gt;&lt;x\">e&quot;&gt;&lt;x [r&lt;&amp;]"));
}

// Pictures without findings say why: a damaged image, which the rules do
// not judge, and an nvcheck that cannot be found.
TEST(Nvplot, SaysWhyThereAreNoFindings) {
  TempDir tmp;
  ImageBytes damaged = plausible::v4k();
  damaged.u8(offsetof(V4kImage, Custdata), 0x01);  // after the checksum was put
  std::string file = tmp.write("damaged.bin", damaged.raw());
  // nvplot alone in a folder, nothing on PATH.
  std::string alone = tmp.write("nvplot", read_file(WL_NVPLOT));
  chmod(alone.c_str(), 0755);
  RunOptions no_path;
  no_path.env = {"PATH=" + tmp.path() + "/nowhere"};
  const struct {
    std::string program;
    RunOptions opts;
    std::string err, heading, summary;
  } cases[] = {
      {WL_NVPLOT, RunOptions(), "",
       "v4k image, little-endian fields, checksum wrong", "none: the rules judge no damaged image"},
      {alone, no_path, "nvplot: nvcheck not found beside nvplot or on PATH\n",
       "v4k image, little-endian fields, checksum wrong", "none: the rules judge no damaged image"},
      {alone, no_path, "nvplot: nvcheck not found beside nvplot or on PATH\n",
       "v4k image, little-endian fields, checksum as expected", "unknown: nvcheck did not run"},
  };
  std::string plausible_file = tmp.write("plausible.bin", plausible::v4k().raw());
  for (const auto &c : cases) {
    bool intact = c.heading.find("as expected") != std::string::npos;
    RunResult r = run_program(c.program, {"-r", intact ? plausible_file : file}, c.opts);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(c.err, r.err);
    XmlElement svg;
    std::string err;
    ASSERT_TRUE(xml_parse(r.out, &svg, &err)) << err;
    std::vector<std::string> texts;
    svg.walk([&](const XmlElement &e, const std::vector<const XmlElement *> &) {
      if (e.name == "text")
        texts.push_back(e.text);
    });
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), c.heading)) << c.heading;
    EXPECT_EQ(c.summary, texts.back());
  }
}

}  // namespace
