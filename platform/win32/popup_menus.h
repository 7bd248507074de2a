#pragma once

#include "platform/popup_menus.h"

namespace platform::win32 {

// Context menus with TrackPopupMenu: the menu built from its description, its bottom-right
// corner at the point, following the right button; the chosen command is posted to the owner as
// WM_COMMAND. An empty message posted afterwards lets the menu close properly when the user
// clicks elsewhere, as the notification area needs.
class Win32PopupMenus : public PopupMenus {
public:
    void TrackPopupMenu(const MenuPopup& popup, Point screenPoint, WindowHandle owner) override;
};

} // namespace platform::win32
