#include "hosts/browser_frame/browser_zoom.h"

#include <algorithm>
#include <cstddef>

namespace game {

int ZoomIn(int percent) {
    for (const int step : kZoomSteps) {
        if (step > percent) {
            return step;
        }
    }
    return kZoomSteps.back();
}

int ZoomOut(int percent) {
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it) {
        if (*it < percent) {
            return *it;
        }
    }
    return kZoomSteps.front();
}

std::int32_t ZoomedExtent(std::int32_t pageExtent, int percent) {
    return static_cast<std::int32_t>(std::int64_t{pageExtent} * percent / 100);
}

bool PagePointAt(platform::Point content, int percent, std::int32_t pageWidth,
                 std::int32_t pageHeight, platform::Point& page) {
    if (percent <= 0 || content.x < 0 || content.y < 0 ||
        content.x >= ZoomedExtent(pageWidth, percent) ||
        content.y >= ZoomedExtent(pageHeight, percent)) {
        return false;
    }
    page = platform::Point{static_cast<std::int32_t>(std::int64_t{content.x} * 100 / percent),
                           static_cast<std::int32_t>(std::int64_t{content.y} * 100 / percent)};
    return true;
}

void DrawZoomedPage(const std::vector<std::uint32_t>& page, std::int32_t pageWidth,
                    std::int32_t pageHeight, int percent, platform::Colour fill,
                    platform::Bitmap& canvas) {
    if (canvas.width <= 0 || canvas.height <= 0 ||
        canvas.pixels.size() <
            static_cast<std::size_t>(canvas.width) * static_cast<std::size_t>(canvas.height)) {
        return;
    }
    const bool wholePage =
        pageWidth > 0 && pageHeight > 0 &&
        page.size() >= static_cast<std::size_t>(pageWidth) * static_cast<std::size_t>(pageHeight);
    if (wholePage && percent == kDefaultZoom) {
        // 1:1, the usual case: whole rows of the page.
        std::fill(canvas.pixels.begin(), canvas.pixels.end(), fill);
        const std::int32_t width = std::min(pageWidth, canvas.width);
        for (std::int32_t y = 0; y < std::min(pageHeight, canvas.height); ++y) {
            const auto from = page.begin() + static_cast<std::ptrdiff_t>(y) * pageWidth;
            std::copy(from, from + width,
                      canvas.pixels.begin() + static_cast<std::ptrdiff_t>(y) * canvas.width);
        }
        return;
    }
    for (std::int32_t y = 0; y < canvas.height; ++y) {
        auto row = canvas.pixels.begin() + static_cast<std::ptrdiff_t>(y) * canvas.width;
        for (std::int32_t x = 0; x < canvas.width; ++x) {
            platform::Point at;
            row[x] =
                wholePage && PagePointAt({x, y}, percent, pageWidth, pageHeight, at)
                    ? page[static_cast<std::size_t>(at.y) * static_cast<std::size_t>(pageWidth) +
                           static_cast<std::size_t>(at.x)]
                    : fill;
        }
    }
}

} // namespace game
