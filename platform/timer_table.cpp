#include "platform/timer_table.h"

namespace platform {

void TimerTable::Arm(std::uint32_t id, std::uint32_t periodMs, std::uint64_t now) {
    // Like window timers, a shorter period than the minimum is raised to it; a period of 0
    // would otherwise fire without end at one instant.
    const std::uint32_t period = periodMs < kMinimumPeriodMs ? kMinimumPeriodMs : periodMs;
    entries_[id] = Entry{period, now + period};
}

void TimerTable::Kill(std::uint32_t id) {
    entries_.erase(id);
}

bool TimerTable::IsArmed(std::uint32_t id) const {
    return entries_.contains(id);
}

std::optional<std::uint64_t> TimerTable::NextDue() const {
    std::optional<std::uint64_t> next;
    for (const auto& [id, entry] : entries_) {
        if (!next || entry.due < *next) {
            next = entry.due;
        }
    }
    return next;
}

std::optional<std::uint32_t> TimerTable::TakeDue(std::uint64_t now) {
    auto first = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->second.due <= now &&
            (first == entries_.end() || it->second.due < first->second.due)) {
            first = it;
        }
    }
    if (first == entries_.end()) {
        return std::nullopt;
    }
    first->second.due = now + first->second.periodMs;
    return first->first;
}

} // namespace platform
