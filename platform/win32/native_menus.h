#pragma once

#include "platform/menu_template.h"

#include <windows.h>

namespace platform::win32 {

// Native menus built from their description: items appended in order, separators where the
// description has them. The caller destroys the menu (DestroyMenu), unless a window owns it as
// its menu bar. Null when the system cannot make the menu.
HMENU CreateNativePopupMenu(const MenuPopup& popup);
HMENU CreateNativeMenuBar(const MenuTemplate& menu);

} // namespace platform::win32
