/*
 * Checks the simulated clock's two views of time, the 32-bit tick count and the calendar time,
 * where they roll over.
 */
#include "platform/clock.h"
#include "platform/sim/clock.h"

#include <gtest/gtest.h>

using platform::LocalTime;
using platform::TicksSince;
using platform::sim::SimClock;

TEST(SimClock, TickCountWrapsAndDifferencesStayRight) {
    SimClock clock(0xFFFFFF00u);
    const std::uint32_t before = clock.TickCount();
    // 0xFFFFFF00 + 0x200 passes 32 bits and leaves 0x100; the unsigned difference is still 0x200.
    clock.Sleep(0x200);
    EXPECT_EQ(clock.TickCount(), 0x100u);
    EXPECT_EQ(TicksSince(clock.TickCount(), before), 0x200u);
    EXPECT_EQ(clock.Elapsed(), 0x200u);
}

TEST(SimClock, LocalTimeFollowsVirtualTimeAcrossDaysAndYears) {
    SimClock clock(0, LocalTime{2026, 12, 31, 23, 59, 58});
    EXPECT_EQ(clock.Now(), (LocalTime{2026, 12, 31, 23, 59, 58}));
    clock.Advance(1999); // seconds are cut, not rounded
    EXPECT_EQ(clock.Now(), (LocalTime{2026, 12, 31, 23, 59, 59}));
    clock.Advance(1);
    EXPECT_EQ(clock.Now(), (LocalTime{2027, 1, 1, 0, 0, 0}));
    // 31 days of January and 28 of February make 59. The ull matters: the product, 5,097,600,000,
    // exceeds 32 bits.
    clock.Advance(59ull * 24 * 3600 * 1000); // past the end of February
    EXPECT_EQ(clock.Now(), (LocalTime{2027, 3, 1, 0, 0, 0}));
}
