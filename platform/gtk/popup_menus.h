#pragma once

#include "platform/menu_template.h"
#include "platform/popup_menus.h"
#include "platform/types.h"

#include <functional>

typedef struct _GtkWidget GtkWidget;

namespace platform::gtk {

// Context menus as GtkMenus: the menu opens with the point at its bottom-right corner and
// returns at once; the command chosen goes to the owner window through the command sink, from
// the main loop. The menu lives until the next one opens.
class GtkPopupMenus : public PopupMenus {
public:
    using CommandSink = std::function<void(WindowHandle owner, int commandId)>;

    GtkPopupMenus() = default;
    ~GtkPopupMenus() override;
    GtkPopupMenus(const GtkPopupMenus&) = delete;
    GtkPopupMenus& operator=(const GtkPopupMenus&) = delete;

    void TrackPopupMenu(const MenuPopup& popup, Point screenPoint, WindowHandle owner) override;
    void SetCommandSink(CommandSink sink) { sink_ = std::move(sink); }

    // The menu opened last, while it is shown; null otherwise.
    GtkWidget* ShownMenu() const;

private:
    CommandSink sink_;
    GtkWidget* menu_ = nullptr;
};

} // namespace platform::gtk
