#pragma once

#include "platform/types.h"

#include <cstdint>
#include <vector>

namespace platform {

// A picture as the platform hands it over: a copy of the screen, a bitmap resource.
// Rows run top-down, `width` pixels each, no padding.
struct Bitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Depth of the device the picture comes from (1, 4, 8, 16, 24 or 32). Above 8 the pixels
    // hold colours; at 8 or below they hold indexes into `palette`.
    std::int32_t bitsPerPixel = 24;
    std::vector<std::uint32_t> pixels;
    std::vector<Colour> palette;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

} // namespace platform
