#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// A menu described as data, as a resource script lays it out, so that each system builds its
// own native menu from it.

// One line of a pop-up menu: a command with its text, or a separator (id 0, no text).
struct MenuItem {
    std::string_view text{};
    int id = 0;

    bool IsSeparator() const { return id == 0; }
};

// A pop-up menu: a title on the menu bar (or the name of a context menu) and its lines.
struct MenuPopup {
    std::string_view text{};
    std::span<const MenuItem> items{};
};

// A menu resource: a menu bar of pop-ups, or a holder of context menus.
struct MenuTemplate {
    std::uint32_t id = 0;
    std::span<const MenuPopup> popups{};

    // The item with command `id` in any pop-up; null when there is none.
    const MenuItem* FindItem(int commandId) const {
        for (const MenuPopup& popup : popups) {
            for (const MenuItem& item : popup.items) {
                if (!item.IsSeparator() && item.id == commandId) {
                    return &item;
                }
            }
        }
        return nullptr;
    }
};

} // namespace platform
