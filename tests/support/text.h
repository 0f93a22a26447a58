// Small text helpers shared by the tests.
#ifndef WLANDIAG_TESTS_SUPPORT_TEXT_H_
#define WLANDIAG_TESTS_SUPPORT_TEXT_H_

#include <functional>
#include <string>

// s, n times over.
std::string repeat(const std::string &s, int n);

// The number of newline characters in s.
int count_lines(const std::string &s);

// The number of lines of text that begin with prefix (a last line without its
// newline counts too).
int count_lines(const std::string &text, const std::string &prefix);

// The system's text for the error number e, as err() and warn() print it
// after the message.
std::string errtext(int e);

// What fn writes on the descriptor fd (1 for standard output, 2 for standard
// error) while it runs in this process.
std::string captured(int fd, const std::function<void()> &fn);

#endif  // WLANDIAG_TESTS_SUPPORT_TEXT_H_
