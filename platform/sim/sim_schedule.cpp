#include "platform/sim/sim_schedule.h"

#include <utility>

namespace platform::sim {

void SimSchedule::At(std::uint64_t elapsed, std::function<void()> action) {
    actions_.emplace(elapsed, std::move(action));
}

void SimSchedule::After(std::uint64_t milliseconds, std::function<void()> action) {
    At(clock_.Elapsed() + milliseconds, std::move(action));
}

void SimSchedule::RunDue() {
    // An action that queries the desktop comes back here; the outer call finishes the work.
    if (running_) {
        return;
    }
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(running_);
    while (!actions_.empty() && actions_.begin()->first <= clock_.Elapsed()) {
        auto action = std::move(actions_.begin()->second);
        actions_.erase(actions_.begin());
        action();
    }
}

} // namespace platform::sim
