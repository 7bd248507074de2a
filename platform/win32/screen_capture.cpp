#include "platform/win32/screen_capture.h"

#include "platform/win32/bitmap_pixels.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/win32_handles.h"

#include <algorithm>
#include <windows.h>

namespace platform::win32 {

bool Win32ScreenCapture::CaptureScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                           std::int32_t y2, Bitmap& out) {
    out = Bitmap{};
    const std::int64_t width = std::int64_t{x2} - x1 + 1;
    const std::int64_t height = std::int64_t{y2} - y1 + 1;
    if (!IsReadableSize(width, height)) {
        return false;
    }
    const WindowDc screen(GetDesktopWindow());
    if (!screen) {
        return false;
    }
    const MemoryDc memory(screen.Get());
    const GdiObject<HBITMAP> copy(
        CreateCompatibleBitmap(screen.Get(), static_cast<int>(width), static_cast<int>(height)));
    if (!memory || !copy) {
        return false;
    }
    {
        const Selection selected(memory.Get(), copy.Get());
        if (!selected) {
            return false;
        }
        // Only the part that lies on the screen is copied; the rest stays black.
        if (!PatBlt(memory.Get(), 0, 0, static_cast<int>(width), static_cast<int>(height),
                    BLACKNESS)) {
            return false;
        }
        const std::int64_t screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
        const std::int64_t screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
        const std::int64_t screenRight = screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const std::int64_t screenBottom = screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN);
        const std::int64_t left = std::max<std::int64_t>(x1, screenLeft);
        const std::int64_t top = std::max<std::int64_t>(y1, screenTop);
        const std::int64_t right = std::min<std::int64_t>(std::int64_t{x2} + 1, screenRight);
        const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y2} + 1, screenBottom);
        if (left < right && top < bottom &&
            !BitBlt(memory.Get(), static_cast<int>(left - x1), static_cast<int>(top - y1),
                    static_cast<int>(right - left), static_cast<int>(bottom - top), screen.Get(),
                    static_cast<int>(left), static_cast<int>(top), SRCCOPY)) {
            return false;
        }
    } // GetDIBits wants the bitmap out of every device context
    const int depth = GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES);
    return ReadBitmapPixels(screen.Get(), copy.Get(), depth, out);
}

void Win32ScreenCapture::DrawFrame(WindowHandle window, std::int32_t x1, std::int32_t y1,
                                   std::int32_t x2, std::int32_t y2, Colour colour) {
    const HWND target = ToHwnd(window);
    if (!IsWindow(target)) {
        return;
    }
    const WindowDc dc(target);
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, colour)); // COLORREF is 0x00BBGGRR too
    if (!dc || !pen) {
        return;
    }
    const Selection selected(dc.Get(), pen.Get());
    const POINT corners[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    Polyline(dc.Get(), corners, 5);
}

} // namespace platform::win32
