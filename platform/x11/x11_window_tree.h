#pragma once

// How the program's window handles map onto the X window tree.
//
// A window handle is an X window id. The top-level windows are the applications' own windows
// (the clients): with a reparenting window manager each sits inside a frame window that the
// manager created as a child of the root and that carries the decoration; without one, the
// client is the root's child itself. The window manager marks its clients with WM_STATE.
//
// A top-level window's rectangle is its frame's outer rectangle, border included: what the
// screen shows of the window and its decoration, like GetWindowRect's outer frame on Windows.
// Window-relative positions count from that corner, for captures and clicks alike, so a pixel
// found in a capture of the rectangle is clicked at the same place. Any other window's
// rectangle is its own outer rectangle (border included).

#include "platform/types.h"
#include "platform/x11/x11_native.h"

#include <vector>

namespace platform::x11 {

// X window ids have 29 bits. Larger handles name no window; they must not reach the protocol,
// which would cut them to 32 bits and perhaps hit another window.
constexpr WindowHandle kMaxXid = 0x1FFFFFFF;

inline bool IsXid(WindowHandle handle) {
    return handle != kNoWindow && handle <= kMaxXid;
}

// Whether a window manager that follows the EWMH conventions runs: its check window names
// itself.
bool HasEwmhWindowManager(X11Connection::Native& x);

// The top-level windows, top of the stacking order first. With a window manager: its client
// list in stacking order (minimised clients included). Without: the root's mapped children
// that are not override-redirect (menus, tooltips), each as the client inside it if there is
// one.
std::vector<Window> ListTopLevelWindows(X11Connection::Native& x);

// The window's children, bottom of the stacking order first. False when the window is gone.
bool ChildrenOf(X11Connection::Native& x, Window window, std::vector<Window>& children);

// The window and its ancestors below the root, the window first and the root's child last;
// empty for the root. False when the window is gone.
bool AncestorPath(X11Connection::Native& x, Window window, std::vector<Window>& path);

// The top-level window of an ancestor path: the outermost window on it that has WM_STATE, or
// the root's child when none has.
Window TopLevelOfPath(X11Connection::Native& x, const std::vector<Window>& path);

// The client inside a root child (a frame): the window itself or a descendant a few levels
// down that has WM_STATE. None when there is none.
Window ClientInside(X11Connection::Native& x, Window rootChild);

// The ICCCM state of a client: 1 normal, 3 iconic; -1 when it has no WM_STATE or is gone.
long WmStateOf(X11Connection::Native& x, Window window);

// The window's own outer rectangle (border included) in screen coordinates.
bool OuterRectOf(X11Connection::Native& x, Window window, Rect& out);
// The inside of the window (its border and any frame excluded), in screen coordinates.
bool InsideRectOf(X11Connection::Native& x, Window window, Rect& out);

// The rectangle of a window handle as described above; the root's is the screen.
bool HandleRectOf(X11Connection::Native& x, Window window, Rect& out);

} // namespace platform::x11
