/*
 * Finds a widget's top-level GDK window and returns its X id, or kNoWindow when unrealised or on a
 * display other than X11.
 */
#include "platform/gtk/gtk_own_windows.h"

#include <gdk/gdkx.h>

namespace platform::gtk {

WindowHandle XidOf(GtkWidget* widget) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    GdkWindow* window = top != nullptr ? gtk_widget_get_window(top) : nullptr;
    if (window == nullptr || !GDK_IS_X11_WINDOW(window)) {
        return kNoWindow;
    }
    return static_cast<WindowHandle>(gdk_x11_window_get_xid(window));
}

} // namespace platform::gtk
