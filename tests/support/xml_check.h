// A small strict XML 1.0 reader for the tests: what nvplot writes must pass
// it, and the tests walk the elements it returns. It rejects what a lenient
// reader lets through: a raw control byte, a "<" or a lone "&" in text or in
// an attribute value, an unknown entity, a character reference to no XML
// character, an attribute named twice, an unquoted value, a tag closed by
// another name, a second root, and anything but blanks, comments and
// processing instructions after the root. (No DTD: the SVG has none.)
#ifndef WLANDIAG_TESTS_SUPPORT_XML_CHECK_H_
#define WLANDIAG_TESTS_SUPPORT_XML_CHECK_H_

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct XmlElement {
  std::string name;  // as written, prefix included ("svg", "wl:x" for attributes)
  std::vector<std::pair<std::string, std::string>> attrs;  // values decoded, as UTF-8
  std::vector<XmlElement> children;
  std::string text;  // the character data directly inside, decoded

  // The value of attribute name, or nullptr.
  const std::string *attr(const std::string &name) const;
  // Calls fn for this element and every element below it, in document
  // order, with the elements above it (the root first).
  void walk(const std::function<void(const XmlElement &,
                                     const std::vector<const XmlElement *> &)> &fn) const;
};

// Parses text as one XML document. On failure returns false and sets err to
// the byte offset and what was wrong.
bool xml_parse(const std::string &text, XmlElement *root, std::string *err);

#endif  // WLANDIAG_TESTS_SUPPORT_XML_CHECK_H_
