// GtkStatusIcon is the notification-area icon that GTK 3 offers on X11; it is marked deprecated
// in favour of desktop-specific services, which a bare X display does not have.
#define GDK_DISABLE_DEPRECATION_WARNINGS

#include "platform/gtk/tray_icon.h"

#include "platform/gtk/gtk_pixbuf.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <string>

namespace platform::gtk {

// One displayed icon. Its address is the user data of the signal handlers, so it is held by
// unique_ptr: the vector may grow and move its pointers while the record stays where it is.
struct GtkTrayIcon::Shown {
    GtkTrayIcon* owner = nullptr;
    TrayIconRecord record;
    GtkStatusIcon* icon = nullptr;
};

GtkTrayIcon::GtkTrayIcon(Resources& resources) : resources_(resources) {}

GtkTrayIcon::~GtkTrayIcon() {
    for (const auto& shown : shown_) {
        // Handlers go first, so that no signal can reach a record about to be freed.
        g_signal_handlers_disconnect_by_data(shown->icon, shown.get());
        gtk_status_icon_set_visible(shown->icon, FALSE);
        g_object_unref(shown->icon);
    }
}

bool GtkTrayIcon::NotificationAreaPresent() {
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) {
        return false;
    }
    Display* xdisplay = gdk_x11_display_get_xdisplay(display);
    // The tray's selection is named per screen: screen 0 gives "_NET_SYSTEM_TRAY_S0". A panel that
    // runs a tray owns that selection, and no owner means there is no tray.
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(xdisplay));
    const Atom atom = XInternAtom(xdisplay, selection.c_str(), False);
    return XGetSelectionOwner(xdisplay, atom) != 0;
}

// Owner and id together identify an icon, so two windows may use the same id.
std::vector<std::unique_ptr<GtkTrayIcon::Shown>>::iterator
GtkTrayIcon::FindShown(WindowHandle owner, std::uint32_t id) {
    for (auto it = shown_.begin(); it != shown_.end(); ++it) {
        if ((*it)->record.owner == owner && (*it)->record.id == id) {
            return it;
        }
    }
    return shown_.end();
}

bool GtkTrayIcon::Add(const TrayIconRecord& record) {
    // Both refusals come before anything is created, so a failed Add leaves no icon or record
    // behind.
    if (FindShown(record.owner, record.id) != shown_.end() || !NotificationAreaPresent()) {
        return false;
    }
    auto shown = std::make_unique<Shown>();
    shown->owner = this;
    shown->record = record;
    Bitmap picture;
    // Stays null when the record has no icon flag, the resource does not load or the picture
    // cannot be converted; the themed icon is then used.
    GdkPixbuf* pixbuf = nullptr;
    if ((record.flags & kTrayIconHasIcon) != 0 &&
        resources_.LoadBitmapResource(record.iconResource, picture)) {
        pixbuf = PixbufFromBitmap(picture);
    }
    shown->icon = pixbuf != nullptr
                      ? gtk_status_icon_new_from_pixbuf(pixbuf)
                      : gtk_status_icon_new_from_icon_name("application-x-executable");
    if (pixbuf != nullptr) {
        // The status icon holds its own reference to the pixbuf, so the one from PixbufFromBitmap
        // is given up here.
        g_object_unref(pixbuf);
    }
    if ((record.flags & kTrayIconHasTip) != 0) {
        gtk_status_icon_set_tooltip_text(shown->icon, record.tip.c_str());
        gtk_status_icon_set_title(shown->icon, record.tip.c_str());
    }
    g_signal_connect(shown->icon, "button-press-event", G_CALLBACK(OnButtonPress), shown.get());
    g_signal_connect(shown->icon, "popup-menu", G_CALLBACK(OnPopupMenu), shown.get());
    gtk_status_icon_set_visible(shown->icon, TRUE);
    shown_.push_back(std::move(shown));
    return true;
}

bool GtkTrayIcon::Delete(const TrayIconRecord& record) {
    const auto it = FindShown(record.owner, record.id);
    if (it == shown_.end()) {
        return false;
    }
    // Moved out before the erase, because erasing would free the record while the handlers still
    // point to it and `icon` is still needed below.
    std::unique_ptr<Shown> shown = std::move(*it);
    shown_.erase(it);
    g_signal_handlers_disconnect_by_data(shown->icon, shown.get());
    gtk_status_icon_set_visible(shown->icon, FALSE);
    g_object_unref(shown->icon);
    return true;
}

bool GtkTrayIcon::IsEmbedded(WindowHandle owner, std::uint32_t id) const {
    for (const auto& shown : shown_) {
        if (shown->record.owner == owner && shown->record.id == id) {
            // A tray may exist while this icon is still waiting to be docked, so the answer can
            // change from false to true after Add.
            return gtk_status_icon_is_embedded(shown->icon) != FALSE;
        }
    }
    return false;
}

void GtkTrayIcon::Report(const Shown& shown, std::uint32_t mouseMessage) {
    // Without the message flag the owner has not asked for events, and the icon is display only.
    if ((shown.record.flags & kTrayIconHasMessage) == 0 || !callback_) {
        return;
    }
    // Copies: the owner may delete the icon while it handles the message.
    const TrayIconRecord record = shown.record;
    const Callback callback = callback_;
    callback(record, mouseMessage);
}

// Neither branch touches `shown` after Report, as the callback may call Delete and free it. TRUE
// stops further handling of the event; FALSE leaves it to GTK.
int GtkTrayIcon::OnButtonPress(void* /*statusIcon*/, void* event, void* data) {
    const auto& press = *static_cast<GdkEventButton*>(event);
    const Shown& shown = *static_cast<Shown*>(data);
    // GDK sends ordinary presses before the GDK_2BUTTON_PRESS event; those fall through
    // unreported, so a double click gives one message.
    if (press.button == GDK_BUTTON_PRIMARY && press.type == GDK_2BUTTON_PRESS) {
        shown.owner->Report(shown, kMouseMessageLeftDoubleClick);
        return TRUE;
    }
    if (press.button == GDK_BUTTON_SECONDARY && press.type == GDK_BUTTON_PRESS) {
        shown.owner->Report(shown, kMouseMessageRightButtonDown);
        // Handled here: no "popup-menu" as well.
        return TRUE;
    }
    return FALSE;
}

// A right press is consumed in OnButtonPress, so it does not arrive here a second time as a
// context-menu request.
void GtkTrayIcon::OnPopupMenu(void* /*statusIcon*/, unsigned int /*button*/, unsigned int /*time*/,
                              void* data) {
    const Shown& shown = *static_cast<Shown*>(data);
    shown.owner->Report(shown, kMouseMessageContextMenu);
}

} // namespace platform::gtk
