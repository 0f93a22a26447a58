// A strict JSON (RFC 8259) reader for the tests: whatever the programs write
// with -j must pass it. It rejects what lenient readers let through: NaN and
// Infinity, leading zeros, a lone minus, trailing commas, raw control bytes in
// strings, bad escapes and lone surrogates, bytes that are not UTF-8, anything
// after the value, and a key repeated in one object.
#ifndef WLANDIAG_TESTS_SUPPORT_JSON_CHECK_H_
#define WLANDIAG_TESTS_SUPPORT_JSON_CHECK_H_

#include <map>
#include <string>
#include <utility>
#include <vector>

struct JsonValue {
  enum Kind { NUL, BOOL, NUMBER, STRING, ARRAY, OBJECT } kind = NUL;
  bool boolean = false;
  std::string number;  // the number's text as written, e.g. "-2.5"
  std::string str;     // a string's characters, as UTF-8
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;  // in written order

  // The member named key of an object, or nullptr.
  const JsonValue *get(const std::string &key) const;
  // The number as a double (numbers here are small and exact in binary).
  double num() const;
};

// Parses text as one JSON value. On failure returns false and sets err to
// the byte offset and what was wrong.
bool json_parse(const std::string &text, JsonValue *out, std::string *err);

// The code points of s (UTF-8) as bytes, each below 256: undoes the programs'
// escaping of a byte string (Latin-1). Returns false if one is 256 or above.
bool json_latin1_bytes(const std::string &s, std::string *bytes);

#endif  // WLANDIAG_TESTS_SUPPORT_JSON_CHECK_H_
