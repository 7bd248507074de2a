#pragma once

// The contracts of the clock and of the timers, each written once for every implementation.
//
// A clock fixture offers `platform::Clock& Clock()` and `static constexpr bool kExact`: whether
// sleeping moves the tick count by exactly the time slept (a virtual clock) rather than by at
// least about that much (the system's, whose count may advance in steps of 16 ms or more).
//
// A timers fixture offers `platform::Timers& Timers()`, `void SetSink(platform::TimerSink*)`,
// and `void RunFor(std::uint32_t ms)`, which runs the loop that delivers expiries for that long
// and returns; expiries are recorded with `Elapsed()`, the milliseconds since the fixture began.

#include "platform/clock.h"
#include "platform/timers.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace contract {

template <typename Fixture> class ClockContract : public ::testing::Test {
protected:
    Fixture fixture;
};

TYPED_TEST_SUITE_P(ClockContract);

// The tick count never goes back and moves by the time slept; the local time is a real date
// and moves with it.
TYPED_TEST_P(ClockContract, SleepMovesTheTickCountAndTheLocalTimeForwards) {
    platform::Clock& clock = this->fixture.Clock();
    const platform::LocalTime start = clock.Now();
    std::uint32_t last = clock.TickCount();
    const std::uint32_t first = last;
    for (int i = 0; i < 20; ++i) {
        clock.Sleep(5);
        const std::uint32_t now = clock.TickCount();
        EXPECT_LT(platform::TicksSince(now, last), 0x80000000u) << "went back at step " << i;
        last = now;
    }
    clock.Sleep(1000);
    const std::uint32_t slept = platform::TicksSince(clock.TickCount(), first);
    if (TypeParam::kExact) {
        EXPECT_EQ(slept, 1100u);
    } else {
        EXPECT_GE(slept, 1050u);
        EXPECT_LT(slept, 6000u);
    }
    const platform::LocalTime now = clock.Now();
    EXPECT_GE(now.year, 2020);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    EXPECT_TRUE(now.day >= 1 && now.day <= 31);
    EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
    EXPECT_TRUE(now.second >= 0 && now.second <= 60);
    const auto secondsOfDay = [](const platform::LocalTime& t) {
        return (t.hour * 60 + t.minute) * 60 + t.second;
    };
    // A second later, unless midnight came between.
    if (now.day == start.day) {
        EXPECT_GE(secondsOfDay(now) - secondsOfDay(start), 1);
    }
}

REGISTER_TYPED_TEST_SUITE_P(ClockContract, SleepMovesTheTickCountAndTheLocalTimeForwards);

template <typename Fixture>
class TimersContract : public ::testing::Test, public platform::TimerSink {
protected:
    TimersContract() { fixture.SetSink(this); }
    void OnTimer(std::uint32_t id) override { fired.emplace_back(id, fixture.Elapsed()); }

    using Fired = std::vector<std::pair<std::uint32_t, std::uint64_t>>;
    Fixture fixture;
    Fired fired;
};

TYPED_TEST_SUITE_P(TimersContract);

// A timer fires once per period until it is killed; several keep their own periods.
TYPED_TEST_P(TimersContract, TimersFireOncePerPeriodUntilKilled) {
    platform::Timers& timers = this->fixture.Timers();
    timers.SetTimer(104, 500);
    timers.SetTimer(107, 1000);
    EXPECT_TRUE(timers.IsArmed(104));
    this->fixture.RunFor(1000);
    EXPECT_EQ(this->fired, (typename TestFixture::Fired{{104, 500}, {104, 1000}, {107, 1000}}));
    timers.KillTimer(104);
    EXPECT_FALSE(timers.IsArmed(104));
    this->fixture.RunFor(1000);
    EXPECT_EQ(this->fired.size(), 4u);
    EXPECT_EQ(this->fired.back(), (std::pair<std::uint32_t, std::uint64_t>{107, 2000}));
}

// Arming an armed timer replaces its pending expiry and restarts its period.
TYPED_TEST_P(TimersContract, ReArmingReplacesThePendingExpiry) {
    platform::Timers& timers = this->fixture.Timers();
    timers.SetTimer(105, 500);
    this->fixture.RunFor(300);
    timers.SetTimer(105, 400); // restarts at 300: next expiry at 700, not 500
    this->fixture.RunFor(500);
    EXPECT_EQ(this->fired, (typename TestFixture::Fired{{105, 700}}));
}

REGISTER_TYPED_TEST_SUITE_P(TimersContract, TimersFireOncePerPeriodUntilKilled,
                            ReArmingReplacesThePendingExpiry);

} // namespace contract
