#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

// Absolute mouse coordinates travel as values 0..65535 across the primary screen. Windows
// divides the range into `extent` equal parts, one per pixel: value n lands on pixel
// floor(n * extent / 65536), clamped to the screen. 0 is the first pixel and 65535 the last.
//
// The inverse, ceil(pixel * 65536 / extent), is the smallest value landing on a pixel. Scaling
// by 65535 / (extent - 1) and truncating instead lands one pixel short whenever the truncation
// loses more than pixel / (extent - 1) of a pixel. That never happens on screens of up to 256
// pixels, but does on most larger ones: 10 columns of a 1280-pixel screen and 27 of a
// 1920-pixel one are missed, pixel 1 first (on 1920 it becomes 34, which lands on pixel 0).
constexpr std::int32_t PixelFromNormalised(std::int32_t normalised, std::int32_t extent) {
    if (extent <= 0) {
        return 0;
    }
    const std::int64_t product = static_cast<std::int64_t>(normalised) * extent;
    // Floor division, also for negative values, before clamping to the screen.
    const std::int64_t pixel = product >= 0 ? product / 65536 : -((-product + 65535) / 65536);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(pixel, 0, extent - 1));
}

// The smallest normalised value that lands on `pixel`, for 0 <= pixel < extent.
constexpr std::int32_t NormalisedFromPixel(std::int32_t pixel, std::int32_t extent) {
    if (extent <= 0) {
        return 0;
    }
    const std::int64_t value = (static_cast<std::int64_t>(pixel) * 65536 + extent - 1) / extent;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, 65535));
}

} // namespace platform
