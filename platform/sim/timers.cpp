#include "platform/sim/timers.h"

namespace platform::sim {

void SimTimers::SetTimer(std::uint32_t id, std::uint32_t periodMs) {
    if (failuresPending_ > 0) {
        --failuresPending_;
        table_.Kill(id);
        return;
    }
    table_.Arm(id, periodMs, clock_.Elapsed());
}

void SimTimers::KillTimer(std::uint32_t id) {
    table_.Kill(id);
}

bool SimTimers::IsArmed(std::uint32_t id) const {
    return table_.IsArmed(id);
}

bool SimTimers::DeliverNext(std::uint64_t end) {
    const auto due = table_.NextDue();
    if (!due || *due > end) {
        return false;
    }
    clock_.AdvanceTo(*due);
    const auto id = table_.TakeDue(clock_.Elapsed());
    if (id && sink_ != nullptr) {
        sink_->OnTimer(*id);
    }
    return true;
}

int SimTimers::RunFor(std::uint64_t milliseconds) {
    const std::uint64_t end = clock_.Elapsed() + milliseconds;
    int delivered = 0;
    while (DeliverNext(end)) {
        ++delivered;
    }
    clock_.AdvanceTo(end);
    return delivered;
}

bool SimTimers::RunUntil(const std::function<bool()>& done, std::uint64_t limitMs) {
    const std::uint64_t end = clock_.Elapsed() + limitMs;
    while (DeliverNext(end)) {
        if (done()) {
            return true;
        }
    }
    clock_.AdvanceTo(end);
    return done();
}

} // namespace platform::sim
