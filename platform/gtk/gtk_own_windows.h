#pragma once

#include "platform/types.h"

#include <gtk/gtk.h>
#include <map>

namespace platform::gtk {

// The program's own top-level windows, by their X window ids: the services that must act on
// them through GTK rather than behind its back (show, hide, minimise, keep above, dialogs'
// owners) look them up here. The host that makes a window registers it while it exists.
class GtkOwnWindows {
public:
    void Register(WindowHandle handle, GtkWindow* window) { windows_[handle] = window; }
    void Unregister(WindowHandle handle) { windows_.erase(handle); }
    // The GTK window with that X id; null when it is not one of ours.
    GtkWindow* Find(WindowHandle handle) const {
        const auto it = windows_.find(handle);
        return it != windows_.end() ? it->second : nullptr;
    }

private:
    std::map<WindowHandle, GtkWindow*> windows_;
};

// The X window id of a realised GTK widget's top-level window; kNoWindow before it is realised.
WindowHandle XidOf(GtkWidget* widget);

} // namespace platform::gtk
