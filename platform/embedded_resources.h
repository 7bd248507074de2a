#pragma once

#include "platform/resources.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// A picture built into the program: the bytes of a BMP file under its resource number.
struct EmbeddedBitmap {
    std::uint32_t id = 0;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// The program's bitmap resources on systems without resource sections: a table of BMP files
// that the build embeds (cmake/embed_bitmaps.cmake), decoded when asked for.
class EmbeddedResources : public Resources {
public:
    explicit EmbeddedResources(std::span<const EmbeddedBitmap> bitmaps) : bitmaps_(bitmaps) {}

    // The picture as 24-bit colours, palettised files looked up in their palette. False, leaving
    // `out` empty, when there is no picture with that number or its file cannot be read.
    bool LoadBitmapResource(std::uint32_t id, Bitmap& out) override;

private:
    std::span<const EmbeddedBitmap> bitmaps_;
};

} // namespace platform
