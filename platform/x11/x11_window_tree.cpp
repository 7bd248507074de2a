#include "platform/x11/x11_window_tree.h"

#include <X11/Xatom.h>

namespace platform::x11 {

namespace {

// Frames nest their client this deep at most (frame, wrapper, client).
constexpr int kClientSearchDepth = 3;
// No real window tree is deeper; a longer chain of parents is not followed.
constexpr std::size_t kMaxAncestors = 256;

// The window's children, bottom of the stacking order first, and its parent. False when gone.
bool QueryTree(X11Connection::Native& x, Window window, Window& parent,
               std::vector<Window>* children) {
    Window root = None;
    Window* list = nullptr;
    unsigned int count = 0;
    parent = None;
    if (XQueryTree(x.display, window, &root, &parent, &list, &count) == 0) {
        return false;
    }
    if (children != nullptr) {
        children->assign(list, list + count);
    }
    if (list != nullptr) {
        XFree(list);
    }
    return true;
}

Window FindClient(X11Connection::Native& x, Window window, int depth) {
    if (WmStateOf(x, window) >= 0) {
        return window;
    }
    if (depth == 0) {
        return None;
    }
    Window parent = None;
    std::vector<Window> children;
    if (!QueryTree(x, window, parent, &children)) {
        return None;
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (const Window client = FindClient(x, *it, depth - 1); client != None) {
            return client;
        }
    }
    return None;
}

} // namespace

bool ChildrenOf(X11Connection::Native& x, Window window, std::vector<Window>& children) {
    Window parent = None;
    if (!QueryTree(x, window, parent, &children)) {
        children.clear();
        return false;
    }
    return true;
}

bool HasEwmhWindowManager(X11Connection::Native& x) {
    std::vector<unsigned long> check;
    if (!ReadLongProperty(x, x.root, x.atoms.netSupportingWmCheck, XA_WINDOW, check) ||
        check.empty() || check[0] == None) {
        return false;
    }
    // A manager that exited leaves its root property behind; its check window is gone then.
    const Window checkWindow = check[0];
    return ReadLongProperty(x, checkWindow, x.atoms.netSupportingWmCheck, XA_WINDOW, check) &&
           !check.empty() && check[0] == checkWindow;
}

std::vector<Window> ListTopLevelWindows(X11Connection::Native& x) {
    std::vector<Window> windows;
    std::vector<unsigned long> stacking;
    if (HasEwmhWindowManager(x) &&
        ReadLongProperty(x, x.root, x.atoms.netClientListStacking, XA_WINDOW, stacking)) {
        // The list runs from the bottom up.
        windows.assign(stacking.rbegin(), stacking.rend());
        return windows;
    }
    Window parent = None;
    std::vector<Window> children;
    if (!QueryTree(x, x.root, parent, &children)) {
        return windows;
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x.display, *it, &attributes) == 0 ||
            attributes.map_state != IsViewable || attributes.override_redirect) {
            continue;
        }
        const Window client = ClientInside(x, *it);
        windows.push_back(client != None ? client : *it);
    }
    return windows;
}

bool AncestorPath(X11Connection::Native& x, Window window, std::vector<Window>& path) {
    path.clear();
    Window current = window;
    while (current != x.root) {
        Window parent = None;
        if (path.size() >= kMaxAncestors || !QueryTree(x, current, parent, nullptr) ||
            parent == None) {
            path.clear();
            return false;
        }
        path.push_back(current);
        current = parent;
    }
    return true;
}

Window TopLevelOfPath(X11Connection::Native& x, const std::vector<Window>& path) {
    if (path.empty()) {
        return None;
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (WmStateOf(x, *it) >= 0) {
            return *it;
        }
    }
    return path.back();
}

Window ClientInside(X11Connection::Native& x, Window rootChild) {
    return FindClient(x, rootChild, kClientSearchDepth);
}

long WmStateOf(X11Connection::Native& x, Window window) {
    std::vector<unsigned long> state;
    if (!ReadLongProperty(x, window, x.atoms.wmState, x.atoms.wmState, state) || state.empty()) {
        return -1;
    }
    return static_cast<long>(state[0]);
}

namespace {

// The window's inside in screen coordinates, and the width of the border around it.
bool InsideAndBorderOf(X11Connection::Native& x, Window window, Rect& inside, int& border) {
    Window root = None;
    int relativeX = 0;
    int relativeY = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int borderWidth = 0;
    unsigned int depth = 0;
    int insideX = 0;
    int insideY = 0;
    Window child = None;
    if (XGetGeometry(x.display, window, &root, &relativeX, &relativeY, &width, &height,
                     &borderWidth, &depth) == 0 ||
        XTranslateCoordinates(x.display, window, x.root, 0, 0, &insideX, &insideY, &child) == 0) {
        return false;
    }
    inside = Rect{insideX, insideY, insideX + static_cast<int>(width),
                  insideY + static_cast<int>(height)};
    border = static_cast<int>(borderWidth);
    return true;
}

} // namespace

bool InsideRectOf(X11Connection::Native& x, Window window, Rect& out) {
    int border = 0;
    return InsideAndBorderOf(x, window, out, border);
}

bool OuterRectOf(X11Connection::Native& x, Window window, Rect& out) {
    Rect inside;
    int border = 0;
    if (!InsideAndBorderOf(x, window, inside, border)) {
        return false;
    }
    out = Rect{inside.left - border, inside.top - border, inside.right + border,
               inside.bottom + border};
    return true;
}

bool HandleRectOf(X11Connection::Native& x, Window window, Rect& out) {
    if (window == x.root) {
        out = Rect{0, 0, DisplayWidth(x.display, x.screen), DisplayHeight(x.display, x.screen)};
        return true;
    }
    std::vector<Window> path;
    if (!AncestorPath(x, window, path)) {
        return false;
    }
    const Window measured = TopLevelOfPath(x, path) == window ? path.back() : window;
    return OuterRectOf(x, measured, out);
}

} // namespace platform::x11
