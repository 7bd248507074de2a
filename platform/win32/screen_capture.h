#pragma once

#include "platform/screen_capture.h"

namespace platform::win32 {

// Copies of the screen through the desktop window's device context (gdi32), and outlines drawn
// on a window's device context.
class Win32ScreenCapture : public ScreenCapture {
public:
    // GetWindowDC(GetDesktopWindow()), CreateCompatibleDC, CreateCompatibleBitmap, BitBlt with
    // SRCCOPY, then GetDIBits at 24 bits, or with the palette on a screen of 8 bits or fewer.
    // Areas larger than kMaxBitmapSide or kMaxBitmapPixels (bitmap_pixels.h) fail.
    bool CaptureScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           Bitmap& out) override;

    // One Polyline through the four corners and back to the first, with a solid 1-pixel pen,
    // on GetWindowDC(window). Nothing happens for a window that is gone.
    void DrawFrame(WindowHandle window, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2, Colour colour) override;
};

} // namespace platform::win32
