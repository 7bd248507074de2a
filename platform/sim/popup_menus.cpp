#include "platform/sim/popup_menus.h"

namespace platform::sim {

void SimPopupMenus::TrackPopupMenu(const MenuPopup& popup, Point screenPoint, WindowHandle owner) {
    open_ = true;
    popup_ = popup;
    point_ = screenPoint;
    owner_ = owner;
    ++trackCount_;
}

bool SimPopupMenus::Choose(int commandId) {
    if (!open_) {
        return false;
    }
    for (const MenuItem& item : popup_.items) {
        if (!item.IsSeparator() && item.id == commandId) {
            // Closed first: the owner may open another menu while it handles the command.
            open_ = false;
            if (sink_) {
                const CommandSink sink = sink_;
                sink(owner_, commandId);
            }
            return true;
        }
    }
    return false;
}

} // namespace platform::sim
