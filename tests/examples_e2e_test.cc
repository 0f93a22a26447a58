// Every example a user is shown runs: the commands of the README's tour and
// of the EXAMPLES section of every manual page in man/ (found by listing the
// folder, so a new page is covered without a change here) are run as written,
// prompts stripped, one document per bash, in a scratch directory set up as
// the text says, and each command's exit status is checked. A command meant
// to fail says so in a comment on its line ("# fails: exit status 1"); every
// other command must exit 0.
//
// The scratch directory holds what the text assumes: the programs on PATH
// (bin/) and under build/ (the source tree's layout, which the README uses),
// a copy of the samples in samples/, where the pages' installed sample folder
// /usr/local/share/wlandiag/samples is taken to be (the one change made to a
// command's text), TMPDIR inside it, and for the commands that need an adapter
// (a "#" prompt, root on FreeBSD) simulated adapters ath0 and ath1 holding the
// dual-band sample, and the dumps ath0.dump and ath1.dump fetched from them.
// ifmon's routing socket is a descriptor whose writer has
// closed it, so that ifmon ends at once. Commands that would change the host
// itself (installing, loading drivers) are skipped with a message. The
// examples that compare two adapters run again with ath1 differing from
// ath0, and with one or both fetches failing: each must then exit non-zero.
#include <ctype.h>
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

struct Example {
  std::string text;    // the command as the shell gets it, lines joined by \n
  int status = 0;      // the exit status the text announces
  std::string skip;    // why it is not run (it would change the host), or ""
};

// Whether the program name is found in a folder of $PATH.
bool on_path(const std::string &name) {
  const char *path = getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string d; std::getline(dirs, d, ':');)
    if (!d.empty() && access((d + "/" + name).c_str(), X_OK) == 0)
      return true;
  return false;
}

// The roff escapes that literal examples use, undone.
std::string unroff(const std::string &line) {
  std::string out;
  for (size_t i = 0; i < line.size(); i++) {
    if (line[i] != '\\' || i + 1 >= line.size()) {
      out += line[i];
      continue;
    }
    char c = line[++i];
    if (c == 'e' || c == '\\')
      out += '\\';
    else if (c == '-')
      out += '-';
    else if (c == '&')
      ;  // zero-width
    else if (c == '(' && i + 2 < line.size()) {
      std::string name = line.substr(i + 1, 2);
      i += 2;
      out += name == "aq" ? "'" : name == "dq" ? "\"" : name == "ti" ? "~" : "?";
    } else {
      out += '\\';
      out += c;
    }
  }
  return out;
}

// Whether the shell text s leaves a quote open at its end.
bool quote_open(const std::string &s) {
  char q = 0;
  for (size_t i = 0; i < s.size(); i++) {
    char c = s[i];
    if (q == '\'') {
      if (c == '\'')
        q = 0;
    } else if (c == '\\') {
      i++;
    } else if (q == '"') {
      if (c == '"')
        q = 0;
    } else if (c == '\'' || c == '"') {
      q = c;
    } else if (c == '#' && (i == 0 || s[i - 1] == ' ')) {
      // A comment: the rest of the line does not count.
      while (i < s.size() && s[i] != '\n')
        i++;
    }
  }
  return q != 0;
}

// The terminator of a here-document that line opens, or "".
std::string heredoc_word(const std::string &line) {
  static const std::regex re("<<-?\\s*['\"]?([A-Za-z_]+)['\"]?");
  std::smatch m;
  return std::regex_search(line, m, re) ? m[1].str() : "";
}

const std::regex kFails("#[^'\"]*exit status ([0-9]+)\\s*$");
const std::regex kHostChange("^(sudo |pkg |kldload|kldunload|sysctl |ifconfig |reboot|shutdown|"
                             "cmake |make |xargs rm)");

// The commands in lines: with prompts, those after "$ " or "# " (other lines
// are output); without, every line. A command goes on over a line that ends
// in a backslash, a quote left open and a here-document's body.
std::vector<Example> commands(const std::vector<std::string> &lines, bool prompts) {
  std::vector<Example> out;
  for (size_t i = 0; i < lines.size(); i++) {
    std::string first = lines[i];
    if (prompts) {
      if (first.compare(0, 2, "$ ") != 0 && first.compare(0, 2, "# ") != 0)
        continue;
      first = first.substr(2);
    }
    if (first.find_first_not_of(" \t") == std::string::npos)
      continue;
    Example e;
    e.text = first;
    std::string last = first;
    std::string word = heredoc_word(first);
    while (i + 1 < lines.size() &&
           (!word.empty() || (!last.empty() && last.back() == '\\') || quote_open(e.text))) {
      last = lines[++i];
      e.text += "\n" + last;
      if (!word.empty() && last == word)
        break;
    }
    std::smatch m;
    if (std::regex_search(first, m, kFails))
      e.status = std::stoi(m[1].str());
    if (std::regex_search(first, kHostChange))
      e.skip = "it would change this host";
    out.push_back(e);
  }
  return out;
}

// The literal blocks of a page's EXAMPLES section, escapes undone.
std::vector<std::string> page_example_lines(const std::string &page) {
  std::istringstream in(page);
  std::vector<std::string> lines;
  bool in_examples = false, literal = false;
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, 4, ".Sh ") == 0) {
      in_examples = line == ".Sh EXAMPLES";
      continue;
    }
    if (!in_examples)
      continue;
    if (line.compare(0, 3, ".Bd") == 0 && line.find("-literal") != std::string::npos) {
      literal = true;
      continue;
    }
    if (line.compare(0, 3, ".Ed") == 0) {
      literal = false;
      lines.push_back("");  // a block ends every command in it
      continue;
    }
    if (literal && line.compare(0, 1, ".") != 0)
      lines.push_back(unroff(line));
  }
  return lines;
}

// The indented code of the README's "A short tour" section.
std::vector<std::string> readme_tour_lines(const std::string &readme) {
  std::istringstream in(readme);
  std::vector<std::string> lines;
  bool in_tour = false;
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, 3, "## ") == 0) {
      in_tour = line == "## A short tour";
      continue;
    }
    if (in_tour && line.compare(0, 4, "    ") == 0)
      lines.push_back(line.substr(4));
    else if (in_tour && !line.empty())
      lines.push_back("");
  }
  return lines;
}

// "'s'" for the shell.
std::string quoted(const std::string &s) {
  std::string q = "'";
  for (char c : s)
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The built programs: every folder of the build directory holding an
// executable of its own name.
std::vector<std::string> built_programs() {
  std::vector<std::string> names;
  DIR *d = opendir(WL_BINARY_DIR);
  if (d == nullptr)
    return names;
  while (struct dirent *e = readdir(d)) {
    std::string name = e->d_name;
    if (name[0] != '.' && access((std::string(WL_BINARY_DIR) + "/" + name + "/" + name).c_str(), X_OK) == 0)
      names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// The samples of the source tree: the dumps and the raw flash partition.
std::vector<std::string> samples() {
  std::vector<std::string> names;
  DIR *d = opendir(WL_SOURCE_DIR "/samples");
  if (d == nullptr)
    return names;
  while (struct dirent *e = readdir(d)) {
    std::string name = e->d_name;
    if ((name.size() > 5 && name.compare(name.size() - 5, 5, ".dump") == 0) ||
        name == "partition.bin")
      names.push_back(name);
  }
  closedir(d);
  return names;
}

// The raw EEPROM of a simulated adapter: a dump's words as bytes in host
// order.
std::string eeprom_of(const std::string &dump) {
  std::string raw(8192, '\0');
  std::istringstream in(dump);
  for (std::string line; std::getline(in, line);) {
    unsigned idx, w[8];
    if (sscanf(line.c_str(), "%x: %x %x %x %x %x %x %x %x", &idx, &w[0], &w[1], &w[2], &w[3],
               &w[4], &w[5], &w[6], &w[7]) != 9 || idx + 8 > 4096)
      continue;
    for (int k = 0; k < 8; k++) {
      uint16_t v = (uint16_t)w[k];
      memcpy(&raw[2 * (idx + k)], &v, 2);
    }
  }
  return raw;
}

// Under emulation the examples' perl is the build machine's, whose pack
// "S" and "l" write that machine's byte order, while the emulated programs
// (the simulated adapter among them) read the target's: on a big-endian
// target the simulated EEPROM would be byte-swapped. A perl module loaded
// through PERL5OPT makes the native integer formats pack in the target's
// order, as perl on the target would. Returns the environment entries that
// load it (written into dir), none when the orders agree.
std::vector<std::string> perl_target_order(const std::string &dir) {
  const bool target_big = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__;
  RunResult probe = run_program("/usr/bin/env", {"perl", "-e", "print unpack('H4', pack('S', 1))"});
  if (probe.status != 0 || probe.out == (target_big ? "0001" : "0100"))
    return {};
  FILE *f = fopen((dir + "/WlTargetOrder.pm").c_str(), "w");
  if (f == nullptr)
    return {};
  fprintf(f, "package WlTargetOrder;\n"
             "BEGIN {\n"
             "  *CORE::GLOBAL::pack = sub {\n"
             "    my $t = shift;\n"
             "    $t =~ s/([sSlLqQjJiI])(?![<>!])/$1%s/g;\n"
             "    return CORE::pack($t, @_);\n"
             "  };\n"
             "}\n"
             "1;\n",
          target_big ? ">" : "<");
  fclose(f);
  return {"PERL5LIB=" + dir, "PERL5OPT=-MWlTargetOrder"};
}

struct Doc {
  std::string name;                   // as the failures name it
  std::vector<Example> examples;
};

// Standard error of the last run_examples, for the failures to show.
std::string &last_stderr() {
  static std::string err;
  return err;
}

// What the adapters hold when a document's examples run: ath1 the same
// EEPROM as ath0 (as the pages expect); ath1 one that differs in one word
// that every decoder prints (word 1, bytes 2 and 3: the dual-band and v4k
// checksum, the template's first MAC bytes); ath1, or both, an EEPROM whose
// read fails, with no dump fetched before.
enum class Ath1 { kSame, kDiffers, kMissing, kBothMissing };

// The dump with word 1 of its first line changed.
std::string dump_differing(const std::string &dump) {
  // "0000: wwww wwww": word 1 is the five characters from column 11.
  std::string d = dump;
  d.replace(11, 4, d.compare(11, 4, "0001") == 0 ? "0002" : "0001");
  return d;
}

// Runs the examples of one document in a fresh scratch directory; each run
// command's exit status in *statuses, in order (skipped ones left out).
void run_examples(Doc doc, Ath1 ath1, std::vector<int> *statuses) {
  TempDir scratch;
  const std::string dir = scratch.path();
  mkdir((dir + "/bin").c_str(), 0755);
  mkdir((dir + "/samples").c_str(), 0755);
  mkdir((dir + "/tmp").c_str(), 0755);
  mkdir((dir + "/sim").c_str(), 0755);
  for (const std::string &p : built_programs())
    ASSERT_EQ(symlink((std::string(WL_BINARY_DIR) + "/" + p + "/" + p).c_str(),
                      (dir + "/bin/" + p).c_str()), 0);
  ASSERT_EQ(symlink(WL_BINARY_DIR, (dir + "/build").c_str()), 0);
  for (const std::string &s : samples())
    scratch.write("samples/" + s, read_file(WL_SOURCE_DIR "/samples/" + s));
  const std::string eeprom = eeprom_of(read_file(WL_SOURCE_DIR "/samples/dual-closed.dump"));

  const int32_t radar[15] = {-33, 20, 10, 15, 5, 8, 12, 255, 0, 1, 1, 0, 1, 1, 0};
  // The dumps the pages' readers have fetched from their adapters.
  const std::string dump = read_file(WL_SOURCE_DIR "/samples/dual-closed.dump");
  for (const char *ath : {"ath0", "ath1"}) {
    const bool second = std::string(ath) == "ath1";
    const std::string own = second && ath1 == Ath1::kDiffers ? dump_differing(dump) : dump;
    const bool missing =
        ath1 == Ath1::kBothMissing || (second && ath1 == Ath1::kMissing);
    if (!missing)
      scratch.write(std::string(ath) + ".dump", own);
    mkdir((dir + "/sim/" + ath).c_str(), 0755);
    scratch.write(std::string("sim/") + ath + "/eeprom",
                  own == dump ? eeprom : eeprom_of(own));
    scratch.write(std::string("sim/") + ath + "/radar",
                  std::string(reinterpret_cast<const char *>(radar), sizeof radar));
    if (missing)
      scratch.write(std::string("sim/") + ath + "/fail", "eeprom EIO\n");
  }

  // The script: each command, then its status on a line of the status file.
  const std::string status_file = dir + "/.statuses";
  std::string script = "cd " + quoted(dir) + "\n";
  size_t run = 0;
  // The interpreters and the renderer the examples use; the tests' machines
  // have them, but a command for one that is missing is skipped rather than
  // failed.
  for (Example &e : doc.examples)
    for (const char *tool : {"python3", "perl", "rsvg-convert"})
      if (e.skip.empty() && e.text.compare(0, strlen(tool) + 1, std::string(tool) + " ") == 0 &&
          !on_path(tool))
        e.skip = std::string(tool) + " is not installed";
  for (const Example &e : doc.examples) {
    if (!e.skip.empty()) {
      printf("[ %s ] skipped, %s: %s\n", doc.name.c_str(), e.skip.c_str(), e.text.c_str());
      continue;
    }
    std::string text = e.text;
    const std::string installed = "/usr/local/share/wlandiag/samples";
    for (size_t at; (at = text.find(installed)) != std::string::npos;)
      text.replace(at, installed.size(), dir + "/samples");
    script += text + "\necho $? >> " + quoted(status_file) + "\n";
    run++;
  }
  scratch.write(".script", script);
  printf("[ %s ] %zu commands run\n", doc.name.c_str(), run);

  // ifmon's messages come from a socket whose writer has gone: it ends at
  // once with status 0, as when the writer closes its end.
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv), 0);
  close(sv[0]);
  RunOptions opts;
  opts.env = {"PATH=" + dir + "/bin:" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"),
              "TMPDIR=" + dir + "/tmp", "WLANDIAG_SIMDIR=" + dir + "/sim",
              "WLANDIAG_ROUTE_FD=" + std::to_string(sv[1]), "ATH", "PAGER=cat",
              "LC_ALL=C"};
  mkdir((dir + "/.perl").c_str(), 0755);
  for (const std::string &e : perl_target_order(dir + "/.perl"))
    opts.env.push_back(e);
  ChildOptions copts;
  copts.keep_fds = {sv[1]};
  Child bash;
  ASSERT_EQ(bash.start("/bin/bash", {dir + "/.script"}, opts, copts), "");
  close(sv[1]);
  int status = bash.wait(300 * 1000);
  const std::string err = bash.err();

  std::istringstream st(read_file(status_file));
  for (int s; st >> s;)
    statuses->push_back(s);
  ASSERT_EQ(statuses->size(), run) << doc.name << ": the script stopped early (status "
                                   << status << ")\n" << err;
  last_stderr() = err;
}

// Runs the examples of one document, checking each command's status.
void run_document(const Doc &doc) {
  std::vector<int> statuses;
  run_examples(doc, Ath1::kSame, &statuses);
  size_t run = 0;
  for (const Example &e : doc.examples)
    run += e.skip.empty();
  if (statuses.size() != run)
    return;  // run_examples has reported why
  size_t k = 0;
  for (const Example &e : doc.examples) {
    if (!e.skip.empty())
      continue;
    EXPECT_EQ(statuses[k], e.status) << doc.name << ": " << e.text << "\nstandard error:\n"
                                     << last_stderr();
    k++;
  }
}

std::vector<std::string> pages() {
  std::vector<std::string> names;
  DIR *d = opendir(WL_SOURCE_DIR "/man");
  if (d == nullptr)
    return names;
  while (struct dirent *e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() > 2 && name[name.size() - 2] == '.' && isdigit((unsigned char)name.back()))
      names.push_back(name);
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// The extraction itself, on a small page: prompts, output lines, a
// continuation, a quote over two lines, a here-document, an announced
// failure and a command that would change the host.
TEST(Examples, ExtractsCommandsAsAShellReadsThem) {
  const std::string page =
      ".Sh DESCRIPTION\n"
      ".Bd -literal\n$ not-an-example\n.Ed\n"
      ".Sh EXAMPLES\n"
      "Text.\n"
      ".Bd -literal -offset indent\n"
      "$ printf 'a\\en' \\e\n"
      "    > out\n"
      "output line\n"
      "# perl -e 'print 1,\n"
      "    2' > two\n"
      "$ cat <<'EOF'\n"
      "$ inside\n"
      "EOF\n"
      "$ false     # fails: exit status 1\n"
      "# kldload if_ath\n"
      "\\&...\n"
      ".Ed\n"
      ".Sh SEE ALSO\n";
  std::vector<Example> e = commands(page_example_lines(page), true);
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].text, "printf 'a\\n' \\\n    > out");
  EXPECT_EQ(e[1].text, "perl -e 'print 1,\n    2' > two");
  EXPECT_EQ(e[2].text, "cat <<'EOF'\n$ inside\nEOF");
  EXPECT_EQ(e[3].text, "false     # fails: exit status 1");
  EXPECT_EQ(e[3].status, 1);
  EXPECT_EQ(e[0].status, 0);
  EXPECT_NE(e[4].skip, "");
  EXPECT_EQ(e[0].skip, "");
}

// Every page's examples and the README's tour run as written.
TEST(Examples, EveryExampleRuns) {
  std::vector<Doc> docs;
  for (const std::string &p : pages()) {
    Doc d{"man/" + p, commands(page_example_lines(read_file(WL_SOURCE_DIR "/man/" + p)), true)};
    // A program's page shows how to run it.
    if (p[p.size() - 1] == '8') {
      EXPECT_FALSE(d.examples.empty()) << d.name << " has no example";
    }
    docs.push_back(d);
  }
  ASSERT_GE(docs.size(), 8u) << "pages missing from " WL_SOURCE_DIR "/man";
  Doc readme{"README.md", commands(readme_tour_lines(read_file(WL_SOURCE_DIR "/README.md")), false)};
  EXPECT_GE(readme.examples.size(), 10u) << "the README's tour was not found";
  docs.push_back(readme);
  for (const Doc &d : docs) {
    SCOPED_TRACE(d.name);
    run_document(d);
  }
}

// Whether an example compares the two adapters' EEPROMs: it names ath1 and
// ends in a comparison.
bool compares(const Example &e) {
  return e.text.find("ath1") != std::string::npos &&
         (e.text.find("diff ") != std::string::npos ||
          e.text.find("python3 -c") != std::string::npos ||
          e.text.find("cmp ") != std::string::npos);
}

// The examples that compare two devices report a difference, and a missing
// input (a fetch that failed, so no dump), with a non-zero status; run as
// the pages show them, in a scratch directory where ath1 differs from ath0
// in one word, or where its fetch fails, or both fetches fail, and no dump
// was made before.
TEST(Examples, ComparesFailOnADifferenceAndOnAMissingInput) {
  std::vector<std::string> with_compare;
  for (const std::string &p : pages()) {
    Doc d{"man/" + p, commands(page_example_lines(read_file(WL_SOURCE_DIR "/man/" + p)), true)};
    bool any = false;
    for (const Example &e : d.examples)
      any = any || (e.skip.empty() && compares(e));
    if (!any)
      continue;
    with_compare.push_back(p);
    for (Ath1 ath1 : {Ath1::kSame, Ath1::kDiffers, Ath1::kMissing, Ath1::kBothMissing}) {
      const char *what = ath1 == Ath1::kSame      ? "the same"
                         : ath1 == Ath1::kDiffers ? "ath1 differs"
                         : ath1 == Ath1::kMissing ? "ath1's fetch fails"
                                                  : "both fetches fail";
      SCOPED_TRACE(d.name + ", " + what);
      std::vector<int> statuses;
      run_examples(d, ath1, &statuses);
      size_t k = 0;
      for (const Example &e : d.examples) {
        if (!e.skip.empty())
          continue;
        ASSERT_LT(k, statuses.size());
        if (compares(e)) {
          if (ath1 == Ath1::kSame)
            EXPECT_EQ(statuses[k], 0) << e.text << "\n" << last_stderr();
          else
            EXPECT_NE(statuses[k], 0) << e.text << "\n" << last_stderr();
        }
        k++;
      }
    }
  }
  // The pages that show a comparison of two devices.
  EXPECT_EQ(with_compare, (std::vector<std::string>{"nvdual.8", "nvsolo.8", "nvtmpl.8",
                                                    "wlandiag.7"}));
}

// A page's text as a reader sees it (mandoc's terminal form, its overstrikes
// undone), its runs of white space made one blank so that a phrase is found
// across a line break; "" when mandoc is not at hand.
std::string rendered(const std::string &page) {
  RunResult r = run_program("/bin/sh", {"-c", "command -v mandoc >/dev/null && mandoc -Tutf8 \"$0\"",
                                        WL_SOURCE_DIR "/man/" + page});
  if (r.status != 0)
    return "";
  std::string text;
  for (size_t i = 0; i < r.out.size(); i++) {
    if (i + 1 < r.out.size() && r.out[i + 1] == '\b') {
      i++;  // "X\bY": Y over X, as bold and underlined text are made
      continue;
    }
    char c = r.out[i];
    if (isspace((unsigned char)c)) {
      if (!text.empty() && text.back() != ' ')
        text += ' ';
    } else {
      text += c;
    }
  }
  return text;
}

// Where a page quotes what a program prints, the rendered text must show it
// as printed: a word that mdoc would take for a macro, a quote that mdoc
// would take for an argument's, a parenthesis that mdoc would set outside
// the quotes, are the faults seen.
TEST(Examples, PagesQuoteOutputAsPrinted) {
  const struct {
    const char *page;
    const char *text;
  } cases[] = {
      {"ifmon.8", "\u2018read: No buffer space available\u2019"},
      {"ifmon.8", "any other address family F: \u2018(F)\u2019 and the record's"},
      {"wlandiag.7", "\u2018{\"bChannel\": 112, \"bChannelMHz\": 2412, \"dBm\": [18.0, 18.0, 17.0, 17.0]}\u2019"},
      {"nvdual.8", "other letters than those of the options -h, -j, -p and -r is a file's name"},
      {"nvsolo.8", "other letters than those of the options -h, -j, -p and -r is a file's name"},
      {"nvtmpl.8", "other letters than those of the options -h, -j, -p and -r is a file's name"},
  };
  for (const auto &c : cases) {
    std::string text = rendered(c.page);
    if (text.empty())
      GTEST_SKIP() << "mandoc is not installed";
    EXPECT_NE(text.find(c.text), std::string::npos) << c.page << ": " << c.text;
  }
}

// The demo's closing count is of the decoded lines alone, without the
// heading it prints before them.
TEST(Examples, DemoCountsTheDecodedLines) {
  RunOptions opts;
  TempDir perl_lib;
  opts.env = {"SIMDEMO_PREBUILT=1", std::string("BUILD_DIR=") + WL_BINARY_DIR};
  for (const std::string &e : perl_target_order(perl_lib.path()))
    opts.env.push_back(e);
  RunResult r = run_program("/usr/bin/env", {"bash", WL_SOURCE_DIR "/scripts/simdemo.sh"}, opts);
  ASSERT_EQ(r.status, 0) << r.err;
  RunResult listing = run_program(WL_BINARY_DIR "/nvdual/nvdual",
                                  {WL_SOURCE_DIR "/samples/dual-closed.dump"});
  size_t lines = (size_t)std::count(listing.out.begin(), listing.out.end(), '\n');
  EXPECT_NE(r.out.find("... (" + std::to_string(lines) + " lines in all)\n"), std::string::npos)
      << r.out;
}

}  // namespace
