#include "platform/sim/clock.h"

#include <chrono>

namespace platform::sim {

SimClock::SimClock(std::uint32_t startTick, LocalTime startTime)
    : startTick_(startTick), startTime_(startTime) {}

std::uint32_t SimClock::TickCount() {
    return startTick_ + static_cast<std::uint32_t>(elapsed_);
}

void SimClock::Sleep(std::uint32_t milliseconds) {
    elapsed_ += milliseconds;
}

void SimClock::AdvanceTo(std::uint64_t elapsed) {
    if (elapsed > elapsed_) {
        elapsed_ = elapsed;
    }
}

LocalTime SimClock::Now() {
    // Calendar arithmetic on the civil date, without the host's time zone: the simulated desktop
    // has its own local time.
    using namespace std::chrono;
    const sys_days startDay =
        year_month_day{year{startTime_.year}, month{static_cast<unsigned>(startTime_.month)},
                       day{static_cast<unsigned>(startTime_.day)}};
    const sys_seconds start =
        startDay + hours{startTime_.hour} + minutes{startTime_.minute} + seconds{startTime_.second};
    const sys_seconds now = start + duration_cast<seconds>(milliseconds{elapsed_});
    const sys_days today = floor<days>(now);
    const year_month_day date{today};
    const hh_mm_ss time{now - today};
    return LocalTime{static_cast<int>(date.year()),
                     static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day())),
                     static_cast<int>(time.hours().count()),
                     static_cast<int>(time.minutes().count()),
                     static_cast<int>(time.seconds().count())};
}

} // namespace platform::sim
