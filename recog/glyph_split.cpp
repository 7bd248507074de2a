#include "recog/glyph_split.h"

#include <algorithm>
#include <cstring>

namespace recog {

namespace {

using screen::CxImage;

bool IsColour(const std::uint8_t* pixel, platform::Colour colour) {
    return pixel[0] == platform::BlueOf(colour) && pixel[1] == platform::GreenOf(colour) &&
           pixel[2] == platform::RedOf(colour);
}

bool ColumnHasInk(const CxImage& image, platform::Colour ink, std::int32_t x) {
    for (std::uint32_t y = 0; y < image.Height(); ++y) {
        if (IsColour(image.Row(y) + 3 * static_cast<std::size_t>(x), ink)) {
            return true;
        }
    }
    return false;
}

std::int32_t Width(const CxImage& image) {
    return image.BitsPerPixel() == 24 ? static_cast<std::int32_t>(image.Width()) : 0;
}

} // namespace

std::int32_t FindGlyphStart(const CxImage& image, platform::Colour ink, std::int32_t x) {
    bool blankSeen = false;
    for (std::int32_t column = std::max(x, 0); column < Width(image); ++column) {
        const bool hasInk = ColumnHasInk(image, ink, column);
        if (!hasInk) {
            blankSeen = true;
        } else if (blankSeen) {
            return column - 1;
        }
    }
    return -1;
}

std::int32_t FindGlyphEnd(const CxImage& image, platform::Colour ink, std::int32_t x) {
    for (std::int32_t column = std::max(x, 0); column < Width(image); ++column) {
        if (!ColumnHasInk(image, ink, column)) {
            return column;
        }
    }
    return -1;
}

platform::Point FindFirstPixel(const CxImage& image, platform::Colour colour, std::int32_t left,
                               std::int32_t right, std::int32_t top, std::int32_t bottom,
                               bool upward) {
    const std::int32_t lastColumn = Width(image) - 1;
    const std::int32_t lastRow = static_cast<std::int32_t>(image.Height()) - 1;
    left = std::max(left, 0);
    right = std::min(right, lastColumn);
    top = std::max(top, 0);
    bottom = std::min(bottom, lastRow);
    if (left > right || top > bottom) {
        return {-1, -1};
    }
    const std::int32_t step = upward ? -1 : 1;
    for (std::int32_t y = upward ? bottom : top; upward ? y >= top : y <= bottom; y += step) {
        const std::uint8_t* row = image.Row(static_cast<std::uint32_t>(y));
        for (std::int32_t x = left; x <= right; ++x) {
            if (IsColour(row + 3 * static_cast<std::size_t>(x), colour)) {
                return {x, y};
            }
        }
    }
    return {-1, -1};
}

CxImage CropImage(const CxImage& image, std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom) {
    CxImage box;
    if (left < 0 || top < 0 || left > right || top > bottom || right >= Width(image) ||
        bottom >= static_cast<std::int32_t>(image.Height())) {
        return box;
    }
    const auto width = static_cast<std::uint32_t>(right - left + 1);
    const auto height = static_cast<std::uint32_t>(bottom - top + 1);
    if (!box.Create(width, height, 24)) {
        return box;
    }
    for (std::uint32_t y = 0; y < height; ++y) {
        std::memcpy(box.Row(y), image.Row(static_cast<std::uint32_t>(top) + y) + 3 * left,
                    3 * std::size_t{width});
    }
    return box;
}

} // namespace recog
