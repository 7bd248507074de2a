/*
 * Keeps one GTK menu at a time: opening a new one destroys the last, and a chosen item's id
 * travels from the menu's handler to the sink with the owner given at opening.
 */
#include "platform/gtk/popup_menus.h"

#include "platform/gtk/gtk_menu_builder.h"

#include <gtk/gtk.h>

namespace platform::gtk {

GtkPopupMenus::~GtkPopupMenus() {
    if (menu_ != nullptr) {
        gtk_widget_destroy(menu_);
        g_object_unref(menu_);
    }
}

void GtkPopupMenus::TrackPopupMenu(const MenuPopup& popup, Point screenPoint, WindowHandle owner) {
    if (menu_ != nullptr) {
        gtk_widget_destroy(menu_);
        g_object_unref(menu_);
        menu_ = nullptr;
    }
    menu_ = BuildMenu(popup, [this, owner](int commandId) {
        if (sink_) {
            // The copy keeps the running function alive if the handler replaces the sink.
            const CommandSink sink = sink_;
            sink(owner, commandId);
        }
    });
    // Turns the floating reference into one held by this object, released by the unref that
    // follows each destroy.
    g_object_ref_sink(menu_);
    GdkWindow* root = gdk_get_default_root_window();
    const GdkRectangle at{screenPoint.x, screenPoint.y, 1, 1};
    // The menu's bottom-right corner at the point; GTK flips it where the screen ends.
    g_object_set(menu_, "anchor-hints", GDK_ANCHOR_FLIP | GDK_ANCHOR_SLIDE | GDK_ANCHOR_RESIZE,
                 nullptr);
    gtk_menu_popup_at_rect(GTK_MENU(menu_), root, &at, GDK_GRAVITY_NORTH_WEST,
                           GDK_GRAVITY_SOUTH_EAST, nullptr);
}

// A closed menu stays in `menu_` but is hidden, hence the visibility test.
GtkWidget* GtkPopupMenus::ShownMenu() const {
    return menu_ != nullptr && gtk_widget_get_visible(menu_) ? menu_ : nullptr;
}

} // namespace platform::gtk
