#include "platform/x11/window_system.h"

#include "platform/x11/x11_content_window.h"
#include "platform/x11/x11_native.h"
#include "platform/x11/x11_window_tree.h"

#include <algorithm>

namespace platform::x11 {

X11WindowSystem::X11WindowSystem(X11Connection& connection)
    : connection_(connection), windows_(connection) {}

bool X11WindowSystem::HasContent(WindowHandle window) {
    return windows_.IsTopLevel(window) && HasContentWindow(windows_.ClassName(window));
}

std::vector<WindowHandle> X11WindowSystem::TopLevelWindows() {
    return windows_.TopLevelWindows();
}

std::vector<WindowHandle> X11WindowSystem::DescendantWindows(WindowHandle parent) {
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

bool X11WindowSystem::IsWindow(WindowHandle window) {
    return windows_.IsWindow(IsContentHandle(window) ? OwnerOfContent(window) : window);
}

std::string X11WindowSystem::ClassName(WindowHandle window) {
    if (IsContentHandle(window)) {
        return IsWindow(window) ? kContentClassName : "";
    }
    return windows_.ClassName(window);
}

std::string X11WindowSystem::Title(WindowHandle window) {
    return windows_.Title(window);
}

bool X11WindowSystem::WindowRect(WindowHandle window, Rect& out) {
    if (IsContentHandle(window)) {
        // Worked out from the owner at each call, so the rectangle follows the owner when it moves
        // or is resized.
        return InsideRectOf(connection_.GetNative(), OwnerOfContent(window), out);
    }
    return windows_.WindowRect(window, out);
}

bool X11WindowSystem::IsVisible(WindowHandle window) {
    return windows_.IsVisible(IsContentHandle(window) ? OwnerOfContent(window) : window);
}

bool X11WindowSystem::IsMinimised(WindowHandle window) {
    return windows_.IsMinimised(window);
}

WindowHandle X11WindowSystem::Parent(WindowHandle window) {
    if (IsContentHandle(window)) {
        return IsWindow(window) ? OwnerOfContent(window) : kNoWindow;
    }
    return windows_.Parent(window);
}

WindowHandle X11WindowSystem::DesktopWindow() {
    return windows_.DesktopWindow();
}

WindowHandle X11WindowSystem::WindowFromPoint(Point screenPoint) {
    return windows_.WindowFromPoint(screenPoint);
}

WindowHandle X11WindowSystem::FindTopLevelWindow(const std::string& className,
                                                 const std::string& title) {
    return windows_.FindTopLevelWindow(className, title);
}

WindowHandle X11WindowSystem::ForegroundWindow() {
    return windows_.ForegroundWindow();
}

bool X11WindowSystem::SetForegroundWindow(WindowHandle window) {
    // From here down the calls change windows; each passes its arguments on and returns the result
    // of windows_ as it is.
    return windows_.SetForegroundWindow(window);
}

bool X11WindowSystem::BringWindowToTop(WindowHandle window) {
    return windows_.BringWindowToTop(window);
}

bool X11WindowSystem::SetTopMost(WindowHandle window, bool topMost) {
    return windows_.SetTopMost(window, topMost);
}

bool X11WindowSystem::ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) {
    return windows_.ResizeWindow(window, width, height);
}

bool X11WindowSystem::MoveWindow(WindowHandle window, const Rect& screenRect) {
    return windows_.MoveWindow(window, screenRect);
}

bool X11WindowSystem::ShowWindow(WindowHandle window, ShowCommand command) {
    return windows_.ShowWindow(window, command);
}

} // namespace platform::x11
