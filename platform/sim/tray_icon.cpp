#include "platform/sim/tray_icon.h"

#include <algorithm>

namespace platform::sim {

bool SimTrayIcon::Add(const TrayIconRecord& record) {
    if (!notificationArea_ || Find(record.owner, record.id) != nullptr) {
        return false;
    }
    icons_.push_back(record);
    return true;
}

bool SimTrayIcon::Delete(const TrayIconRecord& record) {
    const auto it = std::find_if(icons_.begin(), icons_.end(), [&](const TrayIconRecord& icon) {
        return icon.owner == record.owner && icon.id == record.id;
    });
    if (it == icons_.end()) {
        return false;
    }
    icons_.erase(it);
    return true;
}

const TrayIconRecord* SimTrayIcon::Find(WindowHandle owner, std::uint32_t id) const {
    for (const TrayIconRecord& icon : icons_) {
        if (icon.owner == owner && icon.id == id) {
            return &icon;
        }
    }
    return nullptr;
}

bool SimTrayIcon::UserEvent(std::uint32_t id, std::uint32_t mouseMessage) {
    const auto it = std::find_if(icons_.begin(), icons_.end(),
                                 [id](const TrayIconRecord& icon) { return icon.id == id; });
    if (it == icons_.end()) {
        return false;
    }
    // The owner may delete or add icons while it handles the event: it gets a copy.
    const TrayIconRecord icon = *it;
    if (callback_) {
        const Callback callback = callback_;
        callback(icon, mouseMessage);
    }
    return true;
}

} // namespace platform::sim
