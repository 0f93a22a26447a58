/*
 * Runs only where there is no kernel routing socket, checking that route_socket_open takes its
 * descriptor from WLANDIAG_ROUTE_FD.
 */
#include "route_socket.h"

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#ifndef __FreeBSD__
namespace {

TEST(RouteSocket, WithoutTheVariableTheHostHasNone) {
  unsetenv(ROUTE_FD_ENV);
  errno = 0;
  EXPECT_EQ(route_socket_open(), -1);
  EXPECT_EQ(errno, EAFNOSUPPORT);
}

TEST(RouteSocket, VariableMustNameAnOpenDescriptor) {
  int fd = open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 0);
  // A duplicate closed at once gives a descriptor number that is known not to be open.
  int closed = dup(fd);
  ASSERT_GE(closed, 0);
  close(closed);

  // Each value is refused: non-digits, signs and blanks by the parser, the 20-digit number for
  // passing INT_MAX, and the closed number by fcntl.
  const std::string bad[] = {"", "abc", "-1", "+3", " 3", "3 ", "3x",
                             "99999999999999999999", std::to_string(closed)};
  for (const std::string &v : bad) {
    setenv(ROUTE_FD_ENV, v.c_str(), 1);
    errno = 0;
    EXPECT_EQ(route_socket_open(), -1) << "'" << v << "'";
    EXPECT_EQ(errno, EBADF) << "'" << v << "'";
  }
  setenv(ROUTE_FD_ENV, std::to_string(fd).c_str(), 1);
  EXPECT_EQ(route_socket_open(), fd);
  unsetenv(ROUTE_FD_ENV);
  close(fd);
}

}  // namespace
#endif
