// Text in an XML document (the SVG that nvplot writes): character data and
// attribute values written so that no byte, whatever it is, can end an
// element or an attribute early, forge markup or make the document
// ill-formed.
//
// Each byte is written as the character of the same number, as the JSON
// writer does (json_out.h): printable ASCII as itself, but & < > " ' as the
// entities &amp; &lt; &gt; &quot; &apos;; tab, newline and carriage return as
// &#x9; &#xa; &#xd; (kept in an attribute value, where a raw one would be
// read as a blank); the bytes from 0x7f up as &#x7f; .. &#xff; (U+007F to
// U+00FF, so that the text read back and encoded as Latin-1 gives the
// bytes). The other control bytes (0x00-0x08, 0x0b, 0x0c, 0x0e-0x1f) are no
// character of XML 1.0 at all, even as a reference: they are written as the
// control pictures U+2400 + byte (NUL as &#x2400;, ESC as &#x241b;), which a
// reader sees and no parser refuses. The output itself is plain ASCII.
#ifndef WLANDIAG_OUT_XML_TEXT_H_
#define WLANDIAG_OUT_XML_TEXT_H_

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

enum { XML_CHAR_MAX = 8 };  // the longest text of one byte ("&#x2400;")

// Writes the text of byte b at out, without a NUL; returns its length.
size_t xml_char(char *out, uint8_t b);

// Writes the NUL-terminated s on f, each byte as xml_char writes it.
void xml_write_text(FILE *f, const char *s);

#endif  // WLANDIAG_OUT_XML_TEXT_H_
