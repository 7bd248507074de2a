#pragma once

#include "platform/types.h"

#include <chrono>
#include <functional>
#include <gtk/gtk.h>
#include <string>

namespace gtkdialogtest {

// Runs GTK's events until `done` holds or `timeout` passes; false on the timeout.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The window is on the screen, its widgets laid out, and it has the keyboard focus.
bool IsShownAndActive(GtkWidget* window);

// The widget's allocation relative to `container`'s, both inside one window.
GdkRectangle AllocationIn(GtkWidget* widget, GtkWidget* container);

// A user at the real pointer and keyboard: XTest moves, clicks and keys on the display GTK uses.
// Each waits until the X server has them.
void ClickAt(int screenX, int screenY);
// Clicks the middle of the widget's allocation, or of `localX`, `localY` in it.
void ClickWidget(GtkWidget* widget);
void ClickWidgetAt(GtkWidget* widget, int localX, int localY);
void PressKey(guint keySymbol);

// The X window of a realised GTK window.
platform::WindowHandle XWindowOf(GtkWidget* window);

// A picture of the window's contents as a PNG file; false when it cannot be taken or written.
bool SaveWindowPng(GtkWidget* window, const std::string& path);

} // namespace gtkdialogtest
