/*
 * A small XML well-formedness checker that builds an element tree. Reader walks the text by the
 * byte index i; each method moves i past what it accepts and records a failure with its byte
 * offset. xml_parse skips blanks, comments and processing instructions around exactly one root
 * element, which element reads recursively with its attributes, decoded text, CDATA and children;
 * declarations are refused. walk then visits the finished tree depth first, handing each element
 * its chain of ancestors.
 */
#include "xml_check.h"

#include <stdlib.h>
#include <string.h>

namespace {

// s is a reference to the caller's string, which must outlive the Reader.
struct Reader {
  explicit Reader(const std::string &text) : s(text) {}
  const std::string &s;
  size_t i = 0;
  std::string err;

  // Only the first failure is kept, so as the recursion unwinds err still names the innermost
  // cause; it always returns false so callers can return it directly.
  bool fail(const std::string &why) {
    if (err.empty())
      err = "at byte " + std::to_string(i) + ": " + why;
    return false;
  }
  bool at(const char *lit) const { return s.compare(i, strlen(lit), lit) == 0; }
  void blanks() {
    while (i < s.size() && strchr(" \t\r\n", s[i]) != nullptr && s[i] != '\0')
      i++;
  }
  // Bytes from 0x80 up count as name characters without any UTF-8 check; digits, '-' and '.' are
  // allowed only after the first character.
  static bool name_char(char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           (unsigned char)c >= 0x80 ||
           (!first && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
  }
  bool name(std::string *out) {
    size_t start = i;
    while (i < s.size() && name_char(s[i], i == start))
      i++;
    if (i == start)
      return fail("a name expected");
    *out = s.substr(start, i - start);
    return true;
  }
  // Surrogates 0xd800 to 0xdfff, 0xfffe and 0xffff fall outside these ranges and are refused.
  static bool xml_char(unsigned long c) {
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) ||
           (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
  }
  // One to four bytes by size; 0xe9 becomes 0xc3 0xa9 (0xc0 | 3, then 0x80 | 0x29).
  static void put_utf8(std::string *out, unsigned long c) {
    if (c < 0x80) {
      *out += (char)c;
    } else if (c < 0x800) {
      *out += (char)(0xc0 | (c >> 6));
      *out += (char)(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      *out += (char)(0xe0 | (c >> 12));
      *out += (char)(0x80 | ((c >> 6) & 0x3f));
      *out += (char)(0x80 | (c & 0x3f));
    } else {
      *out += (char)(0xf0 | (c >> 18));
      *out += (char)(0x80 | ((c >> 12) & 0x3f));
      *out += (char)(0x80 | ((c >> 6) & 0x3f));
      *out += (char)(0x80 | (c & 0x3f));
    }
  }
  // A reference after "&", decoded onto out.
  bool reference(std::string *out) {
    i++;
    size_t semi = s.find(';', i);
    // More than ten characters before ';' is reported as unterminated.
    if (semi == std::string::npos || semi - i > 10)
      return fail("an unterminated reference");
    std::string ref = s.substr(i, semi - i);
    i = semi + 1;
    static const struct {
      const char *name;
      char c;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto &n : kNamed)
      if (ref == n.name) {
        *out += n.c;
        return true;
      }
    if (ref.size() < 2 || ref[0] != '#')
      return fail("an unknown entity &" + ref + ";");
    // "&#x41;" gives the digits "41" in base 16, 65, appended as 'A'; "&#65;" reads the same in
    // base 10. An uppercase X is not taken as hex.
    bool hex = ref[1] == 'x';
    std::string digits = ref.substr(hex ? 2 : 1);
    if (digits.empty() ||
        digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") !=
            std::string::npos)
      return fail("a bad character reference &" + ref + ";");
    unsigned long c = strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    if (!xml_char(c))
      return fail("a reference to no XML character &" + ref + ";");
    put_utf8(out, c);
    return true;
  }
  // Text up to "<" (or the closing quote q of a value), decoded onto out.
  bool chars(std::string *out, char q) {
    // With q zero the text stops at '<'; with a quote character it stops at that quote.
    while (i < s.size() && s[i] != (q != 0 ? q : '<')) {
      unsigned char c = (unsigned char)s[i];
      if (c == '&') {
        if (!reference(out))
          return false;
        continue;
      }
      // Reachable only inside a quoted value, since with q zero the loop ends at '<'.
      if (c == '<')
        return fail("a < inside an attribute value");
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
        return fail("a raw control byte");
      if (q == 0 && at("]]>"))
        return fail("]]> in text");
      *out += (char)c;
      i++;
    }
    return true;
  }
  // Comments and processing instructions; false on a bad one.
  bool misc(bool *seen) {
    *seen = false;
    // Nothing is consumed when neither opener is at i; *seen tells the caller whether anything was
    // skipped.
    const char *end = at("<!--") ? "-->" : at("<?") ? "?>" : nullptr;
    if (end == nullptr)
      return true;
    size_t stop = s.find(end, i + 2);
    if (stop == std::string::npos)
      return fail("an unterminated comment or instruction");
    i = stop + strlen(end);
    *seen = true;
    return true;
  }
  bool element(XmlElement *e) {
    i++;  // "<"
    if (!name(&e->name))
      return false;
    for (;;) {
      // before shows whether a blank followed the previous name or value: "<a b='1'c='2'>" fails
      // at c.
      size_t before = i;
      blanks();
      if (at("/>")) {
        i += 2;
        return true;
      }
      if (at(">")) {
        i++;
        break;
      }
      if (i == before)
        return fail("a blank expected before an attribute");
      std::string an, av;
      if (!name(&an))
        return false;
      blanks();
      if (!at("="))
        return fail("= expected");
      i++;
      blanks();
      if (i >= s.size() || (s[i] != '"' && s[i] != '\''))
        return fail("a quoted value expected");
      char q = s[i++];
      if (!chars(&av, q))
        return false;
      // chars stops at the quote or at the end of text; only the end is an error, then the closing
      // quote is skipped.
      if (i >= s.size())
        return fail("an unterminated value");
      i++;
      // Attribute names must be unique; attrs keeps them in document order.
      if (e->attr(an) != nullptr)
        return fail("attribute " + an + " twice");
      e->attrs.emplace_back(an, av);
    }
    // All character data and CDATA of this element is appended to one text string, however it is
    // split around children.
    for (;;) {
      if (!chars(&e->text, 0))
        return false;
      if (i >= s.size())
        return fail("the end inside <" + e->name + ">");
      if (at("</")) {
        i += 2;
        std::string closing;
        if (!name(&closing))
          return false;
        blanks();
        // Blanks may come before '>', but the end tag must repeat the name exactly.
        if (closing != e->name || !at(">"))
          return fail("</" + closing + "> closes <" + e->name + ">");
        i++;
        return true;
      }
      bool seen;
      if (!misc(&seen))
        return false;
      if (seen)
        continue;
      // CDATA is copied raw, without reference decoding; 9 is the length of "<![CDATA[".
      if (at("<![CDATA[")) {
        size_t stop = s.find("]]>", i);
        if (stop == std::string::npos)
          return fail("an unterminated CDATA section");
        e->text += s.substr(i + 9, stop - i - 9);
        i = stop + 3;
        continue;
      }
      if (at("<!"))
        return fail("a declaration inside an element");
      // The child is added before it is parsed, so after a failure a partly filled child stays in
      // the tree.
      e->children.emplace_back();
      if (!element(&e->children.back()))
        return false;
    }
  }
};

}  // namespace

// Linear search; the pointer into attrs stays valid until attrs changes.
const std::string *XmlElement::attr(const std::string &n) const {
  for (const auto &a : attrs)
    if (a.first == n)
      return &a.second;
  return nullptr;
}

void XmlElement::walk(
    const std::function<void(const XmlElement &, const std::vector<const XmlElement *> &)> &fn)
    const {
  // above holds the ancestors of the element visited, root first; fn is called before the element
  // is pushed, so the root sees an empty list.
  std::vector<const XmlElement *> above;
  std::function<void(const XmlElement &)> visit = [&](const XmlElement &e) {
    fn(e, above);
    above.push_back(&e);
    for (const auto &c : e.children)
      visit(c);
    above.pop_back();
  };
  visit(*this);
}

bool xml_parse(const std::string &text, XmlElement *root, std::string *err) {
  Reader r(text);
  *root = XmlElement();
  bool ok = true, seen = true, have_root = false;
  // After the root, only blanks, comments and instructions may follow; any failure ends the loop.
  while (ok) {
    r.blanks();
    if (r.i >= text.size())
      break;
    ok = r.misc(&seen);
    if (!ok || seen)
      continue;
    if (r.at("<!"))
      ok = r.fail("a declaration (no DTD is read)");
    else if (have_root)
      ok = r.fail("something after the root element");
    else if (!r.at("<"))
      ok = r.fail("text outside the root element");
    else
      ok = have_root = r.element(root);
  }
  // Empty text, or text with only comments and instructions, fails here.
  if (ok && !have_root)
    ok = r.fail("no root element");
  // root may then hold a partial tree; err receives the first message, such as "at byte 5: =
  // expected".
  if (!ok && err != nullptr)
    *err = r.err;
  return ok;
}
