#pragma once

#include "platform/gtk/gtk_own_windows.h"
#include "platform/window_system.h"

#include <set>

namespace platform::gtk {

// The desktop's windows for a GTK program: every call goes to the X11 window system, except the
// changes the program makes to its own windows (show, hide, minimise, restore, top-most,
// foreground), which go through GTK so that the toolkit's idea of the window stays true.
class GtkWindowSystem : public WindowSystem {
public:
    GtkWindowSystem(WindowSystem& x11, const GtkOwnWindows& ownWindows)
        : x11_(x11), ownWindows_(ownWindows) {}

    void BeginQueryCycle() override { x11_.BeginQueryCycle(); }
    void EndQueryCycle() override { x11_.EndQueryCycle(); }
    std::vector<WindowHandle> TopLevelWindows() override { return x11_.TopLevelWindows(); }
    std::vector<WindowHandle> DescendantWindows(WindowHandle parent) override {
        return x11_.DescendantWindows(parent);
    }
    bool IsWindow(WindowHandle window) override { return x11_.IsWindow(window); }
    std::string ClassName(WindowHandle window) override { return x11_.ClassName(window); }
    std::string Title(WindowHandle window) override { return x11_.Title(window); }
    bool WindowRect(WindowHandle window, Rect& out) override {
        return x11_.WindowRect(window, out);
    }
    bool IsVisible(WindowHandle window) override;
    bool IsMinimised(WindowHandle window) override;
    WindowHandle Parent(WindowHandle window) override { return x11_.Parent(window); }
    WindowHandle DesktopWindow() override { return x11_.DesktopWindow(); }
    WindowHandle WindowFromPoint(Point screenPoint) override {
        return x11_.WindowFromPoint(screenPoint);
    }
    WindowHandle FindTopLevelWindow(const std::string& className,
                                    const std::string& title) override {
        return x11_.FindTopLevelWindow(className, title);
    }
    WindowHandle ForegroundWindow() override { return x11_.ForegroundWindow(); }
    bool SetForegroundWindow(WindowHandle window) override;
    bool BringWindowToTop(WindowHandle window) override;
    bool SetTopMost(WindowHandle window, bool topMost) override;
    bool ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) override {
        return x11_.ResizeWindow(window, width, height);
    }
    bool MoveWindow(WindowHandle window, const Rect& screenRect) override {
        return x11_.MoveWindow(window, screenRect);
    }
    bool ShowWindow(WindowHandle window, ShowCommand command) override;

private:
    // Brings the window to the front, unless the program has hidden it.
    bool Present(WindowHandle window, GtkWindow* own);

    WindowSystem& x11_;
    const GtkOwnWindows& ownWindows_;
    // The own windows that the program has hidden and not shown again. Bringing one of them to
    // the front leaves it hidden, as on Windows. GTK would map it; the main window mapped so as
    // the notification-area menu opens (which first brings the window forward) can take the
    // menu's grab, and the choice the user then makes is lost.
    std::set<WindowHandle> hidden_;
};

} // namespace platform::gtk
