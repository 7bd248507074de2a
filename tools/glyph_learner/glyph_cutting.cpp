#include "tools/glyph_learner/glyph_cutting.h"

#include "recog/binarise.h"
#include "recog/glyph_split.h"

#include <algorithm>
#include <cstdint>

namespace glyph_learner {

namespace {

screen::CxImage Copy(const game::Canvas& canvas, const platform::Rect& rect) {
    screen::CxImage image;
    image.Create(static_cast<std::uint32_t>(rect.right - rect.left + 1),
                 static_cast<std::uint32_t>(rect.bottom - rect.top + 1), 24);
    for (std::int32_t y = rect.top; y <= rect.bottom; ++y) {
        for (std::int32_t x = rect.left; x <= rect.right; ++x) {
            image.SetPixelColour(x - rect.left, y - rect.top, canvas.At(x, y));
        }
    }
    return image;
}

} // namespace

std::vector<screen::CxImage> CutGlyphs(const game::Canvas& canvas, const platform::Rect& rect,
                                       const recog::ReadingProfile& profile) {
    screen::CxImage image = Copy(canvas, rect);
    recog::BinariseByColour(image, profile.ink, profile.background, profile.tolerance);
    const std::vector<std::uint8_t> inkColumns = recog::InkColumns(image, profile.ink);
    const auto height = static_cast<std::int32_t>(image.Height());

    std::vector<screen::CxImage> boxes;
    std::int32_t x = 0;
    while (x < static_cast<std::int32_t>(image.Width())) {
        const std::int32_t start = recog::FindGlyphStart(inkColumns, x);
        const std::int32_t end = start < 0 ? -1 : recog::FindGlyphEnd(inkColumns, start + 1);
        if (start < 0 || end < 0) {
            break;
        }
        std::int32_t top = 0;
        std::int32_t bottom = height - 1;
        if (profile.trim) {
            const platform::Point first =
                recog::FindFirstPixel(image, profile.ink, start, end - 1, 0, height - 2, false);
            const platform::Point last =
                recog::FindFirstPixel(image, profile.ink, start, end - 1, 0, height - 2, true);
            if (first.y >= 0) {
                top = first.y;
                bottom = last.y;
            }
        }
        boxes.push_back(recog::CropImage(image, start, top, end, bottom));
        x = end + std::max(profile.gap, 0) - 1;
    }
    return boxes;
}

} // namespace glyph_learner
