/*
 * A strict JSON reader for the tests. Parser keeps a reference to the text, a cursor i, the first
 * error message and the nesting depth. value looks at the first byte and hands off to object,
 * array, string, lit or number. Each of these moves i forward, and object and array call value
 * again for their parts. json_parse runs value once and then allows only whitespace to follow.
 * JsonValue::get and num read the parsed tree. json_latin1_bytes turns the programs' escaped byte
 * strings back into bytes.
 */
#include "json_check.h"

#include <stdlib.h>

namespace {

struct Parser {
  explicit Parser(const std::string &text) : s(text) {}
  const std::string &s;
  size_t i = 0;
  std::string err;
  int depth = 0;

  // Keeps only the first message, so the innermost cause and its byte offset survive. It always
  // returns false, so callers can write return fail(...).
  bool fail(const char *what) {
    if (err.empty())
      err = "at byte " + std::to_string(i) + ": " + what;
    return false;
  }
  void ws() {
    while (i < s.size() &&
           (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r'))
      i++;
  }
  // compare on a short tail returns unequal rather than throwing, because value has already
  // checked i < size. So "tru" fails with "unknown word".
  bool lit(const char *w) {
    size_t n = 0;
    while (w[n])
      n++;
    if (s.compare(i, n, w) != 0)
      return fail("unknown word");
    i += n;
    return true;
  }
  static bool digit(char c) { return c >= '0' && c <= '9'; }

  // Stores the number's text exactly as written and does not convert it. Any byte value does not
  // recognise ends up here, so "NaN" or "." fails with "number without digits". Examples:
  // "-0.5e+3" passes, "01" fails at the leading zero, "1." fails at the point.
  bool number(std::string *out) {
    size_t start = i;
    if (i < s.size() && s[i] == '-')
      i++;
    if (i >= s.size() || !digit(s[i]))
      return fail("number without digits");
    if (s[i] == '0') {
      i++;
      if (i < s.size() && digit(s[i]))
        return fail("leading zero");
    } else {
      while (i < s.size() && digit(s[i]))
        i++;
    }
    if (i < s.size() && s[i] == '.') {
      i++;
      if (i >= s.size() || !digit(s[i]))
        return fail("no digit after the point");
      while (i < s.size() && digit(s[i]))
        i++;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
      i++;
      if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        i++;
      if (i >= s.size() || !digit(s[i]))
        return fail("no digit in the exponent");
      while (i < s.size() && digit(s[i]))
        i++;
    }
    *out = s.substr(start, i - start);
    return true;
  }

  // Callers pass code points below 0x110000; the largest a surrogate pair can give is 0x10ffff.
  // Example: 0xe9 becomes c3 a9.
  static void put_utf8(std::string *o, unsigned cp) {
    if (cp < 0x80) {
      *o += (char)cp;
    } else if (cp < 0x800) {
      *o += (char)(0xc0 | cp >> 6);
      *o += (char)(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
      *o += (char)(0xe0 | cp >> 12);
      *o += (char)(0x80 | ((cp >> 6) & 0x3f));
      *o += (char)(0x80 | (cp & 0x3f));
    } else {
      *o += (char)(0xf0 | cp >> 18);
      *o += (char)(0x80 | ((cp >> 12) & 0x3f));
      *o += (char)(0x80 | ((cp >> 6) & 0x3f));
      *o += (char)(0x80 | (cp & 0x3f));
    }
  }
  // Reads the four hex digits starting at i and leaves i just past them. Example: "00e9" gives
  // 0xe9.
  bool hex4(unsigned *v) {
    *v = 0;
    for (int k = 0; k < 4; k++, i++) {
      if (i >= s.size())
        return fail("short \\u escape");
      char c = s[i];
      unsigned d;
      if (digit(c))
        d = (unsigned)(c - '0');
      else if (c >= 'a' && c <= 'f')
        d = (unsigned)(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        d = (unsigned)(c - 'A' + 10);
      else
        return fail("bad \\u escape");
      *v = *v * 16 + d;
    }
    return true;
  }
  // One UTF-8 sequence, strictly (no overlong forms, no surrogates).
  bool utf8(std::string *o) {
    unsigned char c = (unsigned char)s[i];
    // n is the number of continuation bytes. A lead byte from 0x80 to 0xbf is itself a
    // continuation byte, so n is -1. 0xc0 and 0xc1 could only start overlong two-byte forms, and
    // lead bytes from 0xf5 up would go past 0x10ffff.
    int n = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : -1;
    if (c >= 0xf5 || c == 0xc0 || c == 0xc1 || n < 0)
      return fail("not UTF-8");
    // The mask keeps the lead byte's payload bits: 0x1f for n=1, 0x0f for n=2, 0x07 for n=3.
    // Example: c3 a9 gives 3<<6 | 0x29 = 0xe9.
    unsigned cp = c & (0x3f >> n);
    for (int k = 1; k <= n; k++) {
      if (i + (size_t)k >= s.size() || ((unsigned char)s[i + k] & 0xc0) != 0x80)
        return fail("not UTF-8");
      cp = cp << 6 | ((unsigned char)s[i + k] & 0x3f);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10ffff)) ||
        (cp >= 0xd800 && cp < 0xe000))
      return fail("not UTF-8");
    // The sequence is valid, so its bytes are copied unchanged rather than encoded again.
    o->append(s, i, (size_t)n + 1);
    i += (size_t)n + 1;
    return true;
  }
  // i must be at the opening quote. Decoded characters are appended to o, which is not cleared
  // first.
  bool string(std::string *o) {
    i++;  // the opening quote
    for (;;) {
      if (i >= s.size())
        return fail("unterminated string");
      unsigned char c = (unsigned char)s[i];
      if (c == '"') {
        i++;
        return true;
      }
      if (c < 0x20)
        return fail("raw control byte in a string");
      if (c >= 0x80) {
        if (!utf8(o))
          return false;
        continue;
      }
      if (c != '\\') {
        *o += (char)c;
        i++;
        continue;
      }
      i++;
      if (i >= s.size())
        return fail("unterminated escape");
      char e = s[i++];
      switch (e) {
        case '"': *o += '"'; break;
        case '\\': *o += '\\'; break;
        case '/': *o += '/'; break;
        case 'b': *o += '\b'; break;
        case 'f': *o += '\f'; break;
        case 'n': *o += '\n'; break;
        case 'r': *o += '\r'; break;
        case 't': *o += '\t'; break;
        case 'u': {
          unsigned cp;
          if (!hex4(&cp))
            return false;
          if (cp >= 0xdc00 && cp < 0xe000)
            return fail("lone low surrogate");
          if (cp >= 0xd800 && cp < 0xdc00) {
            unsigned lo;
            if (s.compare(i, 2, "\\u") != 0)
              return fail("lone high surrogate");
            i += 2;
            if (!hex4(&lo))
              return false;
            if (lo < 0xdc00 || lo >= 0xe000)
              return fail("lone high surrogate");
            cp = 0x10000 + ((cp - 0xd800) << 10) + (lo - 0xdc00);
          }
          put_utf8(o, cp);
          break;
        }
        default:
          return fail("bad escape");
      }
    }
  }
  // The depth cap stops deep input from overflowing the stack. depth is decremented on failure
  // too. null leaves kind as NUL, because every target starts as a fresh JsonValue.
  bool value(JsonValue *v) {
    if (++depth > 64)
      return fail("nested too deep");
    ws();
    if (i >= s.size())
      return fail("no value");
    bool ok;
    char c = s[i];
    if (c == '{') {
      v->kind = JsonValue::OBJECT;
      ok = object(v);
    } else if (c == '[') {
      v->kind = JsonValue::ARRAY;
      ok = array(v);
    } else if (c == '"') {
      v->kind = JsonValue::STRING;
      ok = string(&v->str);
    } else if (c == 't' || c == 'f') {
      v->kind = JsonValue::BOOL;
      v->boolean = c == 't';
      ok = lit(c == 't' ? "true" : "false");
    } else if (c == 'n') {
      ok = lit("null");
    } else {
      v->kind = JsonValue::NUMBER;
      ok = number(&v->number);
    }
    depth--;
    return ok;
  }
  // Each element is added before it is parsed, so items.back() is the target. In "[1,]" the ']'
  // reaches number and fails.
  bool array(JsonValue *v) {
    i++;
    ws();
    if (i < s.size() && s[i] == ']') {
      i++;
      return true;
    }
    for (;;) {
      v->items.emplace_back();
      if (!value(&v->items.back()))
        return false;
      ws();
      if (i < s.size() && s[i] == ',') {
        i++;
        continue;
      }
      if (i < s.size() && s[i] == ']') {
        i++;
        return true;
      }
      return fail("expected , or ]");
    }
  }
  bool object(JsonValue *v) {
    i++;
    ws();
    if (i < s.size() && s[i] == '}') {
      i++;
      return true;
    }
    for (;;) {
      ws();
      if (i >= s.size() || s[i] != '"')
        return fail("expected a key");
      std::string key;
      if (!string(&key))
        return false;
      if (v->get(key))
        return fail("key repeated");
      ws();
      if (i >= s.size() || s[i] != ':')
        return fail("expected :");
      i++;
      v->members.emplace_back(key, JsonValue());
      if (!value(&v->members.back().second))
        return false;
      ws();
      if (i < s.size() && s[i] == ',') {
        i++;
        continue;
      }
      if (i < s.size() && s[i] == '}') {
        i++;
        return true;
      }
      return fail("expected , or }");
    }
  }
};

}  // namespace

// A linear search that returns the first match. The parser never stores a key twice.
const JsonValue *JsonValue::get(const std::string &key) const {
  for (const auto &m : members)
    if (m.first == key)
      return &m.second;
  return nullptr;
}

// strtod on the stored text. For anything that is not a number the text is empty, and the result
// is 0.
double JsonValue::num() const { return strtod(number.c_str(), nullptr); }

// out is reset even when parsing fails. Trailing whitespace is allowed. err is written only on
// failure and only when it is non-null.
bool json_parse(const std::string &text, JsonValue *out, std::string *err) {
  Parser p(text);
  *out = JsonValue();
  bool ok = p.value(out);
  if (ok) {
    p.ws();
    if (p.i != text.size())
      ok = p.fail("text after the value");
  }
  if (!ok && err)
    *err = p.err;
  return ok;
}

// Accepts only one- and two-byte sequences. Lead bytes c2 and c3 decode to values of 0xff or less.
// Higher lead bytes give 0x100 or more, and three-byte leads fall to the final else. Example: c3
// a9 gives (0x03<<6)|0x29 = 0xe9.
bool json_latin1_bytes(const std::string &s, std::string *bytes) {
  bytes->clear();
  for (size_t i = 0; i < s.size();) {
    unsigned char c = (unsigned char)s[i];
    if (c < 0x80) {
      *bytes += (char)c;
      i++;
    } else if ((c & 0xe0) == 0xc0 && i + 1 < s.size()) {
      unsigned cp = (c & 0x1fu) << 6 | ((unsigned char)s[i + 1] & 0x3fu);
      if (cp > 0xff)
        return false;
      *bytes += (char)cp;
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}
