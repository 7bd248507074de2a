/*
 * Holds the calculations behind the statistics display: captions, the play-time limit and the
 * elapsed clock. Both clock readings are turned into seconds since 1970 before they are
 * subtracted, so month and year ends need no special handling.
 */
#include "app/statistics.h"

#include <array>
#include <cstdio>

namespace app {

namespace {

std::string Formatted(const char* format, std::int32_t value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), format, static_cast<int>(value));
    return text.data();
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before. For 1970-01-01 the year becomes 1969, era 4, year 369 of the era and day
    // 306; 584388 + 135080 - 719468 gives 0.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted by 399 to round down instead.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

std::int64_t CalendarSeconds(const platform::LocalTime& time) {
    return DaysFromCivil(time.year, time.month, time.day) * 86400 + time.hour * 3600 +
           time.minute * 60 + time.second;
}

std::string GamesText(std::int32_t games) {
    return Formatted("Games: %d", games);
}
std::string HighScoreText(std::int32_t score) {
    return Formatted("HiScore: %d", score);
}
std::string TokensText(std::int32_t tokens) {
    return Formatted("Tokens: %d", tokens);
}

PlayTimeLimit PlayTimeLimitFor(std::int32_t playTime) {
    static constexpr std::array<std::uint32_t, 6> kHours{1, 2, 4, 8, 16, 24};
    if (playTime >= 0 && playTime < static_cast<std::int32_t>(kHours.size())) {
        // The longest period, 24 hours, is 86400000 ms and fits the unsigned 32-bit field.
        return {PlayTimeLimit::Action::Arm, kHours[static_cast<std::size_t>(playTime)] * 3600000u};
    }
    if (playTime == 6) {
        return {PlayTimeLimit::Action::Kill, 0};
    }
    return {};
}

std::string ElapsedClockText(const platform::LocalTime& start, const platform::LocalTime& now) {
    std::int64_t elapsed = CalendarSeconds(now) - CalendarSeconds(start);
    if (elapsed < 0) {
        elapsed = 0;
    }
    // 25 hours are 90000 seconds, which leaves 3600 and shows as 01:00:00.
    elapsed %= 86400;
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", static_cast<int>(elapsed / 3600),
                  static_cast<int>(elapsed / 60 % 60), static_cast<int>(elapsed % 60));
    return text.data();
}

} // namespace app
