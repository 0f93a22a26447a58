/*
 * Checks inet6_to_host field by field and the text that getnameinfo and inet6_numeric_text give
 * for one sample record, varying its address, its scope and the room for the text.
 */
#include "inet6_name.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <string.h>
#include <sys/socket.h>

#include "host_order.h"

namespace {

// 2001:db8::5, port 0x1234, flow label 0xabcde, scope 7.
void sample(uint8_t rec[INET6_RECORD]) {
  // The first two bytes are the length and the family, then port 0x1234 and flow label 0x000abcde
  // in network order, then 2001:db8::5 in bytes 8 to 23.
  const uint8_t r[INET6_RECORD] = {28, 28, 0x12, 0x34, 0x00, 0x0a, 0xbc, 0xde,
                                   0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0,
                                   0, 0, 0, 0, 0, 0, 0, 5};
  memcpy(rec, r, sizeof r);
  // The scope is written after the copy because it is in machine order and so cannot be a fixed
  // byte list.
  put_host_uint(rec + 24, 7, 4);
}

TEST(Inet6Name, ConvertsToTheHostRecord) {
  uint8_t rec[INET6_RECORD];
  sample(rec);
  struct sockaddr_in6 s;
  inet6_to_host(rec, &s);
  EXPECT_EQ(s.sin6_family, AF_INET6);
  EXPECT_EQ(ntohs(s.sin6_port), 0x1234);
  EXPECT_EQ(ntohl(s.sin6_flowinfo), 0xabcdeu);
  EXPECT_EQ(s.sin6_scope_id, 7u);
  EXPECT_EQ(memcmp(s.sin6_addr.s6_addr, rec + 8, 16), 0);
}

TEST(Inet6Name, NumericTexts) {
  uint8_t rec[INET6_RECORD];
  sample(rec);
  // A zero scope makes getnameinfo print the plain address with no suffix.
  put_host_uint(rec + 24, 0, 4);
  char host[257];
  ASSERT_EQ(inet6_getnameinfo(rec, host, sizeof host, NI_NUMERICHOST), 0);
  EXPECT_STREQ(host, "2001:db8::5");

  // A link-local address with a scope that names no interface.
  const uint8_t ll[16] = {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  memcpy(rec + 8, ll, 16);
  // 0x7654 is 30292 in decimal, the number expected after the '%'.
  put_host_uint(rec + 24, 0x7654, 4);
  ASSERT_EQ(inet6_getnameinfo(rec, host, sizeof host, NI_NUMERICHOST), 0);
  EXPECT_STREQ(host, "fe80::1%30292");
}

// The numeric text with the scope as its number, also the scope of an
// interface that exists (1, the loopback), which getnameinfo would name.
TEST(Inet6Name, NumericScope) {
  const uint8_t ll[16] = {0xfe, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  // Room is the buffer size passed: "fe80::1%1" is 9 characters plus the NUL, so it fits 10
  // exactly, while "%12" needs 11.
  const struct {
    uint32_t scope;
    size_t room;
    int rc;
    const char *text;
  } cases[] = {
      {1, 257, 0, "fe80::1%1"},
      {0x7654, 257, 0, "fe80::1%30292"},
      {0xffffffff, 257, 0, "fe80::1%4294967295"},
      {0, 257, 0, "fe80::1"},
      {1, 10, 0, "fe80::1%1"},
      {12, 10, EAI_OVERFLOW, nullptr},
  };
  for (const auto &c : cases) {
    uint8_t rec[INET6_RECORD];
    sample(rec);
    memcpy(rec + 8, ll, 16);
    put_host_uint(rec + 24, c.scope, 4);
    char host[257];
    EXPECT_EQ(inet6_numeric_text(rec, host, c.room), c.rc) << c.scope;
    // The text is checked only on success, because the buffer's contents are not specified after
    // an overflow.
    if (c.text != nullptr) {
      EXPECT_STREQ(host, c.text);
    }
  }
}

}  // namespace
