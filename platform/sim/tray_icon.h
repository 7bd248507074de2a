#pragma once

#include "platform/tray_icon.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform::sim {

// The notification area of the simulated desktop: the icons shown, by owner and id, and the
// user's mouse actions on them, which reach the owner through a callback.
class SimTrayIcon : public TrayIcon {
public:
    using Callback = std::function<void(const TrayIconRecord& icon, std::uint32_t mouseMessage)>;

    // Fails when the owner already shows an icon with that id, or the desktop has no
    // notification area.
    bool Add(const TrayIconRecord& record) override;
    bool Delete(const TrayIconRecord& record) override;

    // The icon the owner shows with `id`; null when there is none.
    const TrayIconRecord* Find(WindowHandle owner, std::uint32_t id) const;
    const std::vector<TrayIconRecord>& Icons() const { return icons_; }

    // Receives the user's actions on the icons, as the owner's callback message would.
    void SetCallback(Callback callback) { callback_ = std::move(callback); }

    // Whether the desktop has a notification area (a panel that shows the icons); it has one
    // unless told otherwise.
    void SetNotificationArea(bool present) { notificationArea_ = present; }

    // The user acts on the shown icon with `id` (kMouseMessageLeftDoubleClick and the like);
    // false when no icon with that id is shown.
    bool UserEvent(std::uint32_t id, std::uint32_t mouseMessage);

private:
    std::vector<TrayIconRecord> icons_;
    Callback callback_;
    bool notificationArea_ = true;
};

} // namespace platform::sim
