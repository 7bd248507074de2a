/*
 * Gathers a window's base units, resolution and frame into one DialogMetrics. Each measurement
 * stands alone: when one fails, its fields keep their defaults or take a fallback and the rest are
 * still filled.
 */
#include "ui/win32/window_metrics.h"

#include "platform/win32/win32_handles.h"

namespace ui::win32 {

namespace {

// GetDpiForWindow exists from Windows 10 on; looked up so that the program starts on older ones.
UINT MonitorDpi(HWND window, int axis) {
    using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
    if (HMODULE user32 = GetModuleHandleA("user32.dll")) {
        const auto call = reinterpret_cast<GetDpiForWindowCall>(
            reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
        if (call != nullptr) {
            // A result of 0 means the window was not accepted; the screen's resolution is used
            // instead.
            if (const UINT dpi = call(window); dpi != 0) {
                return dpi;
            }
        }
    }
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, axis) : 0;
    if (screen != nullptr) {
        ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

} // namespace

DialogMetrics MeasureDialogWindow(HWND window) {
    DialogMetrics metrics;
    // Four horizontal and eight vertical dialog units are one base unit each.
    RECT units{0, 0, 4, 8};
    // MapDialogRect works only on dialog windows; for others the default base units remain.
    if (MapDialogRect(window, &units) && units.right > 0 && units.bottom > 0) {
        metrics.baseUnitX = units.right;
        metrics.baseUnitY = units.bottom;
    }
    metrics.dpiX = static_cast<std::int32_t>(MonitorDpi(window, LOGPIXELSX));
    metrics.dpiY = static_cast<std::int32_t>(MonitorDpi(window, LOGPIXELSY));

    RECT outer{};
    RECT client{};
    POINT origin{0, 0};
    if (GetWindowRect(window, &outer) && GetClientRect(window, &client) &&
        ClientToScreen(window, &origin)) {
        metrics.position = {outer.left, outer.top};
        // Client coordinates start at 0, so client.right is the width. With outer.left 100,
        // origin.x 108, client.right 300 and outer.right 416, the left and right frames are 8
        // each.
        metrics.frame = {origin.x - outer.left, origin.y - outer.top,
                         outer.right - (origin.x + client.right),
                         outer.bottom - (origin.y + client.bottom)};
    }
    metrics.handle = platform::win32::ToWindowHandle(window);
    return metrics;
}

} // namespace ui::win32
