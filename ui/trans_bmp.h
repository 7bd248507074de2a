#pragma once

#include "screen/image/cx_image.h"
#include "ui/paint_context.h"

#include <cstdint>

namespace ui {

struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// A picture drawn with pure white (255, 255, 255) as see-through, at its own size or stretched.
// An empty one holds no picture and draws nothing.
class CTransBmp {
public:
    CTransBmp() = default;
    explicit CTransBmp(screen::CxImage picture) : picture_(std::move(picture)) {}

    void SetPicture(screen::CxImage picture) { picture_ = std::move(picture); }
    void Empty() { picture_ = {}; }
    bool IsEmpty() const { return !picture_.IsValid(); }
    const screen::CxImage& Picture() const { return picture_; }

    // The picture's width and height; 0 x 0 when empty.
    PictureSize GetSize() const;

    // A new 1-bit picture of the same size whose pixels are 1 where this picture is pure white
    // and 0 elsewhere; palette entry 0 is black and entry 1 white, so read as colours the mask
    // is white where the picture is see-through. Empty when this picture is empty.
    screen::CxImage CreateMask() const;

    // Draws the picture at its own size with its top-left corner at (x, y).
    void DrawTransparent(PaintContext& dc, std::int32_t x, std::int32_t y) const;

    // Draws the whole picture scaled to width x height at (x, y), picture and mask each
    // averaged by the halftone stretch, so that at the borders of white areas the grey mask
    // mixes the target's and the picture's pixels.
    void DrawTransparentStretched(PaintContext& dc, std::int32_t x, std::int32_t y,
                                  std::int32_t width, std::int32_t height) const;

private:
    screen::CxImage picture_;
};

} // namespace ui
