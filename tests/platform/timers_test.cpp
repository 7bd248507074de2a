#include "platform/sim/clock.h"
#include "platform/sim/timers.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using platform::sim::SimClock;
using platform::sim::SimTimers;

namespace {

// Records every expiry with its virtual time; lets a test run code inside a handler.
struct Recorder : platform::TimerSink {
    SimClock& clock;
    std::vector<std::pair<std::uint32_t, std::uint64_t>> fired;
    std::function<void(std::uint32_t)> onTimer;

    explicit Recorder(SimClock& c) : clock(c) {}
    void OnTimer(std::uint32_t id) override {
        fired.emplace_back(id, clock.Elapsed());
        if (onTimer) {
            onTimer(id);
        }
    }
};

struct TimersTest : ::testing::Test {
    SimClock clock;
    SimTimers timers{clock};
    Recorder recorder{clock};
    TimersTest() { timers.SetSink(&recorder); }
};

using Fired = std::vector<std::pair<std::uint32_t, std::uint64_t>>;

} // namespace

TEST_F(TimersTest, OneShotHandlerKillsAndRearmsWithItsOwnPeriod) {
    recorder.onTimer = [&](std::uint32_t id) {
        timers.KillTimer(id);
        if (recorder.fired.size() < 3) {
            timers.SetTimer(id, 20);
        }
    };
    timers.SetTimer(112, 20);
    timers.RunFor(1000);
    EXPECT_EQ(recorder.fired, (Fired{{112, 20}, {112, 40}, {112, 60}}));
}

TEST_F(TimersTest, SleepingHandlerMakesOverdueTimersFireLateOnce) {
    recorder.onTimer = [&](std::uint32_t id) {
        if (id == 105) {
            clock.Sleep(250); // a click that blocks the loop
        }
    };
    timers.SetTimer(105, 1000);
    timers.SetTimer(110, 20);
    timers.RunFor(1000);
    // At 1000 both are due; the lower id runs first and sleeps to 1250, and 110, overdue
    // meanwhile, fires once at 1250 rather than once per missed period.
    ASSERT_GE(recorder.fired.size(), 2u);
    EXPECT_EQ(recorder.fired[recorder.fired.size() - 2],
              (std::pair<std::uint32_t, std::uint64_t>{105, 1000}));
    EXPECT_EQ(recorder.fired.back(), (std::pair<std::uint32_t, std::uint64_t>{110, 1250}));
    timers.RunFor(20);
    EXPECT_EQ(recorder.fired.back(), (std::pair<std::uint32_t, std::uint64_t>{110, 1270}));
}

TEST_F(TimersTest, RunUntilStopsAtTheFirstExpiryThatSatisfiesTheCondition) {
    timers.SetTimer(104, 500);
    EXPECT_TRUE(timers.RunUntil([&] { return recorder.fired.size() == 3; }, 10000));
    EXPECT_EQ(clock.Elapsed(), 1500u);
    EXPECT_FALSE(timers.RunUntil([] { return false; }, 1200));
    EXPECT_EQ(clock.Elapsed(), 2700u);
}

TEST_F(TimersTest, ZeroPeriodIsRaisedToTheMinimum) {
    timers.SetTimer(1, 0);
    EXPECT_EQ(timers.RunFor(100), 10);
}
