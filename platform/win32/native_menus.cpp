#include "platform/win32/native_menus.h"

#include <string>

namespace platform::win32 {

HMENU CreateNativePopupMenu(const MenuPopup& popup) {
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) {
        return nullptr;
    }
    for (const MenuItem& item : popup.items) {
        if (item.IsSeparator()) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            const std::string text(item.text);
            AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(item.id), text.c_str());
        }
    }
    return menu;
}

HMENU CreateNativeMenuBar(const MenuTemplate& menu) {
    HMENU bar = CreateMenu();
    if (bar == nullptr) {
        return nullptr;
    }
    for (const MenuPopup& popup : menu.popups) {
        HMENU child = CreateNativePopupMenu(popup);
        const std::string text(popup.text);
        if (child == nullptr ||
            !AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(child), text.c_str())) {
            if (child != nullptr) {
                DestroyMenu(child);
            }
            DestroyMenu(bar);
            return nullptr;
        }
    }
    return bar;
}

} // namespace platform::win32
