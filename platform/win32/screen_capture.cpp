#include "platform/win32/screen_capture.h"

#include "platform/win32/bitmap_pixels.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/win32_handles.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <windows.h>

namespace platform::win32 {

namespace {

// The part of the area from (x1, y1) to (x2, y2), corners included, that lies on the screen,
// with right and bottom excluded; empty when none does.
RECT VisiblePart(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::int64_t screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const std::int64_t screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const std::int64_t screenRight = screenLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const std::int64_t screenBottom = screenTop + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const std::int64_t left = std::max<std::int64_t>(x1, screenLeft);
    const std::int64_t top = std::max<std::int64_t>(y1, screenTop);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x2} + 1, screenRight);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y2} + 1, screenBottom);
    if (left >= right || top >= bottom) {
        return RECT{};
    }
    return RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                static_cast<LONG>(bottom)};
}

// The screen is copied in bands of at most this many bytes: each band's copy passes through
// the display system's buffers, and buffers this small are reused from one copy to the next
// where one buffer for a whole window would be new memory, handed out and given back, each time.
constexpr std::int64_t kBandBytes = 64 * 1024;

// Copies `visible` (screen coordinates) from the screen into `target`, whose top-left pixel
// shows (x1, y1); the rest of the target is made black first unless the copy covers it all.
bool CopyFromScreen(HDC screen, HDC target, std::int32_t x1, std::int32_t y1, std::int32_t width,
                    std::int32_t height, const RECT& visible) {
    const bool covered = visible.left == x1 && visible.top == y1 &&
                         visible.right - visible.left == width &&
                         visible.bottom - visible.top == height;
    if (!covered && !PatBlt(target, 0, 0, width, height, BLACKNESS)) {
        return false;
    }
    const LONG columns = visible.right - visible.left;
    const LONG band =
        static_cast<LONG>(std::max<std::int64_t>(1, kBandBytes / (4 * std::max<LONG>(columns, 1))));
    for (LONG top = visible.top; top < visible.bottom; top += band) {
        const LONG rows = std::min(band, visible.bottom - top);
        if (!BitBlt(target, visible.left - x1, top - y1, columns, rows, screen, visible.left, top,
                    SRCCOPY)) {
            return false;
        }
    }
    return true;
}

// A pixel of a 32-bit device-independent bitmap (0x00RRGGBB, the top byte unused) as a colour.
Colour FromDibPixel(std::uint32_t pixel) {
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

// The copy on a screen of 8 bits or fewer: indexes into the palette that comes with them.
bool CopyIndexes(HDC screen, int depth, std::int32_t x1, std::int32_t y1, std::int32_t width,
                 std::int32_t height, const RECT& visible, Bitmap& out) {
    const MemoryDc memory(screen);
    const GdiObject<HBITMAP> copy(CreateCompatibleBitmap(screen, width, height));
    if (!memory || !copy) {
        return false;
    }
    {
        const Selection selected(memory.Get(), copy.Get());
        if (!selected || !CopyFromScreen(screen, memory.Get(), x1, y1, width, height, visible)) {
            return false;
        }
    } // GetDIBits wants the bitmap out of every device context
    return ReadBitmapPixels(screen, copy.Get(), depth, out);
}

} // namespace

bool Win32ScreenCapture::CaptureScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                           std::int32_t y2, Bitmap& out) {
    if (!CopyScreenRect(x1, y1, x2, y2, out)) {
        out = Bitmap{};
        return false;
    }
    return true;
}

bool Win32ScreenCapture::CopyScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                        std::int32_t y2, Bitmap& out) {
    const std::int64_t width = std::int64_t{x2} - x1 + 1;
    const std::int64_t height = std::int64_t{y2} - y1 + 1;
    if (!IsReadableSize(width, height)) {
        return false;
    }
    const WindowDc screen(GetDesktopWindow());
    if (!screen) {
        return false;
    }
    const int depth = GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES);
    const RECT visible = VisiblePart(x1, y1, x2, y2);
    const auto w = static_cast<std::int32_t>(width);
    const auto h = static_cast<std::int32_t>(height);
    return depth > 8 ? CopyColours(screen.Get(), depth, x1, y1, w, h, visible, out)
                     : CopyIndexes(screen.Get(), depth, x1, y1, w, h, visible, out);
}

bool Win32ScreenCapture::CopyColours(HDC screen, int depth, std::int32_t x1, std::int32_t y1,
                                     std::int32_t width, std::int32_t height, const RECT& visible,
                                     Bitmap& out) {
    if (!surface_.Prepare(screen, width, height) ||
        !CopyFromScreen(screen, surface_.Dc(), x1, y1, width, height, visible)) {
        return false;
    }
    GdiFlush(); // the copy is in the surface's memory before it is read
    try {
        // Written into `out`'s own storage: a caller that keeps its bitmap reuses the memory.
        out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    out.width = width;
    out.height = height;
    out.bitsPerPixel = depth;
    out.palette.clear();
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t* source = surface_.Row(y);
        std::uint32_t* target = out.pixels.data() + static_cast<std::size_t>(y) * width;
        std::transform(source, source + width, target, FromDibPixel);
    }
    return true;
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
