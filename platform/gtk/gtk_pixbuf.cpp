/*
 * Copies a bitmap's pixels, one 32-bit colour each, into a new pixbuf of three bytes per pixel
 * without alpha.
 */
#include "platform/gtk/gtk_pixbuf.h"

#include <cstddef>

namespace platform::gtk {

GdkPixbuf* PixbufFromBitmap(const Bitmap& bitmap) {
    // The size check keeps the loops inside `pixels`: a 4 by 3 picture needs at least 12 entries.
    if (bitmap.IsEmpty() || bitmap.bitsPerPixel <= 8 ||
        bitmap.pixels.size() <
            static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
        return nullptr;
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, bitmap.width, bitmap.height);
    if (pixbuf == nullptr) {
        return nullptr;
    }
    guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows start at multiples of the stride, which can exceed width * 3 because of padding, so
        // `out` is set afresh for each row.
        guchar* out = rows + static_cast<std::ptrdiff_t>(y) * stride;
        const std::uint32_t* in = bitmap.pixels.data() + static_cast<std::size_t>(y) *
                                                             static_cast<std::size_t>(bitmap.width);
        for (int x = 0; x < bitmap.width; ++x) {
            const Colour colour = in[x];
            *out++ = RedOf(colour);
            *out++ = GreenOf(colour);
            *out++ = BlueOf(colour);
        }
    }
    return pixbuf;
}

} // namespace platform::gtk
