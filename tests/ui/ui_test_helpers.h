#pragma once

#include "platform/types.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <functional>

namespace ui::testing {

constexpr platform::Colour kWhite = platform::MakeColour(255, 255, 255);

// A 24-bit image whose pixel (x, y) is colourAt(x, y).
inline screen::CxImage MakeImage(std::uint32_t width, std::uint32_t height,
                                 const std::function<platform::Colour(int, int)>& colourAt) {
    screen::CxImage image;
    image.Create(width, height, 24);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            image.SetPixelColour(x, y, colourAt(static_cast<int>(x), static_cast<int>(y)));
        }
    }
    return image;
}

inline screen::CxImage SolidImage(std::uint32_t width, std::uint32_t height,
                                  platform::Colour colour) {
    return MakeImage(width, height, [&](int, int) { return colour; });
}

// Whether every pixel of the two images has the same colour (and their sizes agree).
inline bool SamePixels(const screen::CxImage& a, const screen::CxImage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    for (std::uint32_t y = 0; y < a.Height(); ++y) {
        for (std::uint32_t x = 0; x < a.Width(); ++x) {
            if (a.GetPixelColour(x, y) != b.GetPixelColour(x, y)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace ui::testing
