#include "ui/halftone_stretch.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// One source pixel's share in a target pixel, in units of 1 / targetLength of a source pixel.
struct Share {
    std::uint32_t source = 0;
    std::int64_t weight = 0;
};

// For each target pixel first .. first + count - 1 of an axis scaled from sourceLength to
// targetLength, the source pixels it covers and their weights. Measured in units of
// 1 / targetLength source pixels, target pixel t covers [t x sourceLength, (t + 1) x
// sourceLength) and source pixel s covers [s x targetLength, (s + 1) x targetLength); the
// weights of a target pixel add up to sourceLength.
std::vector<std::vector<Share>> AxisShares(std::int64_t sourceLength, std::int64_t targetLength,
                                           std::int64_t first, std::int64_t count) {
    std::vector<std::vector<Share>> shares(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t start = (first + i) * sourceLength;
        const std::int64_t end = start + sourceLength;
        for (std::int64_t s = start / targetLength; s * targetLength < end; ++s) {
            const std::int64_t overlap =
                std::min(end, (s + 1) * targetLength) - std::max(start, s * targetLength);
            if (overlap > 0) {
                shares[static_cast<std::size_t>(i)].push_back(
                    {static_cast<std::uint32_t>(s), overlap});
            }
        }
    }
    return shares;
}

} // namespace

screen::CxImage HalftoneStretch(const screen::CxImage& source, const StretchRegion& region) {
    screen::CxImage result;
    if (!source.IsValid() || region.width <= 0 || region.height <= 0 || region.left < 0 ||
        region.top < 0 || region.regionWidth <= 0 || region.regionHeight <= 0 ||
        region.left + region.regionWidth > region.width ||
        region.top + region.regionHeight > region.height ||
        screen::CxImage::ExceedsSizeLimit(region.regionWidth, region.regionHeight, 24) ||
        !result.Create(static_cast<std::uint32_t>(region.regionWidth),
                       static_cast<std::uint32_t>(region.regionHeight), 24)) {
        return {};
    }
    const std::int64_t sourceWidth = source.Width();
    const std::int64_t sourceHeight = source.Height();
    const auto columns = AxisShares(sourceWidth, region.width, region.left, region.regionWidth);
    const auto rows = AxisShares(sourceHeight, region.height, region.top, region.regionHeight);
    // The weights of a target pixel add up to sourceWidth x sourceHeight, below 2^32 for any
    // picture the size limit admits, so the sums of weight x 255 stay far from overflowing.
    const auto total = static_cast<std::uint64_t>(sourceWidth * sourceHeight);

    for (std::size_t y = 0; y < rows.size(); ++y) {
        std::uint8_t* out = result.Row(static_cast<std::uint32_t>(y));
        for (std::size_t x = 0; x < columns.size(); ++x) {
            std::uint64_t red = 0;
            std::uint64_t green = 0;
            std::uint64_t blue = 0;
            for (const Share& row : rows[y]) {
                for (const Share& column : columns[x]) {
                    const auto weight = static_cast<std::uint64_t>(row.weight * column.weight);
                    const platform::Colour colour =
                        source.GetPixelColour(column.source, row.source);
                    red += weight * platform::RedOf(colour);
                    green += weight * platform::GreenOf(colour);
                    blue += weight * platform::BlueOf(colour);
                }
            }
            out[3 * x] = static_cast<std::uint8_t>((blue + total / 2) / total);
            out[3 * x + 1] = static_cast<std::uint8_t>((green + total / 2) / total);
            out[3 * x + 2] = static_cast<std::uint8_t>((red + total / 2) / total);
        }
    }
    return result;
}

} // namespace ui
