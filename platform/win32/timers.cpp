#include "platform/win32/timers.h"

namespace platform::win32 {

void Win32Timers::AttachWindow(HWND window) {
    window_ = window;
    for (const Pending& timer : pending_) {
        SetTimer(timer.id, timer.periodMs);
    }
    pending_.clear();
}

void Win32Timers::DetachWindow() {
    for (const std::uint32_t id : armed_) {
        ::KillTimer(window_, id);
    }
    armed_.clear();
    pending_.clear();
    window_ = nullptr;
}

void Win32Timers::SetTimer(std::uint32_t id, std::uint32_t periodMs) {
    if (window_ == nullptr) {
        pending_.erase({id, 0});
        pending_.insert({id, periodMs});
        armed_.insert(id);
        return;
    }
    // SetTimer with the id of an armed timer replaces it and starts its period again.
    if (::SetTimer(window_, id, periodMs, nullptr) != 0) {
        armed_.insert(id);
    } else {
        armed_.erase(id);
    }
}

void Win32Timers::KillTimer(std::uint32_t id) {
    pending_.erase({id, 0});
    if (armed_.erase(id) != 0 && window_ != nullptr) {
        ::KillTimer(window_, id);
    }
}

bool Win32Timers::IsArmed(std::uint32_t id) const {
    return armed_.contains(id);
}

} // namespace platform::win32
