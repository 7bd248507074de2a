#pragma once

#include "platform/clock.h"

#include <cstdint>
#include <string>

namespace app {

// The run's statistics: games counted, best score, tokens won. They start at zero with every
// start of the program and are never stored.
struct Statistics {
    std::int32_t GameCount = 0;
    std::int32_t HighScore = 0;
    std::int32_t TokenTotal = 0;
    // The next end-of-game screen is still to be counted.
    bool GameEndArmed = true;
};

// The statistics bar's three texts.
std::string GamesText(std::int32_t games);
std::string HighScoreText(std::int32_t score);
std::string TokensText(std::int32_t tokens);

// What the play-time setting asks of the play-time timer when auto-play starts.
struct PlayTimeLimit {
    enum class Action { Arm, Kill, Leave };
    Action action = Action::Leave;
    std::uint32_t periodMs = 0; // for Arm
};

// 0..5 arm 1, 2, 4, 8, 16 or 24 hours, 6 ("Never Stop") kills the timer, and any other value
// leaves it alone.
PlayTimeLimit PlayTimeLimitFor(std::int32_t playTime);

// Seconds from 1970-01-01 00:00:00 to `time`, both read as the same time zone.
std::int64_t CalendarSeconds(const platform::LocalTime& time);

// The clock line: the time from `start` to `now` as "%H:%M:%S", whole days dropped. A `now`
// before `start` (the clock was set back) shows 00:00:00.
std::string ElapsedClockText(const platform::LocalTime& start, const platform::LocalTime& now);

} // namespace app
