#pragma once

#include <cstdint>

namespace platform {

// Receives the expiries of the main window's timers, on the thread that owns the window.
class TimerSink {
public:
    virtual ~TimerSink() = default;
    virtual void OnTimer(std::uint32_t id) = 0;
};

// The timers of the main window. A timer fires every `periodMs` until it is killed; each
// identifier has at most one pending expiry, so arming an armed timer replaces it and restarts
// its period. Handlers that want a one-shot timer kill it themselves.
class Timers {
public:
    virtual ~Timers() = default;
    // Arms the timer (SetTimer). When the system cannot create it (SetTimer returns 0), the
    // timer is not armed afterwards, which IsArmed tells.
    virtual void SetTimer(std::uint32_t id, std::uint32_t periodMs) = 0;
    virtual void KillTimer(std::uint32_t id) = 0;
    virtual bool IsArmed(std::uint32_t id) const = 0;
};

} // namespace platform
