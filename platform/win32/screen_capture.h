#pragma once

#include "platform/screen_capture.h"
#include "platform/win32/capture_surface.h"

#include <windows.h>

namespace platform::win32 {

// Copies of the screen through the desktop window's device context (gdi32), and outlines drawn
// on a window's device context.
class Win32ScreenCapture : public ScreenCapture {
public:
    // BitBlt with SRCCOPY from GetWindowDC(GetDesktopWindow()): on a screen of more than 8 bits
    // into a 32-bit surface kept for the next copy of the same size, whose colours are written
    // into `out`'s own storage; at 8 bits or fewer into a compatible bitmap read with its
    // palette through GetDIBits. Areas larger than kMaxBitmapSide or kMaxBitmapPixels
    // (bitmap_pixels.h) fail.
    bool CaptureScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           Bitmap& out) override;

    // One Polyline through the four corners and back to the first, with a solid 1-pixel pen,
    // on GetWindowDC(window). Nothing happens for a window that is gone.
    void DrawFrame(WindowHandle window, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2, Colour colour) override;

private:
    // CaptureScreenRect without emptying `out` on failure.
    bool CopyScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        Bitmap& out);
    // The copy of the area at (x1, y1) on a screen of colours, `visible` being its part on the
    // screen.
    bool CopyColours(HDC screen, int depth, std::int32_t x1, std::int32_t y1, std::int32_t width,
                     std::int32_t height, const RECT& visible, Bitmap& out);

    CaptureSurface surface_;
};

} // namespace platform::win32
