#include <gtest/gtest.h>

#include "Version.h"

// Files record the writing program's version and loading runs upgrades for files older than
// 2.15.0, so the program itself must never report less than that.
TEST(ProgramVersion, IsAtLeastTheUpgradeThreshold) {
    const int packed = zentaro::kVersionMajor * 10000 + zentaro::kVersionMinor * 100 + zentaro::kVersionPatch;
    EXPECT_GE(packed, 21500);
    EXPECT_STREQ(zentaro::kProgramVersion, "2.16.0");
}
