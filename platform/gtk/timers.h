#pragma once

#include "platform/timers.h"

#include <cstdint>
#include <map>
#include <memory>

namespace platform::gtk {

// The main window's timers on the GTK main loop: one GLib timeout source per identifier, which
// delivers each expiry to the sink on the main thread. Arming an armed timer removes its source
// and adds a new one, so each identifier has one pending expiry at most.
class GtkTimers : public Timers {
public:
    // As on Windows, shorter periods are raised to this.
    static constexpr std::uint32_t kMinimumPeriodMs = 10;

    GtkTimers() = default;
    ~GtkTimers() override;
    GtkTimers(const GtkTimers&) = delete;
    GtkTimers& operator=(const GtkTimers&) = delete;

    // Where the expiries go; null drops them.
    void SetSink(TimerSink* sink) { sink_ = sink; }

    void SetTimer(std::uint32_t id, std::uint32_t periodMs) override;
    void KillTimer(std::uint32_t id) override;
    bool IsArmed(std::uint32_t id) const override;

private:
    struct Entry {
        GtkTimers* owner = nullptr;
        std::uint32_t id = 0;
        unsigned int source = 0;
    };
    static int OnExpiry(void* data);

    TimerSink* sink_ = nullptr;
    std::map<std::uint32_t, std::unique_ptr<Entry>> entries_;
};

} // namespace platform::gtk
