#include "input/window_coordinates.h"

#include "input/point_geometry.h"

#include <cstdint>

namespace input {

std::optional<platform::Point> WindowToScreen(platform::WindowSystem& windows,
                                              platform::WindowHandle window,
                                              platform::Point windowPoint) {
    platform::Rect rect;
    if (!windows.WindowRect(window, rect)) {
        return std::nullopt;
    }
    return platform::Point{ClampToCoordinate(std::int64_t{windowPoint.x} + rect.left),
                           ClampToCoordinate(std::int64_t{windowPoint.y} + rect.top)};
}

std::optional<platform::Point> ScreenToWindow(platform::WindowSystem& windows,
                                              platform::Point screenPoint,
                                              platform::WindowHandle window) {
    platform::Rect rect;
    if (!windows.WindowRect(window, rect)) {
        return std::nullopt;
    }
    return platform::Point{ClampToCoordinate(std::int64_t{screenPoint.x} - rect.left),
                           ClampToCoordinate(std::int64_t{screenPoint.y} - rect.top)};
}

bool IsInsideWindow(platform::WindowSystem& windows, platform::WindowHandle window,
                    platform::Point windowPoint) {
    platform::Rect rect;
    if (!windows.WindowRect(window, rect)) {
        return false;
    }
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    return 0 <= windowPoint.x && windowPoint.x <= width && 0 <= windowPoint.y &&
           windowPoint.y <= height;
}

platform::WindowHandle GetTopLevelAncestor(platform::WindowSystem& windows,
                                           platform::WindowHandle window) {
    if (window == platform::kNoWindow) {
        return platform::kNoWindow;
    }
    const platform::WindowHandle desktop = windows.DesktopWindow();
    while (window != desktop) {
        const platform::WindowHandle parent = windows.Parent(window);
        if (parent == platform::kNoWindow || parent == desktop) {
            break;
        }
        window = parent;
    }
    return window;
}

} // namespace input
