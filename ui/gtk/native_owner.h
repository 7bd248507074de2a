#pragma once

#include "platform/types.h"

#include <gtk/gtk.h>

namespace ui::gtk {

// Keeps `window` over the window `owner` (an X window id) as a dialog over its owner: a window of
// this program becomes the GTK parent; another program's window is named as the owner to the
// window manager once `window` is realised. Nothing happens when `owner` is kNoWindow or no
// longer exists.
void SetNativeOwner(GtkWindow* window, platform::WindowHandle owner);

} // namespace ui::gtk
