/*
 * Checks the plain functions behind the statistics line and the play-time limit: elapsed time as
 * clock text, a play-time choice turned into a timer action with its period, and counts written
 * into captions. The tests pass values in and compare what comes back, so they need no window,
 * timer or order of running.
 */
#include "app/statistics.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using platform::LocalTime;

TEST(ElapsedClockText, ShowsHoursMinutesSecondsAndDropsWholeDays) {
    const LocalTime start{2026, 12, 13, 10, 0, 0};
    const struct {
        LocalTime now;
        const char* text;
    } cases[] = {
        {{2026, 12, 13, 10, 0, 0}, "00:00:00"},  {{2026, 12, 13, 11, 2, 3}, "01:02:03"},
        {{2026, 12, 14, 9, 59, 59}, "23:59:59"}, {{2026, 12, 14, 10, 0, 0}, "00:00:00"},
        {{2026, 12, 14, 11, 0, 0}, "01:00:00"}, // 25 hours
        {{2027, 1, 1, 10, 0, 40}, "00:00:40"},  // across the year's end
        {{2026, 12, 13, 9, 0, 0}, "00:00:00"},  // the clock was set back
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ElapsedClockText(start, c.now), c.text)
            << c.now.day << " " << c.now.hour << ":" << c.now.minute << ":" << c.now.second;
    }
    // From 23:00 on 28 February to 01:00 on 1 March is 26 hours in 2024; one whole day drops out
    // and 2 hours remain.
    EXPECT_EQ(ElapsedClockText({2024, 2, 28, 23, 0, 0}, {2024, 3, 1, 1, 0, 0}), "02:00:00")
        << "a leap day lies between";
}

TEST(PlayTimeLimitFor, ArmsTheListedPeriodsKillsForNeverStopAndLeavesOtherValues) {
    using Action = PlayTimeLimit::Action;
    // Choices 0 to 4 double from 1 hour to 16 hours, but 5 is 24 hours, so the period can't be
    // computed by doubling alone.
    const struct {
        int playTime;
        Action action;
        std::uint32_t periodMs;
    } cases[] = {
        {0, Action::Arm, 3600000},  {1, Action::Arm, 7200000},  {2, Action::Arm, 14400000},
        {3, Action::Arm, 28800000}, {4, Action::Arm, 57600000}, {5, Action::Arm, 86400000},
        {6, Action::Kill, 0},       {7, Action::Leave, 0},      {-1, Action::Leave, 0},
    };
    for (const auto& c : cases) {
        const PlayTimeLimit limit = PlayTimeLimitFor(c.playTime);
        EXPECT_EQ(limit.action, c.action) << c.playTime;
        EXPECT_EQ(limit.periodMs, c.periodMs) << c.playTime;
    }
}

TEST(StatisticsTexts, WriteTheCountsIntoTheirCaptions) {
    EXPECT_EQ(GamesText(0), "Games: 0");
    EXPECT_EQ(HighScoreText(1200), "HiScore: 1200");
    // A negative count keeps its sign; the caption does not clamp it to zero.
    EXPECT_EQ(TokensText(-5), "Tokens: -5");
}

} // namespace
} // namespace app
