#pragma once

#include "platform/bitmap.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace platform::gtk {

// A picture as a new RGB pixbuf for GTK (the caller owns the reference); null for an empty or
// palettised picture.
GdkPixbuf* PixbufFromBitmap(const Bitmap& bitmap);

} // namespace platform::gtk
