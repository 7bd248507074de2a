#pragma once

#include "platform/sim/clock.h"
#include "platform/timer_table.h"
#include "platform/timers.h"

#include <cstdint>
#include <functional>

namespace platform::sim {

// The main window's timers on the virtual clock. Nothing fires by itself: the test runs the
// message loop for a stretch of virtual time, and every expiry in it is delivered in time order
// on the calling thread, with the clock set to the expiry's moment. A handler that sleeps moves
// the clock on, and timers that fell due meanwhile fire late, once, as in a busy message loop.
class SimTimers : public Timers {
public:
    explicit SimTimers(SimClock& clock) : clock_(clock) {}

    void SetSink(TimerSink* sink) { sink_ = sink; }

    void SetTimer(std::uint32_t id, std::uint32_t periodMs) override;
    void KillTimer(std::uint32_t id) override;
    bool IsArmed(std::uint32_t id) const override;

    // The next `count` SetTimer calls fail, as when the system has no timer left: the timer is
    // not armed afterwards (a timer of that id that was armed is gone too).
    void FailNextSetTimers(int count) { failuresPending_ = count; }

    // Runs the loop for `milliseconds` of virtual time; returns the number of expiries delivered.
    int RunFor(std::uint64_t milliseconds);

    // Runs the loop until `done` holds after an expiry, or `limitMs` of virtual time have passed;
    // returns whether `done` held.
    bool RunUntil(const std::function<bool()>& done, std::uint64_t limitMs);

private:
    bool DeliverNext(std::uint64_t end);

    SimClock& clock_;
    TimerTable table_;
    TimerSink* sink_ = nullptr;
    int failuresPending_ = 0;
};

} // namespace platform::sim
