/*
 * Paints in software by writing pixels into the picture that target_ points at. Copies, fills and
 * texts first reduce their area to what lies inside the picture, in 64-bit arithmetic so that
 * extreme 32-bit coordinates cannot overflow, and then loop over what is left. Lines are walked in
 * full instead and leave the clipping to the pixel setter. The target pointer is read anew in each
 * call, so a derived context may switch pictures between two calls.
 */
#include "ui/paint_context.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ui {

namespace {

// The part of [start, start + length) that lies in [0, limit), as a start and a length (0 when
// nothing is left).
struct Span {
    std::int64_t start = 0;
    std::int64_t length = 0;
};

// With start -3, length 10 and limit 5 the result is {0, 5}. A range wholly past the limit keeps
// its own start but gets length 0, so loops over it do not run; a negative length ends the same
// way.
Span ClipSpan(std::int64_t start, std::int64_t length, std::int64_t limit) {
    const std::int64_t first = std::max<std::int64_t>(start, 0);
    const std::int64_t last = std::min<std::int64_t>(start + length, limit);
    return {first, std::max<std::int64_t>(last - first, 0)};
}

// A weighted mean in 255ths, where adding 127 rounds to the nearest value: below 200, ink 0 and
// coverage 128 give (25400 + 127) / 255 = 100. Coverage 0 returns below exactly and 255 returns
// ink exactly.
std::uint8_t Blend(std::uint8_t below, std::uint8_t ink, std::uint8_t coverage) {
    return static_cast<std::uint8_t>((below * (255 - coverage) + ink * coverage + 127) / 255);
}

} // namespace

void PaintContext::Blit(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                        const screen::CxImage& source, std::int32_t sourceX, std::int32_t sourceY) {
    screen::CxImage& target = *target_;
    if (width <= 0 || height <= 0 || !target.IsValid() || !source.IsValid()) {
        return;
    }
    // Clip in source and target at once: a pixel is copied when it lies in both pictures.
    std::int64_t left = std::max<std::int64_t>({0, -std::int64_t{x}, -std::int64_t{sourceX}});
    // These bounds are offsets from the block's corner, valid in both pictures at once. With x =
    // -4, sourceX = 2, width 10 and a source 8 wide, left is 4 and right is 8 - 2 = 6, so source
    // columns 6 and 7 land in target columns 0 and 1.
    std::int64_t top = std::max<std::int64_t>({0, -std::int64_t{y}, -std::int64_t{sourceY}});
    const std::int64_t right = std::min<std::int64_t>(
        {width, std::int64_t{target.Width()} - x, std::int64_t{source.Width()} - sourceX});
    const std::int64_t bottom = std::min<std::int64_t>(
        {height, std::int64_t{target.Height()} - y, std::int64_t{source.Height()} - sourceY});
    if (left >= right || top >= bottom) {
        return;
    }
    // Two 24-bit pictures share the same three-byte pixels, so whole rows can be copied as bytes.
    // With another depth on either side each pixel has to go through its colour.
    const bool plainRows = target.BitsPerPixel() == 24 && source.BitsPerPixel() == 24;
    for (std::int64_t row = top; row < bottom; ++row) {
        const auto targetY = static_cast<std::uint32_t>(y + row);
        const auto sourceRow = static_cast<std::uint32_t>(sourceY + row);
        if (plainRows) {
            std::memcpy(target.Row(targetY) + 3 * (x + left),
                        source.Row(sourceRow) + 3 * (sourceX + left),
                        static_cast<std::size_t>(3 * (right - left)));
            continue;
        }
        for (std::int64_t column = left; column < right; ++column) {
            target.SetPixelColour(x + column, targetY,
                                  source.GetPixelColour(sourceX + column, sourceRow));
        }
    }
}

void PaintContext::FillRect(const platform::Rect& rect, platform::Colour colour) {
    screen::CxImage& target = *target_;
    // A reversed rectangle gives a negative length, which ClipSpan turns into 0, so nothing is
    // filled.
    const Span columns = ClipSpan(rect.left, std::int64_t{rect.right} - rect.left, target.Width());
    const Span rows = ClipSpan(rect.top, std::int64_t{rect.bottom} - rect.top, target.Height());
    for (std::int64_t y = rows.start; y < rows.start + rows.length; ++y) {
        for (std::int64_t x = columns.start; x < columns.start + columns.length; ++x) {
            target.SetPixelColour(x, y, colour);
        }
    }
}

void PaintContext::DrawLine(platform::Point from, platform::Point to, platform::Colour colour) {
    // Bresenham's walk over the longer axis; points outside the picture are ignored by
    // SetPixelColour.
    const std::int64_t dx = std::llabs(std::int64_t{to.x} - from.x);
    // dy is kept negative so that a single error term serves both axes: a step in x adds dy to it,
    // a step in y adds dx.
    const std::int64_t dy = -std::llabs(std::int64_t{to.y} - from.y);
    const std::int64_t stepX = from.x < to.x ? 1 : -1;
    const std::int64_t stepY = from.y < to.y ? 1 : -1;
    std::int64_t x = from.x;
    std::int64_t y = from.y;
    std::int64_t error = dx + dy;
    // The test comes before drawing, which is what leaves out the end point; a line with equal
    // ends draws nothing.
    while (x != to.x || y != to.y) {
        target_->SetPixelColour(x, y, colour);
        // Taken once for both tests, since the first may change error; when both hold, the step is
        // diagonal. From (0, 0) to (3, 1) error starts at 2, and the pixels drawn are (0, 0), (1,
        // 0) and (2, 1).
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void PaintContext::DrawText(std::string_view text, const platform::Font& font,
                            platform::Colour colour, const platform::Rect& rect,
                            platform::TextAlignment alignment) {
    screen::CxImage& target = *target_;
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    platform::TextCoverage ink;
    // The order matters: the size is checked in 64 bits before it is narrowed to 32 for
    // RenderText, and text_ is tested before it is used.
    if (text_ == nullptr || !target.IsValid() ||
        !platform::TextService::IsDrawableSize(width, height) ||
        !text_->RenderText(font, text, static_cast<std::int32_t>(width),
                           static_cast<std::int32_t>(height), alignment, ink)) {
        return;
    }
    const Span columns = ClipSpan(rect.left, ink.width, target.Width());
    const Span rows = ClipSpan(rect.top, ink.height, target.Height());
    for (std::int64_t y = rows.start; y < rows.start + rows.length; ++y) {
        for (std::int64_t x = columns.start; x < columns.start + columns.length; ++x) {
            // The coverage values lie row by row from the rectangle's corner, not the picture's.
            // Subtracting rect.left and rect.top keeps the glyphs in place when the left or top
            // part is clipped away.
            const std::uint8_t coverage =
                ink.values[static_cast<std::size_t>((y - rect.top) * ink.width + x - rect.left)];
            if (coverage == 0) {
                continue;
            }
            const platform::Colour below = target.GetPixelColour(x, y);
            target.SetPixelColour(
                x, y,
                platform::MakeColour(
                    Blend(platform::RedOf(below), platform::RedOf(colour), coverage),
                    Blend(platform::GreenOf(below), platform::GreenOf(colour), coverage),
                    Blend(platform::BlueOf(below), platform::BlueOf(colour), coverage)));
        }
    }
}

} // namespace ui
