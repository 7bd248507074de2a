#pragma once

#include "screen/image/cx_image.h"

#include <cstdint>

namespace ui {

// A part of a picture scaled to another size.
struct StretchRegion {
    // The whole picture's size after scaling.
    std::int64_t width = 0;
    std::int64_t height = 0;
    // The part of the scaled picture that is wanted: its top-left corner and size.
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t regionWidth = 0;
    std::int64_t regionHeight = 0;
};

// The halftone stretch: `source` scaled to region.width x region.height with a box filter,
// of which only the region's pixels are made. Each target pixel is the average of the source
// area it covers, every source pixel weighted by the share of it that falls inside, rounded to
// the nearest value; shrinking therefore mixes neighbours, and a 1:1 scale copies. Only the
// wanted region is computed, so a huge scale of a small picture costs no more than its visible
// part. Returns a 24-bit image, empty when the source or region is empty or the region cannot
// be created.
screen::CxImage HalftoneStretch(const screen::CxImage& source, const StretchRegion& region);

} // namespace ui
