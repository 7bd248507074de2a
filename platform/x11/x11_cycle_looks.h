#pragma once

#include "platform/types.h"
#include "platform/x11/x11_native.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::x11 {

// The answers about windows that a reading cycle needs over and over (ancestry, WM_STATE, map
// state, the EWMH hidden state, the rectangle), each asked of the server once per window while a
// cycle runs and kept until it ends. Outside a cycle every question goes to the server.
//
// What ends a cycle, dropping all that was learnt: End, the next Begin, and every change the
// program makes to a window (the owner calls End first). Changes that other programs make during
// a cycle are seen from the next cycle on; a cycle lasts one reading, about a millisecond.
class X11CycleLooks {
public:
    explicit X11CycleLooks(X11Connection::Native& x) : x_(x) {}

    void Begin();
    void End();

    // As XGetWindowAttributes; false when the window is gone.
    bool Attributes(Window window, XWindowAttributes& out);
    // As AncestorPath (x11_window_tree.h).
    bool Path(Window window, std::vector<Window>& out);
    // As WmStateOf.
    long WmState(Window window);
    // As TopLevelOfPath, with the WM_STATE answers above.
    Window TopLevelOfPath(const std::vector<Window>& path);
    // Whether _NET_WM_STATE holds _NET_WM_STATE_HIDDEN.
    bool IsHidden(Window window);
    // As HandleRectOf.
    bool HandleRect(Window window, Rect& out);

private:
    // What has been learnt of one window in this cycle; an empty field has not been asked yet.
    struct Look {
        std::optional<bool> hasAttributes;
        XWindowAttributes attributes{};
        std::optional<bool> hasPath;
        std::vector<Window> path;
        std::optional<long> wmState;
        std::optional<bool> hidden;
        std::optional<bool> hasRect;
        Rect rect;
    };

    // The window's record while a cycle runs, else null.
    Look* Kept(Window window);
    bool AskHandleRect(Window window, Rect& out);

    X11Connection::Native& x_;
    bool active_ = false;
    std::unordered_map<Window, Look> looks_;
};

} // namespace platform::x11
