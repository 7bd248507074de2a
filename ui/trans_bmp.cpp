#include "ui/trans_bmp.h"

#include "ui/halftone_stretch.h"

#include <algorithm>

namespace ui {

namespace {

constexpr platform::Colour kWhite = platform::MakeColour(255, 255, 255);

// The visible part of a width x height area at (x, y) on the target.
struct Visible {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool IsEmpty() const { return left >= right || top >= bottom; }
};

Visible VisiblePart(const screen::CxImage& target, std::int64_t x, std::int64_t y,
                    std::int64_t width, std::int64_t height) {
    return {std::max<std::int64_t>(x, 0), std::max<std::int64_t>(y, 0),
            std::min<std::int64_t>(x + width, target.Width()),
            std::min<std::int64_t>(y + height, target.Height())};
}

// The raster combination of the transparent draw, channel by channel:
// target XOR picture, AND mask, XOR picture. Where the mask is white the target comes back
// unchanged, where it is black the picture's pixel results; a grey mask takes the high bits
// from one and the low bits from the other.
platform::Colour Combine(platform::Colour target, platform::Colour picture, platform::Colour mask) {
    return ((target ^ picture) & mask) ^ picture;
}

} // namespace

PictureSize CTransBmp::GetSize() const {
    return {static_cast<std::int32_t>(picture_.Width()),
            static_cast<std::int32_t>(picture_.Height())};
}

screen::CxImage CTransBmp::CreateMask() const {
    screen::CxImage mask;
    if (IsEmpty() || !mask.Create(picture_.Width(), picture_.Height(), 1)) {
        return {};
    }
    mask.SetPaletteColour(1, kWhite);
    for (std::uint32_t y = 0; y < picture_.Height(); ++y) {
        for (std::uint32_t x = 0; x < picture_.Width(); ++x) {
            if ((picture_.GetPixelColour(x, y) & 0xFFFFFF) == kWhite) {
                mask.SetPixelIndex(x, y, 1);
            }
        }
    }
    return mask;
}

void CTransBmp::DrawTransparent(PaintContext& dc, std::int32_t x, std::int32_t y) const {
    screen::CxImage& target = dc.Image();
    const Visible visible = VisiblePart(target, x, y, picture_.Width(), picture_.Height());
    if (IsEmpty() || visible.IsEmpty()) {
        return;
    }
    const screen::CxImage mask = CreateMask();
    for (std::int64_t ty = visible.top; ty < visible.bottom; ++ty) {
        for (std::int64_t tx = visible.left; tx < visible.right; ++tx) {
            target.SetPixelColour(tx, ty,
                                  Combine(target.GetPixelColour(tx, ty),
                                          picture_.GetPixelColour(tx - x, ty - y),
                                          mask.GetPixelColour(tx - x, ty - y)));
        }
    }
}

void CTransBmp::DrawTransparentStretched(PaintContext& dc, std::int32_t x, std::int32_t y,
                                         std::int32_t width, std::int32_t height) const {
    screen::CxImage& target = dc.Image();
    const Visible visible = VisiblePart(target, x, y, width, height);
    if (IsEmpty() || width <= 0 || height <= 0 || visible.IsEmpty()) {
        return;
    }
    // Only the part of the stretched picture and mask that lands on the target is made.
    const StretchRegion region{width,
                               height,
                               visible.left - x,
                               visible.top - y,
                               visible.right - visible.left,
                               visible.bottom - visible.top};
    const screen::CxImage picture = HalftoneStretch(picture_, region);
    const screen::CxImage mask = HalftoneStretch(CreateMask(), region);
    if (!picture.IsValid() || !mask.IsValid()) {
        return;
    }
    for (std::int64_t ty = visible.top; ty < visible.bottom; ++ty) {
        for (std::int64_t tx = visible.left; tx < visible.right; ++tx) {
            const std::int64_t px = tx - visible.left;
            const std::int64_t py = ty - visible.top;
            target.SetPixelColour(tx, ty,
                                  Combine(target.GetPixelColour(tx, ty),
                                          picture.GetPixelColour(px, py),
                                          mask.GetPixelColour(px, py)));
        }
    }
}

} // namespace ui
