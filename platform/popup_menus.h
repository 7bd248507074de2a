#pragma once

#include "platform/menu_template.h"
#include "platform/types.h"

namespace platform {

// Context menus. The menu opens at a screen point with that point at its bottom-right corner
// and follows the right mouse button; the command the user chooses, if any, is sent to the
// owner window as a command of its own, after the call has returned.
class PopupMenus {
public:
    virtual ~PopupMenus() = default;
    virtual void TrackPopupMenu(const MenuPopup& popup, Point screenPoint, WindowHandle owner) = 0;
};

} // namespace platform
