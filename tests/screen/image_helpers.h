#pragma once

#include "platform/types.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <vector>

namespace screen::testing {

// A 24-bit image whose pixel (x, y) is colourAt(x, y).
template <typename ColourAt>
CxImage MakeImage(std::uint32_t width, std::uint32_t height, ColourAt colourAt) {
    CxImage image;
    image.Create(width, height, 24);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            image.SetPixelColour(x, y, colourAt(x, y));
        }
    }
    return image;
}

inline CxImage SolidImage(std::uint32_t width, std::uint32_t height, platform::Colour colour) {
    return MakeImage(width, height, [&](std::uint32_t, std::uint32_t) { return colour; });
}

// Copies `part` into `image` with its top-left corner at (left, top).
inline void Paste(CxImage& image, const CxImage& part, std::uint32_t left, std::uint32_t top) {
    for (std::uint32_t y = 0; y < part.Height(); ++y) {
        for (std::uint32_t x = 0; x < part.Width(); ++x) {
            image.SetPixelColour(left + x, top + y, part.GetPixelColour(x, y));
        }
    }
}

// The search exactly as the algorithm reads: candidates row by row from the top, each row
// from the left; template pixels row by row, blue, green, red; a counter of differing pixels
// that rejects the candidate once it exceeds `allowed`. Returns the centre.
inline std::optional<platform::Point> ReferenceSearch(const CxImage& image, const CxImage& templ,
                                                      std::int32_t tolerance,
                                                      std::int64_t allowed) {
    const std::int64_t W = image.Width(), H = image.Height();
    const std::int64_t w = templ.Width(), h = templ.Height();
    if (!image.IsValid() || !templ.IsValid() || w > W || h > H) {
        return std::nullopt;
    }
    const bool exact = image.IsPalettised() || templ.IsPalettised();
    if (exact) {
        tolerance = 0;
        allowed = 0;
    }
    for (std::int64_t top = 0; top <= H - h; ++top) {
        for (std::int64_t left = 0; left <= W - w; ++left) {
            std::int64_t differing = 0;
            bool rejected = false;
            for (std::int64_t dy = 0; dy < h && !rejected; ++dy) {
                for (std::int64_t dx = 0; dx < w && !rejected; ++dx) {
                    const platform::Colour t = templ.GetPixelColour(dx, dy);
                    const platform::Colour i = image.GetPixelColour(left + dx, top + dy);
                    const bool differs =
                        std::abs(platform::BlueOf(t) - platform::BlueOf(i)) > tolerance ||
                        std::abs(platform::GreenOf(t) - platform::GreenOf(i)) > tolerance ||
                        std::abs(platform::RedOf(t) - platform::RedOf(i)) > tolerance;
                    if (differs && ++differing > allowed) {
                        rejected = true;
                    }
                }
            }
            if (!rejected && differing <= allowed) {
                return platform::Point{static_cast<std::int32_t>(left + w / 2),
                                       static_cast<std::int32_t>(top + h / 2)};
            }
        }
    }
    return std::nullopt;
}

} // namespace screen::testing

namespace platform {

// Lets test failures show points as (x, y).
inline void PrintTo(const Point& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

} // namespace platform
