#pragma once

#include "platform/timers.h"

#include <cstdint>
#include <set>
#include <windows.h>

namespace platform::win32 {

// The main window's timers as window timers (SetTimer / KillTimer on its HWND): their expiries
// arrive as WM_TIMER in the window's message loop, which hands them to the window's TimerSink.
// Timers armed before the window exists start when it is attached; a window's timers end with
// it, so detaching forgets them.
class Win32Timers : public Timers {
public:
    void AttachWindow(HWND window);
    void DetachWindow();
    HWND Window() const { return window_; }

    void SetTimer(std::uint32_t id, std::uint32_t periodMs) override;
    void KillTimer(std::uint32_t id) override;
    bool IsArmed(std::uint32_t id) const override;

private:
    struct Pending {
        std::uint32_t id;
        std::uint32_t periodMs;
        friend bool operator<(const Pending& a, const Pending& b) { return a.id < b.id; }
    };

    HWND window_ = nullptr;
    std::set<std::uint32_t> armed_;
    // Armed while no window was attached.
    std::set<Pending> pending_;
};

} // namespace platform::win32
