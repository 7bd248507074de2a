#include "platform/executable_path.h"
#include "platform/system_clock.h"

#include <gtest/gtest.h>

TEST(SystemClock, SleepMovesTheTickCountAndLocalTimeIsPlausible) {
    platform::SystemClock clock;
    const std::uint32_t before = clock.TickCount();
    clock.Sleep(100);
    const std::uint32_t slept = platform::TicksSince(clock.TickCount(), before);
    EXPECT_GE(slept, 50u); // the tick count may advance in steps of 16 ms or more
    EXPECT_LT(slept, 5000u);
    const platform::LocalTime now = clock.Now();
    EXPECT_GE(now.year, 2020);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    EXPECT_TRUE(now.second >= 0 && now.second <= 60);
}

TEST(ExecutablePath, NamesTheRunningTestProgram) {
    const std::string path = platform::ExecutablePath();
    EXPECT_NE(path.find("tolvin_tests"), std::string::npos) << path;
}
