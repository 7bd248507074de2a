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

std::int32_t Width(const CxImage& image) {
    return image.BitsPerPixel() == 24 ? static_cast<std::int32_t>(image.Width()) : 0;
}

} // namespace

std::vector<std::uint8_t> InkColumns(const CxImage& image, platform::Colour ink) {
    std::vector<std::uint8_t> columns(static_cast<std::size_t>(Width(image)), 0);
    for (std::uint32_t y = 0; y < image.Height() && !columns.empty(); ++y) {
        const std::uint8_t* pixel = image.Row(y);
        for (std::size_t x = 0; x < columns.size(); ++x, pixel += 3) {
            columns[x] |= IsColour(pixel, ink) ? 1 : 0;
        }
    }
    return columns;
}

std::int32_t FindGlyphStart(std::span<const std::uint8_t> inkColumns, std::int32_t x) {
    bool blankSeen = false;
    for (std::size_t column = static_cast<std::size_t>(std::max(x, 0)); column < inkColumns.size();
         ++column) {
        if (inkColumns[column] == 0) {
            blankSeen = true;
        } else if (blankSeen) {
            return static_cast<std::int32_t>(column) - 1;
        }
    }
    return -1;
}

std::int32_t FindGlyphEnd(std::span<const std::uint8_t> inkColumns, std::int32_t x) {
    for (std::size_t column = static_cast<std::size_t>(std::max(x, 0)); column < inkColumns.size();
         ++column) {
        if (inkColumns[column] == 0) {
            return static_cast<std::int32_t>(column);
        }
    }
    return -1;
}

std::int32_t FindGlyphStart(const CxImage& image, platform::Colour ink, std::int32_t x) {
    return FindGlyphStart(InkColumns(image, ink), x);
}

std::int32_t FindGlyphEnd(const CxImage& image, platform::Colour ink, std::int32_t x) {
    return FindGlyphEnd(InkColumns(image, ink), x);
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
