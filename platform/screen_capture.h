#pragma once

#include "platform/bitmap.h"
#include "platform/types.h"

namespace platform {

// Copies of what the screen shows, and the debug outlines drawn on it.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;

    // Copies the screen area from (x1, y1) to (x2, y2), both corners included, in screen
    // coordinates, into `out` at the screen's depth. Parts beyond the screen read black. Returns
    // false, leaving `out` empty, when the copy fails.
    virtual bool CaptureScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                   std::int32_t y2, Bitmap& out) = 0;

    // Draws the 1-pixel outline of the rectangle from (x1, y1) to (x2, y2) in `colour`, in the
    // coordinates of `window` (its outer rectangle; the desktop window means the screen).
    virtual void DrawFrame(WindowHandle window, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                           std::int32_t y2, Colour colour) = 0;
};

} // namespace platform
