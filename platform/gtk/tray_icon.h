#pragma once

#include "platform/resources.h"
#include "platform/tray_icon.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::gtk {

// Notification-area icons as GTK status icons, showing the record's picture (a bitmap resource
// of the same number) and tip. Their mouse events reach the owner through the callback, as the
// record's callback message would: a left double click, a right button press, and the keyboard's
// context-menu request.
//
// Where the desktop has no notification area (no owner of the system-tray selection), Add fails
// and shows nothing, so that the owner keeps its window in reach instead of hiding it.
class GtkTrayIcon : public TrayIcon {
public:
    using Callback = std::function<void(const TrayIconRecord& icon, std::uint32_t mouseMessage)>;

    explicit GtkTrayIcon(Resources& resources);
    ~GtkTrayIcon() override;
    GtkTrayIcon(const GtkTrayIcon&) = delete;
    GtkTrayIcon& operator=(const GtkTrayIcon&) = delete;

    // Fails when the owner already shows an icon with that id, or there is no notification area.
    bool Add(const TrayIconRecord& record) override;
    bool Delete(const TrayIconRecord& record) override;

    void SetCallback(Callback callback) { callback_ = std::move(callback); }

    // Whether a notification area runs on the default display now.
    static bool NotificationAreaPresent();
    // Whether the shown icon of `owner` with `id` sits in the notification area yet (embedding
    // follows Add by a round trip to the panel); false when there is no such icon.
    bool IsEmbedded(WindowHandle owner, std::uint32_t id) const;

private:
    struct Shown;
    static int OnButtonPress(void* statusIcon, void* event, void* data);
    static void OnPopupMenu(void* statusIcon, unsigned int button, unsigned int time, void* data);
    void Report(const Shown& shown, std::uint32_t mouseMessage);
    std::vector<std::unique_ptr<Shown>>::iterator FindShown(WindowHandle owner, std::uint32_t id);

    Resources& resources_;
    Callback callback_;
    std::vector<std::unique_ptr<Shown>> shown_;
};

} // namespace platform::gtk
