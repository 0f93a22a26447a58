#include "diag_request.h"

#include <string.h>

#include <gtest/gtest.h>

// The codes encode read-and-write, the record's length, group 'i' and the
// request number; 32 bytes on the 32-bit target, more with wider pointers.
TEST(DiagRequest, CodesCarryTheRecordLength) {
  if (sizeof(void *) == 4) {
    EXPECT_EQ(sizeof(DiagRequest), 32u);
    EXPECT_EQ(DIAG_REQ_DEVICE, 0xc020698aul);
    EXPECT_EQ(DIAG_REQ_RADAR, 0xc020698cul);
  } else if (sizeof(void *) == 8) {
    EXPECT_EQ(sizeof(DiagRequest), 48u);
    EXPECT_EQ(DIAG_REQ_DEVICE, 0xc030698aul);
    EXPECT_EQ(DIAG_REQ_RADAR, 0xc030698cul);
  }
  EXPECT_EQ(diag_iowr('i', 138, 32), 0xc020698aul);
  EXPECT_EQ(diag_iowr('i', 140, 32), 0xc020698cul);
}

TEST(DiagRequest, RequestIds) {
  EXPECT_EQ(DIAG_ID_PROBE, 0);
  EXPECT_EQ(DIAG_ID_EEPROM, 1);
  EXPECT_EQ(DIAG_ID_RADAR_GET, 0x8003);
  EXPECT_EQ(DIAG_ID_RADAR_SET, 0x4002);
}

// The name is bounded by 16 bytes: zero-filled behind a shorter name, cut and
// unterminated at 16 or more, and a shorter name clears a longer one before.
// Only a name of 16 characters or fewer fits: the programs refuse the others.
TEST(DiagRequest, NameIsBoundedTo16Bytes) {
  struct Case {
    const char *name;
    const char expect[DIAG_NAME_SIZE];
    bool fits;
  } cases[] = {
      {"", {0}, true},
      {"ath0", {'a', 't', 'h', '0'}, true},
      {"abcdefghijklmno", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 0}, true},
      {"abcdefghijklmnop", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'}, true},
      {"abcdefghijklmnopq", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'}, false},
      {"abcdefghijklmnopqrstuvwxyz", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'}, false},
  };
  for (const Case &c : cases) {
    DiagRequest req;
    memset(&req, 0x5a, sizeof req);
    diag_set_name(&req, "XXXXXXXXXXXXXXXXXXXX");
    diag_set_name(&req, c.name);
    EXPECT_EQ(memcmp(req.name, c.expect, DIAG_NAME_SIZE), 0) << c.name;
    EXPECT_EQ(req.id, 0x5a5a) << "the name does not run into id";
    EXPECT_EQ(diag_name_fits(c.name), c.fits) << c.name;
  }
}
