#include "platform/embedded_resources.h"

#include "screen/image/bmp_reader.h"

#include <algorithm>

namespace platform {

bool EmbeddedResources::LoadBitmapResource(std::uint32_t id, Bitmap& out) {
    out = Bitmap{};
    const auto entry = std::find_if(bitmaps_.begin(), bitmaps_.end(),
                                    [id](const EmbeddedBitmap& bitmap) { return bitmap.id == id; });
    if (entry == bitmaps_.end() || entry->data == nullptr) {
        return false;
    }
    Bitmap bitmap;
    if (!screen::ReadBmpFile({entry->data, entry->size}, bitmap)) {
        return false;
    }
    if (bitmap.bitsPerPixel <= 8) {
        // Indexes past the palette's end read black.
        for (std::uint32_t& pixel : bitmap.pixels) {
            pixel = pixel < bitmap.palette.size() ? bitmap.palette[pixel] : 0;
        }
        bitmap.palette.clear();
    }
    bitmap.bitsPerPixel = 24;
    out = std::move(bitmap);
    return true;
}

} // namespace platform
