#pragma once

#include "platform/text_service.h"
#include "platform/types.h"
#include "screen/image/cx_image.h"

#include <cstdint>
#include <string_view>

namespace ui {

// What a paint handler draws with: a picture and the text service that writes on it. It stands
// in for the platform's device context, so a paint is a picture a test can compare. Rectangles
// are left, top, right, bottom with right and bottom excluded. Everything is clipped to the
// picture; on an empty picture nothing happens.
class PaintContext {
public:
    // `text` may be null; then texts are not drawn.
    PaintContext(screen::CxImage& target, platform::TextService* text)
        : target_(&target), text_(text) {}
    virtual ~PaintContext() = default;
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;

    screen::CxImage& Image() { return *target_; }
    const screen::CxImage& Image() const { return *target_; }
    platform::TextService* Text() const { return text_; }

    // Copies `width` x `height` pixels of `source`, from (sourceX, sourceY), unscaled to (x, y).
    // Parts that lie outside either picture are left out.
    void Blit(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
              const screen::CxImage& source, std::int32_t sourceX, std::int32_t sourceY);

    void FillRect(const platform::Rect& rect, platform::Colour colour);

    // A line of a 1-pixel pen from `from` towards `to`; like the platform's line drawing, the
    // end point itself is not drawn.
    void DrawLine(platform::Point from, platform::Point to, platform::Colour colour);

    // Draws `text` as one line in `font` and `colour` with a transparent background, placed in
    // `rect` by `alignment` and cut off at its edges. Anti-aliased edges blend with what is
    // below.
    void DrawText(std::string_view text, const platform::Font& font, platform::Colour colour,
                  const platform::Rect& rect, platform::TextAlignment alignment);

protected:
    // For a context that chooses its picture after construction.
    explicit PaintContext(platform::TextService* text) : target_(&noPicture_), text_(text) {}
    void SetTarget(screen::CxImage& target) { target_ = &target; }
    void SetText(platform::TextService* text) { text_ = text; }

private:
    screen::CxImage noPicture_;
    screen::CxImage* target_;
    platform::TextService* text_;
};

} // namespace ui
