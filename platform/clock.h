#pragma once

#include <cstdint>

namespace platform {

// A calendar date and time of day in local time, to the second.
struct LocalTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// Time as the program sees it: a millisecond tick count that wraps after 49.7 days, a sleep
// that blocks the calling thread, and the local calendar time.
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start, modulo 2^32. Compare two tick counts only by their
    // unsigned difference (TicksSince), never with < or >.
    virtual std::uint32_t TickCount() = 0;
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    virtual LocalTime Now() = 0;
};

// Milliseconds from `earlier` to `later`, correct across the wrap of the tick counter.
inline std::uint32_t TicksSince(std::uint32_t later, std::uint32_t earlier) {
    return later - earlier;
}

} // namespace platform
