#pragma once

#include "platform/types.h"
#include "platform/window_system.h"

#include <optional>

namespace input {

// Game-window coordinates are relative to the top-left corner of the window's outer rectangle,
// read at the time of the call: a window that moved since it was captured takes the point
// along. Each conversion gives nothing when the window is gone.

// The window point in screen coordinates. For the desktop window this is the identity.
std::optional<platform::Point> WindowToScreen(platform::WindowSystem& windows,
                                              platform::WindowHandle window,
                                              platform::Point windowPoint);

// The screen point in the window's coordinates.
std::optional<platform::Point> ScreenToWindow(platform::WindowSystem& windows,
                                              platform::Point screenPoint,
                                              platform::WindowHandle window);

// 0 <= x <= right - left and 0 <= y <= bottom - top of the window's outer rectangle: one
// column and one row beyond the window's last still count. False when the window is gone.
bool IsInsideWindow(platform::WindowSystem& windows, platform::WindowHandle window,
                    platform::Point windowPoint);

// The top-level window that contains `window`: the last window of its parent chain below the
// desktop. No window for no window; the desktop window for the desktop window.
platform::WindowHandle GetTopLevelAncestor(platform::WindowSystem& windows,
                                           platform::WindowHandle window);

} // namespace input
