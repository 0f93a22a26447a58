// The tests' XML reader: documents it must take and read right, and the
// faults it must refuse (each a near miss of a good one).
#include "xml_check.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlCheck, Reads) {
  XmlElement root;
  std::string err;
  // One document covers a prolog, comments before and after the root, single and double quotes,
  // named entities, decimal and hex references, CDATA and a self-closed element.
  ASSERT_TRUE(xml_parse(
      "<?xml version=\"1.0\"?>\n<!-- c -->\n<svg a='1' wl:v=\"2,3 &lt;&amp;&#x41;&#66;&#xe9;\">"
      "x<g><title>t&apos;&quot;&gt;</title></g><![CDATA[<y>]]><r/></svg>\n<!-- end -->\n",
      &root, &err))
      << err;
  EXPECT_EQ("svg", root.name);
  ASSERT_NE(nullptr, root.attr("wl:v"));
  // &#xe9; comes out as the two UTF-8 bytes C3 A9.
  EXPECT_EQ("2,3 <&AB\xc3\xa9", *root.attr("wl:v"));
  // Only character data directly inside svg counts: "x" plus the CDATA content, not title's text.
  EXPECT_EQ("x<y>", root.text);
  ASSERT_EQ(2u, root.children.size());
  EXPECT_EQ("t'\">", root.children[0].children[0].text);
  std::string names;
  root.walk([&](const XmlElement &e, const std::vector<const XmlElement *> &above) {
    names += e.name + std::to_string(above.size()) + " ";
  });
  // Each name carries its depth, so this checks pre-order: title comes before r.
  EXPECT_EQ("svg0 g1 title2 r1 ", names);
}

TEST(XmlCheck, Refuses) {
  const char *bad[] = {
      "",
      "<a>",
      "<a></b>",
      "<a/><b/>",
      "<a/>x",
      "<a x=1/>",
      "<a x='1' x='2'/>",
      "<a x='<'/>",
      "<a>&nbsp;</a>",
      "<a>& </a>",
      "<a>&#x1;</a>",
      "<a>\x01</a>",
      "<a>]]></a>",
      "<a x='1'y='2'/>",
      "<!DOCTYPE a><a/>",
      "<a><!-- open </a>",
  };
  for (const char *doc : bad) {
    XmlElement root;
    std::string err;
    // Printing the document names the case that was wrongly accepted.
    EXPECT_FALSE(xml_parse(doc, &root, &err)) << doc;
  }
}

}  // namespace
