/*
 * Checks that the system clock gives local time as a day count whose fraction is the time of day,
 * and that the default clock can be swapped for a fake and put back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "model/common/SystemClock.h"
#include "support/ServiceFakes.h"

namespace zentaro::testing {
namespace {

TEST(SystemClockTest, NowIsTodayAsAnOleDate) {
    // 25569 is 1970-01-01; local time differs from UTC by at most 14 hours.
    const double utcNow = static_cast<double>(std::time(nullptr)) / 86400.0 + 25569.0;
    EXPECT_LT(std::fabs(SystemClock().Now() - utcNow), 14.5 / 24.0);
}

TEST(SystemClockTest, DefaultClockCanBeReplacedAndRestored) {
    FakeClock fake(1234.5);
    SetDefaultClock(&fake);
    EXPECT_EQ(DefaultClock().Now(), 1234.5);
    // Null selects the system clock again, so the default no longer points at the fake when this
    // test's stack frame ends.
    SetDefaultClock(nullptr);
    EXPECT_NE(DefaultClock().Now(), 1234.5);
    EXPECT_NE(dynamic_cast<SystemClock*>(&DefaultClock()), nullptr);
}

}  // namespace
}  // namespace zentaro::testing
