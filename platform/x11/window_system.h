#pragma once

#include "platform/window_system.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_windows.h"

namespace platform::x11 {

// The desktop's windows on X11 as the program sees them: the X windows (X11Windows), and for
// each Chromium top-level window the stand-in content child described in x11_content_window.h.
// Calls about a stand-in are answered here; every other call goes to the X windows, which
// refuse stand-in handles as they name no X window.
class X11WindowSystem : public WindowSystem {
public:
    explicit X11WindowSystem(X11Connection& connection);

    void BeginQueryCycle() override { windows_.BeginQueryCycle(); }
    void EndQueryCycle() override { windows_.EndQueryCycle(); }

    std::vector<WindowHandle> TopLevelWindows() override;
    std::vector<WindowHandle> DescendantWindows(WindowHandle parent) override;
    bool IsWindow(WindowHandle window) override;
    std::string ClassName(WindowHandle window) override;
    std::string Title(WindowHandle window) override;
    bool WindowRect(WindowHandle window, Rect& out) override;
    bool IsVisible(WindowHandle window) override;
    bool IsMinimised(WindowHandle window) override;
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

private:
    // A top-level window that shows a page has a stand-in.
    bool HasContent(WindowHandle window);

    X11Connection& connection_;
    X11Windows windows_;
};

} // namespace platform::x11
