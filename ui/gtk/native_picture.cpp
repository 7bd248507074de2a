/*
 * Converts bitmaps of packed colours into RGBA pixbufs in which white is transparent. A resource
 * id is first loaded into a bitmap, then takes the same conversion; a failed load, too few pixels
 * or a failed allocation gives null.
 */
#include "ui/gtk/native_picture.h"

#include <cstddef>

namespace ui::gtk {

GdkPixbuf* KeyedPixbuf(const platform::Bitmap& bitmap) {
    // Both sides are widened before multiplying, so the product is not limited to 32-bit signed
    // range; a shorter pixel array would be read past its end below.
    const std::size_t count =
        static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height);
    if (bitmap.IsEmpty() || bitmap.pixels.size() < count) {
        return nullptr;
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, bitmap.width, bitmap.height);
    if (pixbuf == nullptr) {
        return nullptr;
    }
    // A row may be padded beyond width * 4 bytes, so each row start is computed from the stride.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* rows = gdk_pixbuf_get_pixels(pixbuf);
    constexpr platform::Colour kSeeThrough = platform::MakeColour(255, 255, 255);
    for (std::int32_t y = 0; y < bitmap.height; ++y) {
        guchar* out = rows + static_cast<std::ptrdiff_t>(y) * stride;
        for (std::int32_t x = 0; x < bitmap.width; ++x) {
            // Masking the top byte keeps stray high bits from defeating the comparison with white.
            const platform::Colour colour =
                bitmap.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                              static_cast<std::size_t>(x)] &
                0x00FFFFFFu;
            out[0] = platform::RedOf(colour);
            out[1] = platform::GreenOf(colour);
            out[2] = platform::BlueOf(colour);
            out[3] = colour == kSeeThrough ? 0 : 255;
            out += 4;
        }
    }
    return pixbuf;
}

GdkPixbuf* LoadKeyedPicture(platform::Resources& resources, std::uint32_t id) {
    platform::Bitmap bitmap;
    if (!resources.LoadBitmapResource(id, bitmap)) {
        return nullptr;
    }
    return KeyedPixbuf(bitmap);
}

} // namespace ui::gtk
