/*
 * Looks each handle up among the program's own windows and acts on a match through GTK, passing
 * other handles to the X11 window system. Changes end the query cycle first, whichever path they
 * take. ShowWindow records which own windows are hidden, and the two calls that bring a window
 * forward consult that record through Present.
 */
#include "platform/gtk/window_system.h"

#include <gtk/gtk.h>

namespace platform::gtk {

bool GtkWindowSystem::IsVisible(WindowHandle window) {
    GtkWindow* own = ownWindows_.Find(window);
    return own != nullptr ? gtk_widget_get_visible(GTK_WIDGET(own)) != FALSE
                          : x11_.IsVisible(window);
}

bool GtkWindowSystem::IsMinimised(WindowHandle window) {
    GtkWindow* own = ownWindows_.Find(window);
    if (own == nullptr) {
        return x11_.IsMinimised(window);
    }
    // Null until the widget is realised; such a window counts as not minimised.
    GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(own));
    return gdkWindow != nullptr &&
           (gdk_window_get_state(gdkWindow) & GDK_WINDOW_STATE_ICONIFIED) != 0;
}

bool GtkWindowSystem::SetForegroundWindow(WindowHandle window) {
    // A change through GTK ends the query cycle as the X11 changes do.
    x11_.EndQueryCycle();
    GtkWindow* own = ownWindows_.Find(window);
    if (own == nullptr) {
        return x11_.SetForegroundWindow(window);
    }
    return Present(window, own);
}

bool GtkWindowSystem::BringWindowToTop(WindowHandle window) {
    x11_.EndQueryCycle();
    GtkWindow* own = ownWindows_.Find(window);
    if (own == nullptr) {
        return x11_.BringWindowToTop(window);
    }
    return Present(window, own);
}

bool GtkWindowSystem::Present(WindowHandle window, GtkWindow* own) {
    // Tested before gtk_window_present, which would show a hidden window. False tells the caller
    // that nothing was raised.
    if (hidden_.contains(window)) {
        return false;
    }
    gtk_window_present(own);
    return true;
}

bool GtkWindowSystem::SetTopMost(WindowHandle window, bool topMost) {
    x11_.EndQueryCycle();
    GtkWindow* own = ownWindows_.Find(window);
    if (own == nullptr) {
        return x11_.SetTopMost(window, topMost);
    }
    gtk_window_set_keep_above(own, topMost ? TRUE : FALSE);
    // True means the request was made; the window manager decides whether to honour it.
    return true;
}

bool GtkWindowSystem::ShowWindow(WindowHandle window, ShowCommand command) {
    x11_.EndQueryCycle();
    GtkWindow* own = ownWindows_.Find(window);
    if (own == nullptr) {
        return x11_.ShowWindow(window, command);
    }
    GtkWidget* widget = GTK_WIDGET(own);
    if (command == ShowCommand::Hide) {
        hidden_.insert(window);
    } else if (command != ShowCommand::Minimise) {
        hidden_.erase(window);
    }
    switch (command) {
    case ShowCommand::Hide:
        gtk_widget_hide(widget);
        break;
    case ShowCommand::Show:
        gtk_widget_show(widget);
        // Calls GTK directly rather than Present, since the mark has just been cleared and showing
        // is the purpose.
        gtk_window_present(own);
        break;
    case ShowCommand::Minimise:
        gtk_window_iconify(own);
        break;
    case ShowCommand::Restore:
        // Deiconified first: a window hidden while minimised would otherwise be mapped
        // minimised again, as GDK remembers the state it had.
        gtk_window_deiconify(own);
        gtk_widget_show(widget);
        gtk_window_deiconify(own);
        break;
    }
    return true;
}

} // namespace platform::gtk
