#include "platform/win32/popup_menus.h"

#include "platform/win32/native_menus.h"
#include "platform/win32/win32_handles.h"

namespace platform::win32 {

void Win32PopupMenus::TrackPopupMenu(const MenuPopup& popup, Point screenPoint,
                                     WindowHandle owner) {
    const HWND window = ToHwnd(owner);
    HMENU menu = CreateNativePopupMenu(popup);
    if (menu == nullptr) {
        return;
    }
    ::TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, screenPoint.x,
                     screenPoint.y, 0, window, nullptr);
    PostMessageA(window, WM_NULL, 0, 0);
    DestroyMenu(menu);
}

} // namespace platform::win32
