#pragma once

#include "platform/menu_template.h"
#include "platform/popup_menus.h"
#include "platform/types.h"

#include <functional>

namespace platform::sim {

// Context menus on the simulated desktop: the menu the program opened stays open until the
// user chooses one of its commands or dismisses it; the chosen command goes to the menu's owner
// through the command sink.
class SimPopupMenus : public PopupMenus {
public:
    using CommandSink = std::function<void(WindowHandle owner, int commandId)>;

    // Opens `popup`, closing any menu that was open.
    void TrackPopupMenu(const MenuPopup& popup, Point screenPoint, WindowHandle owner) override;

    bool IsOpen() const { return open_; }
    // The open menu; null when none is open.
    const MenuPopup* OpenPopup() const { return open_ ? &popup_ : nullptr; }
    // Where the open menu was asked for and who owns it.
    Point OpenPoint() const { return point_; }
    WindowHandle Owner() const { return owner_; }
    // How many menus have been opened.
    int TrackCount() const { return trackCount_; }

    void SetCommandSink(CommandSink sink) { sink_ = std::move(sink); }

    // The user picks the command from the open menu: the menu closes and the owner receives the
    // command. False, leaving the menu as it is, when no menu is open or it has no such command.
    bool Choose(int commandId);
    // The user clicks elsewhere: the menu closes without a command.
    void Dismiss() { open_ = false; }

private:
    bool open_ = false;
    MenuPopup popup_;
    Point point_;
    WindowHandle owner_ = kNoWindow;
    int trackCount_ = 0;
    CommandSink sink_;
};

} // namespace platform::sim
