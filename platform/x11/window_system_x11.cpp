#include "platform/x11/window_system_x11.h"

#include "platform/x11/x11_content_window.h"
#include "platform/x11/x11_native.h"
#include "platform/x11/x11_window_tree.h"

#include <algorithm>

namespace platform::x11 {

WindowSystemX11::WindowSystemX11(X11Connection& connection)
    : connection_(connection), windows_(connection) {}

bool WindowSystemX11::HasContent(WindowHandle window) {
    return windows_.IsTopLevel(window) && HasContentWindow(windows_.ClassName(window));
}

std::vector<WindowHandle> WindowSystemX11::TopLevelWindows() {
    return windows_.TopLevelWindows();
}

std::vector<WindowHandle> WindowSystemX11::DescendantWindows(WindowHandle parent) {
    std::vector<WindowHandle> listed = windows_.DescendantWindows(parent);
    if (parent != windows_.DesktopWindow()) {
        if (HasContent(parent)) {
            listed.insert(listed.begin(), ContentHandleOf(static_cast<Window>(parent)));
        }
        return listed;
    }
    // Of the desktop: each stand-in right after its top-level window.
    std::vector<WindowHandle> withContent;
    withContent.reserve(listed.size());
    const std::vector<WindowHandle> tops = windows_.TopLevelWindows();
    for (const WindowHandle window : listed) {
        withContent.push_back(window);
        // A listed top-level window needs no second look at its ancestry, only at its class.
        if (std::find(tops.begin(), tops.end(), window) != tops.end() &&
            HasContentWindow(windows_.ClassName(window))) {
            withContent.push_back(ContentHandleOf(static_cast<Window>(window)));
        }
    }
    return withContent;
}

bool WindowSystemX11::IsWindow(WindowHandle window) {
    return windows_.IsWindow(IsContentHandle(window) ? OwnerOfContent(window) : window);
}

std::string WindowSystemX11::ClassName(WindowHandle window) {
    if (IsContentHandle(window)) {
        return IsWindow(window) ? kContentClassName : "";
    }
    return windows_.ClassName(window);
}

std::string WindowSystemX11::Title(WindowHandle window) {
    return windows_.Title(window);
}

bool WindowSystemX11::WindowRect(WindowHandle window, Rect& out) {
    if (IsContentHandle(window)) {
        return InsideRectOf(connection_.GetNative(), OwnerOfContent(window), out);
    }
    return windows_.WindowRect(window, out);
}

bool WindowSystemX11::IsVisible(WindowHandle window) {
    return windows_.IsVisible(IsContentHandle(window) ? OwnerOfContent(window) : window);
}

bool WindowSystemX11::IsMinimised(WindowHandle window) {
    return windows_.IsMinimised(window);
}

WindowHandle WindowSystemX11::Parent(WindowHandle window) {
    if (IsContentHandle(window)) {
        return IsWindow(window) ? OwnerOfContent(window) : kNoWindow;
    }
    return windows_.Parent(window);
}

WindowHandle WindowSystemX11::DesktopWindow() {
    return windows_.DesktopWindow();
}

WindowHandle WindowSystemX11::WindowFromPoint(Point screenPoint) {
    return windows_.WindowFromPoint(screenPoint);
}

WindowHandle WindowSystemX11::FindTopLevelWindow(const std::string& className,
                                                 const std::string& title) {
    return windows_.FindTopLevelWindow(className, title);
}

WindowHandle WindowSystemX11::ForegroundWindow() {
    return windows_.ForegroundWindow();
}

bool WindowSystemX11::SetForegroundWindow(WindowHandle window) {
    return windows_.SetForegroundWindow(window);
}

bool WindowSystemX11::BringWindowToTop(WindowHandle window) {
    return windows_.BringWindowToTop(window);
}

bool WindowSystemX11::SetTopMost(WindowHandle window, bool topMost) {
    return windows_.SetTopMost(window, topMost);
}

bool WindowSystemX11::ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) {
    return windows_.ResizeWindow(window, width, height);
}

bool WindowSystemX11::MoveWindow(WindowHandle window, const Rect& screenRect) {
    return windows_.MoveWindow(window, screenRect);
}

bool WindowSystemX11::ShowWindow(WindowHandle window, ShowCommand command) {
    return windows_.ShowWindow(window, command);
}

} // namespace platform::x11
