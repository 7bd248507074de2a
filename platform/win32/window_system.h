#pragma once

#include "platform/window_system.h"

namespace platform::win32 {

// The desktop's windows through user32. Each operation is the call named beside it in
// window_system.h; a handle that no longer names a window makes the call fail, which is
// reported as the documented failure value.
class Win32WindowSystem : public WindowSystem {
public:
    std::vector<WindowHandle> TopLevelWindows() override;
    std::vector<WindowHandle> DescendantWindows(WindowHandle parent) override;
    // The user32 queries read the window manager's shared state without a round trip to another
    // process: every answer stays fresh, and a query cycle keeps nothing.
    void BeginQueryCycle() override {}
    void EndQueryCycle() override {}
    bool IsWindow(WindowHandle window) override;
    std::string ClassName(WindowHandle window) override;
    std::string Title(WindowHandle window) override;
    bool WindowRect(WindowHandle window, Rect& out) override;
    bool IsVisible(WindowHandle window) override;
    bool IsMinimised(WindowHandle window) override;
    // GetParent for a window with the WS_CHILD style. A top-level window's GetParent is its
    // owner, which is no parent here.
    WindowHandle Parent(WindowHandle window) override;
    WindowHandle DesktopWindow() override;
    WindowHandle WindowFromPoint(Point screenPoint) override;
    WindowHandle FindTopLevelWindow(const std::string& className,
                                    const std::string& title) override;
    WindowHandle ForegroundWindow() override;
    bool SetForegroundWindow(WindowHandle window) override;
    bool BringWindowToTop(WindowHandle window) override;
    bool SetTopMost(WindowHandle window, bool topMost) override;
    bool ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) override;
    bool MoveWindow(WindowHandle window, const Rect& screenRect) override;
    bool ShowWindow(WindowHandle window, ShowCommand command) override;
};

} // namespace platform::win32
