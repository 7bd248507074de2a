#pragma once

#include "platform/bitmap.h"
#include "platform/resources.h"

#include <cstdint>
#include <gdk-pixbuf/gdk-pixbuf.h>

namespace ui::gtk {

// `bitmap` as a picture with an alpha channel in which pure white is see-through, as the
// program's icon pictures are keyed; the caller owns the result. Null when the bitmap is empty.
GdkPixbuf* KeyedPixbuf(const platform::Bitmap& bitmap);

// The bitmap resource `id` of `resources` as KeyedPixbuf makes it; null when there is none.
GdkPixbuf* LoadKeyedPicture(platform::Resources& resources, std::uint32_t id);

} // namespace ui::gtk
