#include "platform/gtk/timers.h"

#include <algorithm>
#include <glib.h>

namespace platform::gtk {

GtkTimers::~GtkTimers() {
    for (const auto& [id, entry] : entries_) {
        g_source_remove(entry->source);
    }
}

void GtkTimers::SetTimer(std::uint32_t id, std::uint32_t periodMs) {
    KillTimer(id);
    auto entry = std::make_unique<Entry>();
    entry->owner = this;
    entry->id = id;
    entry->source = g_timeout_add(std::max(periodMs, kMinimumPeriodMs), OnExpiry, entry.get());
    entries_[id] = std::move(entry);
}

void GtkTimers::KillTimer(std::uint32_t id) {
    const auto it = entries_.find(id);
    if (it != entries_.end()) {
        g_source_remove(it->second->source);
        entries_.erase(it);
    }
}

bool GtkTimers::IsArmed(std::uint32_t id) const {
    return entries_.count(id) != 0;
}

int GtkTimers::OnExpiry(void* data) {
    const Entry& entry = *static_cast<Entry*>(data);
    GtkTimers& owner = *entry.owner;
    const std::uint32_t id = entry.id;
    // The handler may kill or re-arm this very timer, which frees `entry`; GLib lets a source be
    // removed from its own callback, and the answer below is then ignored.
    if (owner.sink_ != nullptr) {
        owner.sink_->OnTimer(id);
    }
    return G_SOURCE_CONTINUE;
}

} // namespace platform::gtk
