// The main window's timers on the GLib main loop, as the Linux program runs them: real time, so
// the checks hold bounds rather than exact moments.

#include "platform/gtk/timers.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <glib.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Expiry {
    std::uint32_t id;
    Clock::duration at;
};

class GtkTimersTest : public ::testing::Test, public platform::TimerSink {
protected:
    GtkTimersTest() { timers.SetSink(this); }
    void OnTimer(std::uint32_t id) override {
        fired.push_back({id, Clock::now() - start});
        if (handler) {
            handler(id);
        }
    }
    // Runs the main loop until `count` expiries have come, or `limit` has passed.
    void RunUntilFired(std::size_t count, Clock::duration limit) {
        const auto end = Clock::now() + limit;
        while (fired.size() < count && Clock::now() < end) {
            g_main_context_iteration(nullptr, FALSE);
            g_usleep(1000);
        }
    }
    void RunFor(Clock::duration span) { RunUntilFired(SIZE_MAX, span); }

    platform::gtk::GtkTimers timers;
    const Clock::time_point start = Clock::now();
    std::vector<Expiry> fired;
    std::function<void(std::uint32_t)> handler;
};

TEST_F(GtkTimersTest, ATimerFiresEachPeriodUntilKilled) {
    timers.SetTimer(104, 30);
    EXPECT_TRUE(timers.IsArmed(104));
    RunUntilFired(3, 5s);
    ASSERT_EQ(fired.size(), 3u);
    for (std::size_t i = 0; i < fired.size(); ++i) {
        EXPECT_EQ(fired[i].id, 104u);
        EXPECT_GE(fired[i].at, 30ms * static_cast<int>(i + 1));
    }
    timers.KillTimer(104);
    EXPECT_FALSE(timers.IsArmed(104));
    RunFor(100ms);
    EXPECT_EQ(fired.size(), 3u);
}

// Arming an armed timer replaces its pending expiry: the first comes a whole new period after
// the re-arming, and only one is pending for the id.
TEST_F(GtkTimersTest, ReArmingReplacesThePendingExpiry) {
    timers.SetTimer(105, 60);
    RunFor(30ms);
    const Clock::duration rearmed = Clock::now() - start;
    timers.SetTimer(105, 80);
    timers.SetTimer(105, 80);
    RunUntilFired(1, 5s);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_GE(fired[0].at, rearmed + 80ms);
    RunFor(40ms);
    EXPECT_EQ(fired.size(), 1u) << "a second pending expiry fired";
}

// The one-shot use: each handler kills its own timer, or arms it again with another period.
TEST_F(GtkTimersTest, AHandlerKillsOrReArmsItsOwnTimer) {
    int rounds = 0;
    handler = [&](std::uint32_t id) {
        timers.KillTimer(id);
        if (++rounds < 3) {
            timers.SetTimer(id, 20);
        }
    };
    timers.SetTimer(101, 10);
    timers.SetTimer(102, 15);
    timers.KillTimer(102);
    RunUntilFired(3, 5s);
    RunFor(60ms);
    ASSERT_EQ(fired.size(), 3u);
    for (const Expiry& expiry : fired) {
        EXPECT_EQ(expiry.id, 101u);
    }
    EXPECT_FALSE(timers.IsArmed(101));
}

// Periods below the system's minimum are raised to it; no expiry goes to a sink that is gone.
TEST_F(GtkTimersTest, ShortPeriodsAreRaisedAndExpiriesWithoutASinkAreDropped) {
    timers.SetTimer(103, 0);
    RunUntilFired(1, 5s);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_GE(fired[0].at, std::chrono::milliseconds(platform::gtk::GtkTimers::kMinimumPeriodMs));
    timers.SetSink(nullptr);
    RunFor(50ms);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_TRUE(timers.IsArmed(103));
}

} // namespace
