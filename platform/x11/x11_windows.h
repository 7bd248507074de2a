#pragma once

#include "platform/window_system.h"
#include "platform/x11/x11_connection.h"

#include <memory>

namespace platform::x11 {

// The X windows as they are (Xlib, with the EWMH conventions when a window manager runs); the
// program sees them through X11WindowSystem, which adds stand-ins that X does not have.
// How the handles, top-level windows and rectangles map onto X windows is described in
// x11_window_tree.h. The calls map as follows:
//
// - TopLevelWindows: the window manager's _NET_CLIENT_LIST_STACKING, top first; without a
//   manager the root's mapped children (XQueryTree). A window that its program has hidden
//   (withdrawn) is no longer managed and not listed; minimised windows are.
// - DescendantWindows: XQueryTree, recursively; of the root: each top-level window followed by
//   its descendants.
// - ClassName: the class part of WM_CLASS. Title: _NET_WM_NAME, else WM_NAME, as UTF-8.
// - IsVisible: mapped and viewable, or inside a minimised (iconic) top-level window.
// - IsMinimised: WM_STATE is IconicState, or _NET_WM_STATE holds _NET_WM_STATE_HIDDEN.
// - Parent: the X parent of a child window; none for a top-level window.
// - WindowFromPoint: the deepest mapped window under the point; on a frame's decoration, the
//   top-level window inside the frame.
// - ForegroundWindow: _NET_ACTIVE_WINDOW; without a manager the top-level window holding the
//   input focus.
// - SetForegroundWindow: a _NET_ACTIVE_WINDOW request (which also raises the window); without a
//   manager, raise and set the input focus. It waits briefly until the change is seen.
// - BringWindowToTop: a _NET_RESTACK_WINDOW request, or XRaiseWindow.
// - SetTopMost: _NET_WM_STATE_ABOVE; without a manager a raise, as there is no top-most band.
// - ResizeWindow, MoveWindow: XMoveResizeWindow on the client, sized so that the frame gets
//   the asked outer size.
// - ShowWindow: withdraw, map, iconify (XIconifyWindow, which needs a window manager) or map
//   and activate.
//
// In a query cycle the state and rectangle questions share one look at each window
// (x11_cycle_looks.h); each change above ends the cycle before it acts.
class X11CycleLooks;

class X11Windows : public WindowSystem {
public:
    explicit X11Windows(X11Connection& connection);
    ~X11Windows() override;
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    void BeginQueryCycle() override;
    void EndQueryCycle() override;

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

    // Whether the window is a top-level window (a client of the window manager, or a child of
    // the root without one).
    bool IsTopLevel(WindowHandle window);

private:
    X11Connection& connection_;
    std::unique_ptr<X11CycleLooks> looks_;
};

} // namespace platform::x11
