#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace platform {

// Bookkeeping for timers driven by a message loop of our own (the simulated desktop, X11): the
// due time of every armed timer on a 64-bit millisecond time line that never wraps.
class TimerTable {
public:
    static constexpr std::uint32_t kMinimumPeriodMs = 10;

    void Arm(std::uint32_t id, std::uint32_t periodMs, std::uint64_t now);
    void Kill(std::uint32_t id);
    bool IsArmed(std::uint32_t id) const;

    // The earliest due time of all armed timers, if any is armed.
    std::optional<std::uint64_t> NextDue() const;

    // The timer due first at or before `now` (the lower identifier on equal due times); its next
    // expiry moves one period past `now`, as a message loop that was busy coalesces missed
    // expiries into one.
    std::optional<std::uint32_t> TakeDue(std::uint64_t now);

private:
    struct Entry {
        std::uint32_t periodMs;
        std::uint64_t due;
    };
    std::map<std::uint32_t, Entry> entries_;
};

} // namespace platform
