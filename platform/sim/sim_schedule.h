#pragma once

#include "platform/sim/clock.h"

#include <cstdint>
#include <functional>
#include <map>

namespace platform::sim {

// Things that happen on the simulated desktop at a set virtual time, without the program's
// doing: a window closes, another takes the front, the user presses a button. Nothing runs by
// itself; every service of the desktop first runs what has fallen due, so the program sees the
// change at its first look at or after that moment.
class SimSchedule {
public:
    explicit SimSchedule(SimClock& clock) : clock_(clock) {}

    // Runs `action` at virtual time `elapsed` (milliseconds since the simulation began), or at
    // the next look if that time has already passed.
    void At(std::uint64_t elapsed, std::function<void()> action);

    // Runs `action` `milliseconds` from now.
    void After(std::uint64_t milliseconds, std::function<void()> action);

    // Runs every action that is due, in time order (equal times in the order they were added).
    // An action may add further actions; those that are due run in the same call.
    void RunDue();

    std::size_t Pending() const { return actions_.size(); }

private:
    SimClock& clock_;
    std::multimap<std::uint64_t, std::function<void()>> actions_;
    bool running_ = false;
};

} // namespace platform::sim
