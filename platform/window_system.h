#pragma once

#include "platform/types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// How ShowWindow changes a window's state.
enum class ShowCommand {
    Hide,     // hidden; the next window becomes the foreground one if it was
    Show,     // shown in its current state and activated
    Minimise, // minimised (iconic); the next window becomes the foreground one if it was
    Restore,  // shown in its normal size and place, no longer minimised, and activated
};

// The desktop's windows as the window manager sees them: the top-level windows in Z-order,
// their children, names, rectangles and states, the foreground window, and the few changes
// the program makes to other programs' windows.
//
// Every query naming a window that no longer exists (or never did) returns the failure value
// stated for it (false, empty, kNoWindow) and has no other effect: a window may vanish between
// listing it and asking about it.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // A query cycle: from BeginQueryCycle to EndQueryCycle the backend may look at each window
    // once and answer IsWindow, IsVisible, IsMinimised, Parent and WindowRect from that look, so
    // that the checks of one reading share it. What ends a cycle: EndQueryCycle, the next
    // BeginQueryCycle, and any change the program makes to a window through this interface
    // (SetForegroundWindow, BringWindowToTop, SetTopMost, ResizeWindow, MoveWindow,
    // ShowWindow); answers are fresh after it. Changes made by other programs during a cycle may
    // show only after it ends, so a cycle must be short and must end before the program acts on
    // a window (a click) from positions learnt in it.
    virtual void BeginQueryCycle() = 0;
    virtual void EndQueryCycle() = 0;

    // The top-level windows, top of the Z-order first (EnumWindows), hidden and minimised ones
    // included; the desktop window itself is not listed.
    virtual std::vector<WindowHandle> TopLevelWindows() = 0;

    // Every descendant of `parent`: each child, top of its siblings' Z-order first, followed at
    // once by its own descendants (EnumChildWindows). Empty for a window that is gone.
    virtual std::vector<WindowHandle> DescendantWindows(WindowHandle parent) = 0;

    // Whether the handle still names a window (IsWindow). True for the desktop window.
    virtual bool IsWindow(WindowHandle window) = 0;

    // The window's class name (GetClassNameA) and title (GetWindowTextA), in full; callers that
    // read into a buffer of a set size cut the text themselves. Empty when the window is gone.
    virtual std::string ClassName(WindowHandle window) = 0;
    virtual std::string Title(WindowHandle window) = 0;

    // The outer rectangle in screen coordinates, frame included (GetWindowRect). A minimised
    // top-level window reports its iconic rectangle far outside the screen. False when gone.
    virtual bool WindowRect(WindowHandle window, Rect& out) = 0;

    // The window and all its ancestors have the visible style (IsWindowVisible). A minimised
    // window is still visible.
    virtual bool IsVisible(WindowHandle window) = 0;

    // The window has the minimised style, WS_MINIMIZE (IsIconic).
    virtual bool IsMinimised(WindowHandle window) = 0;

    // The parent of a child window (GetParent); kNoWindow for a top-level window and for a
    // window that is gone.
    virtual WindowHandle Parent(WindowHandle window) = 0;

    // The window that stands for the whole screen (GetDesktopWindow). Its rectangle is the
    // primary screen; it is the parent of no window that Parent reports.
    virtual WindowHandle DesktopWindow() = 0;

    // The deepest visible window under a screen point (WindowFromPoint): the top-most visible,
    // non-minimised top-level window containing it, then within it the top-most visible child
    // containing it, and so on down. The desktop window where no window covers the point;
    // kNoWindow for a point off the screen.
    virtual WindowHandle WindowFromPoint(Point screenPoint) = 0;

    // The first top-level window, in Z-order, whose class name and title equal the given ones,
    // ignoring letter case (FindWindowA with both names given); hidden windows are found too.
    virtual WindowHandle FindTopLevelWindow(const std::string& className,
                                            const std::string& title) = 0;

    // The window that receives the keyboard input (GetForegroundWindow); kNoWindow if none.
    virtual WindowHandle ForegroundWindow() = 0;

    // Makes the window's top-level window the foreground window (SetForegroundWindow). False
    // when the window is gone or the system refuses. On true, ForegroundWindow answers that
    // window at once: a backend whose window manager acts later waits for it (within a bound).
    virtual bool SetForegroundWindow(WindowHandle window) = 0;

    // Puts the window at the top of its Z-order band, among its siblings for a child
    // (BringWindowToTop). Does not change the foreground window.
    virtual bool BringWindowToTop(WindowHandle window) = 0;

    // Places the window top-most (above every other window) or back among the ordinary ones,
    // without moving or resizing it (SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST,
    // SWP_NOMOVE | SWP_NOSIZE).
    virtual bool SetTopMost(WindowHandle window, bool topMost) = 0;

    // Gives the window a new size, keeping its top-left corner and its place in the Z-order
    // (SetWindowPos with SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER).
    virtual bool ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) = 0;

    // Moves and sizes the window to `screenRect`, in screen coordinates for children too,
    // keeping its place in the Z-order (SetWindowPos with SWP_NOZORDER | SWP_NOOWNERZORDER).
    virtual bool MoveWindow(WindowHandle window, const Rect& screenRect) = 0;

    // ShowWindow with the given command; false when the window is gone.
    virtual bool ShowWindow(WindowHandle window, ShowCommand command) = 0;
};

} // namespace platform
