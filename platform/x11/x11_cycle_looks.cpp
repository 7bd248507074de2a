#include "platform/x11/x11_cycle_looks.h"

#include "platform/x11/x11_window_tree.h"

#include <X11/Xatom.h>
#include <algorithm>

namespace platform::x11 {

namespace {

// Asks once per cycle: `field` holds the kept answer, `ask` fetches it from the server.
template <typename T, typename Ask> T Remembered(std::optional<T>* field, Ask ask) {
    if (field != nullptr && field->has_value()) {
        return **field;
    }
    const T answer = ask();
    if (field != nullptr) {
        *field = answer;
    }
    return answer;
}

} // namespace

void X11CycleLooks::Begin() {
    looks_.clear();
    active_ = true;
}

void X11CycleLooks::End() {
    looks_.clear();
    active_ = false;
}

X11CycleLooks::Look* X11CycleLooks::Kept(Window window) {
    return active_ ? &looks_[window] : nullptr;
}

bool X11CycleLooks::Attributes(Window window, XWindowAttributes& out) {
    Look* look = Kept(window);
    if (look == nullptr) {
        return XGetWindowAttributes(x_.display, window, &out) != 0;
    }
    const bool has = Remembered<bool>(&look->hasAttributes, [&] {
        return XGetWindowAttributes(x_.display, window, &look->attributes) != 0;
    });
    out = look->attributes;
    return has;
}

bool X11CycleLooks::Path(Window window, std::vector<Window>& out) {
    Look* look = Kept(window);
    if (look == nullptr) {
        return AncestorPath(x_, window, out);
    }
    const bool has =
        Remembered<bool>(&look->hasPath, [&] { return AncestorPath(x_, window, look->path); });
    out = look->path;
    return has;
}

long X11CycleLooks::WmState(Window window) {
    Look* look = Kept(window);
    return Remembered<long>(look != nullptr ? &look->wmState : nullptr,
                            [&] { return WmStateOf(x_, window); });
}

Window X11CycleLooks::TopLevelOfPath(const std::vector<Window>& path) {
    if (path.empty()) {
        return None;
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (WmState(*it) >= 0) {
            return *it;
        }
    }
    return path.back();
}

bool X11CycleLooks::IsHidden(Window window) {
    Look* look = Kept(window);
    return Remembered<bool>(look != nullptr ? &look->hidden : nullptr, [&] {
        std::vector<unsigned long> states;
        ReadLongProperty(x_, window, x_.atoms.netWmState, XA_ATOM, states);
        return std::find(states.begin(), states.end(), x_.atoms.netWmStateHidden) != states.end();
    });
}

bool X11CycleLooks::HandleRect(Window window, Rect& out) {
    Look* look = Kept(window);
    if (look == nullptr) {
        return AskHandleRect(window, out);
    }
    const bool has =
        Remembered<bool>(&look->hasRect, [&] { return AskHandleRect(window, look->rect); });
    out = look->rect;
    return has;
}

bool X11CycleLooks::AskHandleRect(Window window, Rect& out) {
    if (window == x_.root) {
        return HandleRectOf(x_, window, out);
    }
    std::vector<Window> path;
    if (!Path(window, path)) {
        return false;
    }
    const Window measured = TopLevelOfPath(path) == window ? path.back() : window;
    if (measured != path.back()) {
        return OuterRectOf(x_, measured, out);
    }
    // A child of the root: its position relative to its parent is its place on the screen, so
    // its geometry alone gives the outer rectangle, border included.
    Window root = None;
    int left = 0;
    int top = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (XGetGeometry(x_.display, measured, &root, &left, &top, &width, &height, &border, &depth) ==
        0) {
        return false;
    }
    const auto frame = static_cast<std::int32_t>(2 * border);
    out = Rect{left, top, left + static_cast<std::int32_t>(width) + frame,
               top + static_cast<std::int32_t>(height) + frame};
    return true;
}

} // namespace platform::x11
