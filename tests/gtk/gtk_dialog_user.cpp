/*
 * Plays a user's input into GTK windows through XTest, over the X connection GTK itself holds, so
 * GTK must be initialised first. Clicks on widgets are turned into screen positions and end in one
 * pointer routine. After input, the X connection is synchronised and GTK's pending events are
 * dispatched on the calling thread. Effects that take longer, such as a window being mapped or
 * gaining focus, are waited for by polling a condition.
 */
#include "tests/gtk/gtk_dialog_user.h"

#include "tests/web/png_file.h"

#include <X11/extensions/XTest.h>
#include <cstdint>
#include <gdk/gdkx.h>
#include <vector>

namespace gtkdialogtest {

namespace {

Display* XDisplayOfGtk() {
    return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

// Lets GTK see what the X server did.
void Settle(Display* display) {
    // The round trip makes the server process the requests sent so far and brings the events they
    // caused into Xlib's queue, where the loop below can find them.
    XSync(display, False);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

} // namespace

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so even a zero timeout gives it one chance, and
    // success on the last round still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // Waits for the next event, a few milliseconds at most.
        g_usleep(2000);
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
    return true;
}

bool IsShownAndActive(GtkWidget* window) {
    GdkWindow* native = gtk_widget_get_window(window);
    // An unrealised widget has no GdkWindow, so the null test must come before the calls that use
    // it.
    return native != nullptr && gdk_window_is_viewable(native) && gtk_widget_get_mapped(window) &&
           gtk_window_is_active(GTK_WINDOW(window));
}

GdkRectangle AllocationIn(GtkWidget* widget, GtkWidget* container) {
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(widget, container, 0, 0, &x, &y);
    GdkRectangle allocation;
    gtk_widget_get_allocation(widget, &allocation);
    return {x, y, allocation.width, allocation.height};
}

void ClickAt(int screenX, int screenY) {
    Display* display = XDisplayOfGtk();
    XTestFakeMotionEvent(display, -1, screenX, screenY, CurrentTime);
    // The motion is dispatched before the button goes down, so GTK already has the pointer over
    // the target when the press arrives.
    Settle(display);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    Settle(display);
}

void ClickWidgetAt(GtkWidget* widget, int localX, int localY) {
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int x = 0;
    int y = 0;
    gtk_widget_translate_coordinates(widget, top, localX, localY, &x, &y);
    int originX = 0;
    int originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
    // With the toplevel's window at (100, 200) on the screen and the point at (25, 35) inside it,
    // the click lands at (125, 235).
    ClickAt(originX + x, originY + y);
}

void ClickWidget(GtkWidget* widget) {
    ClickWidgetAt(widget, gtk_widget_get_allocated_width(widget) / 2,
                  gtk_widget_get_allocated_height(widget) / 2);
}

void PressKey(guint keySymbol) {
    Display* display = XDisplayOfGtk();
    const KeyCode code = XKeysymToKeycode(display, keySymbol);
    // No modifier is pressed along with the key, so a symbol that needs Shift would arrive as the
    // key's unshifted one.
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    Settle(display);
}

platform::WindowHandle XWindowOf(GtkWidget* window) {
    GdkWindow* native = gtk_widget_get_window(window);
    return native != nullptr ? static_cast<platform::WindowHandle>(gdk_x11_window_get_xid(native))
                             : platform::kNoWindow;
}

bool SaveWindowPng(GtkWidget* window, const std::string& path) {
    GdkWindow* native = gtk_widget_get_window(window);
    if (native == nullptr) {
        return false;
    }
    const int width = gdk_window_get_width(native);
    const int height = gdk_window_get_height(native);
    GdkPixbuf* picture = gdk_pixbuf_get_from_window(native, 0, 0, width, height);
    if (picture == nullptr) {
        return false;
    }
    const int channels = gdk_pixbuf_get_n_channels(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture);
    const guchar* rows = gdk_pixbuf_read_pixels(picture);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows are found by stride, since a pixbuf may pad them beyond width times channels.
        const guchar* pixel = rows + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x, pixel += channels) {
            // Red goes in the low byte: red 0x11, green 0x22 and blue 0x33 give 0x332211. A fourth
            // channel is stepped over.
            pixels.push_back(std::uint32_t{pixel[0]} | (std::uint32_t{pixel[1]} << 8) |
                             (std::uint32_t{pixel[2]} << 16));
        }
    }
    g_object_unref(picture);
    return webtest::WritePng(path, width, height, pixels);
}

} // namespace gtkdialogtest
