#pragma once

#include "platform/clock.h"

#include <cstdint>

namespace platform::sim {

// A virtual clock: time moves only when someone sleeps or the simulation advances it, so a
// test runs minutes of play in milliseconds, the same way every time.
class SimClock : public Clock {
public:
    // `startTick` is the tick count at virtual time 0 (tests of the wrap-around start near 2^32);
    // `startTime` is the local calendar time at virtual time 0.
    explicit SimClock(std::uint32_t startTick = 0, LocalTime startTime = {2026, 1, 1, 12, 0, 0});

    std::uint32_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;
    LocalTime Now() override;

    // Milliseconds since the simulation began; never wraps.
    std::uint64_t Elapsed() const { return elapsed_; }
    void Advance(std::uint64_t milliseconds) { elapsed_ += milliseconds; }
    void AdvanceTo(std::uint64_t elapsed);

private:
    std::uint32_t startTick_;
    LocalTime startTime_;
    std::uint64_t elapsed_ = 0;
};

} // namespace platform::sim
