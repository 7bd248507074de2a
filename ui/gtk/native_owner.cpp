#include "ui/gtk/native_owner.h"

#include <gdk/gdkx.h>

namespace ui::gtk {

namespace {

// The GTK window of this program whose X window is `owner`; null for other programs' windows.
GtkWindow* OwnWindow(GdkDisplay* display, Window owner) {
    GdkWindow* found = gdk_x11_window_lookup_for_display(display, owner);
    if (found == nullptr) {
        return nullptr;
    }
    gpointer widget = nullptr;
    gdk_window_get_user_data(found, &widget);
    if (widget == nullptr || !GTK_IS_WIDGET(widget)) {
        return nullptr;
    }
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(widget));
    return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

} // namespace

void SetNativeOwner(GtkWindow* window, platform::WindowHandle owner) {
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    if (owner == platform::kNoWindow || !GDK_IS_X11_DISPLAY(display)) {
        return;
    }
    const auto xid = static_cast<Window>(owner);
    if (GtkWindow* parent = OwnWindow(display, xid)) {
        if (parent != window) {
            gtk_window_set_transient_for(window, parent);
            gtk_window_set_position(window, GTK_WIN_POS_CENTER_ON_PARENT);
        }
        return;
    }
    // The window may be gone already: the X error is caught, and the dialog has no owner.
    gdk_x11_display_error_trap_push(display);
    GdkWindow* foreign = gdk_x11_window_foreign_new_for_display(display, xid);
    gdk_x11_display_error_trap_pop_ignored(display);
    if (foreign == nullptr) {
        return;
    }
    gtk_widget_realize(GTK_WIDGET(window));
    gdk_x11_display_error_trap_push(display);
    gdk_window_set_transient_for(gtk_widget_get_window(GTK_WIDGET(window)), foreign);
    gdk_x11_display_error_trap_pop_ignored(display);
    g_object_unref(foreign);
}

} // namespace ui::gtk
