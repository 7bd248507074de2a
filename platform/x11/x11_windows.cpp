#include "platform/x11/x11_windows.h"

#include "platform/x11/x11_browser_classes.h"
#include "platform/x11/x11_cycle_looks.h"
#include "platform/x11/x11_native.h"
#include "platform/x11/x11_window_manager_sync.h"
#include "platform/x11/x11_window_tree.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

namespace platform::x11 {

namespace {

using Native = X11Connection::Native;

// The window manager is another process: after a request, its answer is awaited this long.
constexpr std::chrono::milliseconds kSettleTimeout{500};
constexpr std::chrono::milliseconds kSettlePoll{2};
// A round trip through the window manager is answered at once by a manager that runs; the bound
// only matters when it hangs.
constexpr std::chrono::milliseconds kManagerAnswerTimeout{2000};

// EWMH source indication of a pager, whose requests act for the user and are not refused as
// focus stealing.
constexpr long kSourcePager = 2;
constexpr long kNetWmStateRemove = 0;
constexpr long kNetWmStateAdd = 1;
// X's largest window side.
constexpr std::int32_t kMaxSide = 32767;

// Waits until `done` holds or the settle time has passed; true when it holds.
template <typename Condition> bool WaitUntil(Native& x, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + kSettleTimeout;
    for (;;) {
        XSync(x.display, False);
        if (done()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(kSettlePoll);
    }
}

// A client message to the window manager about `window` (EWMH requests).
void SendWmRequest(Native& x, Window window, Atom type, long l0, long l1 = 0, long l2 = 0,
                   long l3 = 0) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    XSendEvent(x.display, x.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// Where a handle sits in the window tree.
struct Placement {
    Window window = None;
    std::vector<Window> path; // the window up to the root's child
    Window topLevel = None;

    bool IsTopLevel() const { return window == topLevel; }
    // A top-level window inside a window manager's frame.
    bool IsFramed() const { return IsTopLevel() && path.size() > 1; }
    Window RootChild() const { return path.back(); }
};

// False for the root, for a handle that is no X id and for a window that is gone.
bool Locate(Native& x, X11CycleLooks& looks, WindowHandle handle, Placement& out) {
    if (!IsXid(handle) || handle == x.root) {
        return false;
    }
    out.window = static_cast<Window>(handle);
    if (!looks.Path(out.window, out.path) || out.path.empty()) {
        return false;
    }
    out.topLevel = looks.TopLevelOfPath(out.path);
    return true;
}

bool IsMappedAndViewable(X11CycleLooks& looks, Window window) {
    XWindowAttributes attributes{};
    return looks.Attributes(window, attributes) && attributes.map_state == IsViewable;
}

bool IsNotMapped(X11CycleLooks& looks, Window window) {
    XWindowAttributes attributes{};
    return !looks.Attributes(window, attributes) || attributes.map_state == IsUnmapped;
}

// The size of the inside of the window (its border and any frame excluded).
bool InsideSize(Native& x, Window window, std::int32_t& width, std::int32_t& height) {
    Window root = None;
    int relativeX = 0;
    int relativeY = 0;
    unsigned int insideWidth = 0;
    unsigned int insideHeight = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (XGetGeometry(x.display, window, &root, &relativeX, &relativeY, &insideWidth, &insideHeight,
                     &border, &depth) == 0) {
        return false;
    }
    width = static_cast<std::int32_t>(insideWidth);
    height = static_cast<std::int32_t>(insideHeight);
    return true;
}

// The inside size that gives the window the outer size asked for, keeping what its border and
// frame add now.
bool InsideSizeFor(Native& x, Window window, std::int32_t outerWidth, std::int32_t outerHeight,
                   unsigned int& width, unsigned int& height) {
    Rect outer;
    std::int32_t insideWidth = 0;
    std::int32_t insideHeight = 0;
    if (!HandleRectOf(x, window, outer) || !InsideSize(x, window, insideWidth, insideHeight)) {
        return false;
    }
    const std::int64_t extraWidth = std::int64_t{outer.Width()} - insideWidth;
    const std::int64_t extraHeight = std::int64_t{outer.Height()} - insideHeight;
    width =
        static_cast<unsigned int>(std::clamp<std::int64_t>(outerWidth - extraWidth, 1, kMaxSide));
    height =
        static_cast<unsigned int>(std::clamp<std::int64_t>(outerHeight - extraHeight, 1, kMaxSide));
    return true;
}

bool HasNetWmState(Native& x, Window window, Atom state) {
    std::vector<unsigned long> states;
    ReadLongProperty(x, window, x.atoms.netWmState, XA_ATOM, states);
    return std::find(states.begin(), states.end(), state) != states.end();
}

std::string WmNameAsUtf8(Native& x, Window window) {
    XTextProperty property{};
    if (XGetWMName(x.display, window, &property) == 0 || property.value == nullptr) {
        return {};
    }
    std::string title;
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(x.display, &property, &list, &count) >= Success &&
        list != nullptr) {
        for (int i = 0; i < count; ++i) {
            title += list[i];
        }
        XFreeStringList(list);
    } else {
        title.assign(reinterpret_cast<const char*>(property.value), property.nitems);
    }
    XFree(property.value);
    return title;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char p, char q) {
        return std::tolower(static_cast<unsigned char>(p)) ==
               std::tolower(static_cast<unsigned char>(q));
    });
}

void AppendDescendants(Native& x, Window window, std::vector<WindowHandle>& out) {
    std::vector<Window> children;
    if (!ChildrenOf(x, window, children)) {
        return; // gone meanwhile: nothing below it either
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        out.push_back(*it);
        AppendDescendants(x, *it, out);
    }
}

} // namespace

X11Windows::X11Windows(X11Connection& connection)
    : connection_(connection), looks_(std::make_unique<X11CycleLooks>(connection.GetNative())) {}

X11Windows::~X11Windows() = default;

void X11Windows::BeginQueryCycle() {
    looks_->Begin();
}

void X11Windows::EndQueryCycle() {
    looks_->End();
}

std::vector<WindowHandle> X11Windows::TopLevelWindows() {
    const std::vector<Window> windows = ListTopLevelWindows(connection_.GetNative());
    return std::vector<WindowHandle>(windows.begin(), windows.end());
}

std::vector<WindowHandle> X11Windows::DescendantWindows(WindowHandle parent) {
    Native& x = connection_.GetNative();
    std::vector<WindowHandle> out;
    if (!IsXid(parent)) {
        return out;
    }
    if (parent == x.root) {
        for (const Window top : ListTopLevelWindows(x)) {
            out.push_back(top);
            AppendDescendants(x, top, out);
        }
        return out;
    }
    AppendDescendants(x, static_cast<Window>(parent), out);
    return out;
}

bool X11Windows::IsTopLevel(WindowHandle window) {
    Placement place;
    return Locate(connection_.GetNative(), *looks_, window, place) && place.IsTopLevel();
}

bool X11Windows::IsWindow(WindowHandle window) {
    if (!IsXid(window)) {
        return false;
    }
    XWindowAttributes attributes{};
    return looks_->Attributes(static_cast<Window>(window), attributes);
}

std::string X11Windows::ClassName(WindowHandle window) {
    Native& x = connection_.GetNative();
    if (!IsXid(window)) {
        return {};
    }
    XClassHint hint{};
    if (XGetClassHint(x.display, static_cast<Window>(window), &hint) == 0) {
        return {};
    }
    const std::string name = WindowsClassName(hint.res_class != nullptr ? hint.res_class : "");
    if (hint.res_name != nullptr) {
        XFree(hint.res_name);
    }
    if (hint.res_class != nullptr) {
        XFree(hint.res_class);
    }
    return name;
}

std::string X11Windows::Title(WindowHandle window) {
    Native& x = connection_.GetNative();
    if (!IsXid(window)) {
        return {};
    }
    std::string title;
    if (ReadByteProperty(x, static_cast<Window>(window), x.atoms.netWmName, x.atoms.utf8String,
                         title)) {
        return title;
    }
    return WmNameAsUtf8(x, static_cast<Window>(window));
}

bool X11Windows::WindowRect(WindowHandle window, Rect& out) {
    if (!IsXid(window)) {
        return false;
    }
    return looks_->HandleRect(static_cast<Window>(window), out);
}

bool X11Windows::IsVisible(WindowHandle window) {
    Native& x = connection_.GetNative();
    if (window == x.root) {
        return true;
    }
    Placement place;
    if (!Locate(x, *looks_, window, place)) {
        return false;
    }
    if (IsMappedAndViewable(*looks_, place.window)) {
        return true;
    }
    // A minimised window keeps its visible style on Windows, and so do its children; the
    // window manager has unmapped it (or its frame) instead.
    if (looks_->WmState(place.topLevel) != IconicState) {
        return false;
    }
    for (const Window inside : place.path) {
        if (inside == place.topLevel) {
            return true;
        }
        if (IsNotMapped(*looks_, inside)) {
            return false;
        }
    }
    return false;
}

bool X11Windows::IsMinimised(WindowHandle window) {
    Native& x = connection_.GetNative();
    if (!IsXid(window) || window == x.root) {
        return false;
    }
    // The ICCCM iconic state, or the EWMH hidden state that managers set on minimised clients.
    const auto client = static_cast<Window>(window);
    return looks_->WmState(client) == IconicState || looks_->IsHidden(client);
}

WindowHandle X11Windows::Parent(WindowHandle window) {
    Placement place;
    if (!Locate(connection_.GetNative(), *looks_, window, place) || place.IsTopLevel() ||
        place.path.size() < 2) {
        return kNoWindow;
    }
    return place.path[1];
}

WindowHandle X11Windows::DesktopWindow() {
    return connection_.GetNative().root;
}

WindowHandle X11Windows::WindowFromPoint(Point screenPoint) {
    Native& x = connection_.GetNative();
    if (screenPoint.x < 0 || screenPoint.y < 0 ||
        screenPoint.x >= DisplayWidth(x.display, x.screen) ||
        screenPoint.y >= DisplayHeight(x.display, x.screen)) {
        return kNoWindow;
    }
    // Down the mapped windows under the point, the root's child first.
    std::vector<Window> chain;
    Window current = x.root;
    while (chain.size() < 256) {
        int insideX = 0;
        int insideY = 0;
        Window child = None;
        if (XTranslateCoordinates(x.display, x.root, current, screenPoint.x, screenPoint.y,
                                  &insideX, &insideY, &child) == 0 ||
            child == None) {
            break;
        }
        chain.push_back(child);
        current = child;
    }
    if (chain.empty()) {
        return x.root;
    }
    for (const Window window : chain) {
        if (WmStateOf(x, window) >= 0) {
            return chain.back(); // inside a top-level window
        }
    }
    // On a frame's decoration, which belongs to the window inside the frame.
    const Window client = ClientInside(x, chain.front());
    return client != None ? client : chain.back();
}

WindowHandle X11Windows::FindTopLevelWindow(const std::string& className,
                                            const std::string& title) {
    for (const WindowHandle top : TopLevelWindows()) {
        if (EqualIgnoringCase(ClassName(top), className) && EqualIgnoringCase(Title(top), title)) {
            return top;
        }
    }
    return kNoWindow;
}

WindowHandle X11Windows::ForegroundWindow() {
    Native& x = connection_.GetNative();
    std::vector<unsigned long> active;
    if (HasEwmhWindowManager(x) &&
        ReadLongProperty(x, x.root, x.atoms.netActiveWindow, XA_WINDOW, active) &&
        !active.empty()) {
        return IsXid(active[0]) ? active[0] : kNoWindow;
    }
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(x.display, &focus, &revertTo);
    if (focus == None || focus == PointerRoot || focus == x.root) {
        return kNoWindow;
    }
    std::vector<Window> path;
    if (!AncestorPath(x, focus, path)) {
        return kNoWindow;
    }
    return TopLevelOfPath(x, path);
}

bool X11Windows::SetForegroundWindow(WindowHandle window) {
    // A change ends the cycle: what it learnt of the windows may no longer hold.
    looks_->End();
    Native& x = connection_.GetNative();
    Placement place;
    if (!Locate(x, *looks_, window, place)) {
        return false;
    }
    const Window top = place.topLevel;
    if (HasEwmhWindowManager(x)) {
        SendWmRequest(x, top, x.atoms.netActiveWindow, kSourcePager, CurrentTime,
                      static_cast<long>(ForegroundWindow()));
        // Like Windows, return with the window in front. The manager names the active window
        // only when it handles the focus events that its own focus changes cause, which queue
        // behind our request; so the name read right away may still be an earlier window's (a
        // window mapped just before is focused after our request, say). After a round trip
        // that the manager answers after our request, and a second one behind the focus
        // events that the first let through, the name read is settled.
        SyncWithWindowManager(x, kManagerAnswerTimeout);
        SyncWithWindowManager(x, kManagerAnswerTimeout);
        return WaitUntil(x, [&] { return ForegroundWindow() == top; });
    }
    X11ErrorTrap trap(x.display);
    XRaiseWindow(x.display, place.RootChild());
    XSetInputFocus(x.display, top, RevertToParent, CurrentTime);
    return !trap.SyncAndFailed();
}

bool X11Windows::BringWindowToTop(WindowHandle window) {
    looks_->End();
    Native& x = connection_.GetNative();
    Placement place;
    if (!Locate(x, *looks_, window, place)) {
        return false;
    }
    if (place.IsTopLevel() && HasEwmhWindowManager(x)) {
        SendWmRequest(x, place.window, x.atoms.netRestackWindow, kSourcePager, None, Above);
        WaitUntil(x, [&] {
            const std::vector<Window> tops = ListTopLevelWindows(x);
            return !tops.empty() && tops.front() == place.window;
        });
        return true;
    }
    X11ErrorTrap trap(x.display);
    XRaiseWindow(x.display, place.IsTopLevel() ? place.RootChild() : place.window);
    return !trap.SyncAndFailed();
}

bool X11Windows::SetTopMost(WindowHandle window, bool topMost) {
    looks_->End();
    Native& x = connection_.GetNative();
    Placement place;
    if (!Locate(x, *looks_, window, place) || !place.IsTopLevel()) {
        return false;
    }
    if (HasEwmhWindowManager(x)) {
        SendWmRequest(x, place.window, x.atoms.netWmState,
                      topMost ? kNetWmStateAdd : kNetWmStateRemove,
                      static_cast<long>(x.atoms.netWmStateAbove), 0, kSourcePager);
        WaitUntil(
            x, [&] { return HasNetWmState(x, place.window, x.atoms.netWmStateAbove) == topMost; });
        return true;
    }
    // Without a window manager there is no band of top-most windows: the window goes on top.
    X11ErrorTrap trap(x.display);
    if (topMost) {
        XRaiseWindow(x.display, place.RootChild());
    }
    return !trap.SyncAndFailed();
}

bool X11Windows::ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) {
    looks_->End();
    Native& x = connection_.GetNative();
    Placement place;
    unsigned int insideWidth = 0;
    unsigned int insideHeight = 0;
    if (!Locate(x, *looks_, window, place) ||
        !InsideSizeFor(x, place.window, width, height, insideWidth, insideHeight)) {
        return false;
    }
    X11ErrorTrap trap(x.display);
    // A framed window asks its manager, which keeps the frame's top-left corner.
    XResizeWindow(x.display, place.window, insideWidth, insideHeight);
    if (trap.SyncAndFailed()) {
        return false;
    }
    if (place.IsFramed()) {
        WaitUntil(x, [&] {
            std::int32_t w = 0;
            std::int32_t h = 0;
            return InsideSize(x, place.window, w, h) &&
                   w == static_cast<std::int32_t>(insideWidth) &&
                   h == static_cast<std::int32_t>(insideHeight);
        });
    }
    return true;
}

bool X11Windows::MoveWindow(WindowHandle window, const Rect& screenRect) {
    looks_->End();
    Native& x = connection_.GetNative();
    Placement place;
    unsigned int insideWidth = 0;
    unsigned int insideHeight = 0;
    if (!Locate(x, *looks_, window, place) ||
        !InsideSizeFor(x, place.window, screenRect.Width(), screenRect.Height(), insideWidth,
                       insideHeight)) {
        return false;
    }
    X11ErrorTrap trap(x.display);
    if (!place.IsFramed()) {
        // A position relative to the parent's inside, for the outer corner.
        const Window parent = place.path.size() > 1 ? place.path[1] : x.root;
        int parentX = 0;
        int parentY = 0;
        Window child = None;
        if (XTranslateCoordinates(x.display, parent, x.root, 0, 0, &parentX, &parentY, &child) ==
            0) {
            return false;
        }
        XMoveResizeWindow(x.display, place.window, screenRect.left - parentX,
                          screenRect.top - parentY, insideWidth, insideHeight);
        return !trap.SyncAndFailed();
    }
    // A framed window asks for its own position; with the usual north-west gravity the manager
    // puts the frame's corner there. Another gravity is corrected by the difference seen.
    XMoveResizeWindow(x.display, place.window, screenRect.left, screenRect.top, insideWidth,
                      insideHeight);
    if (trap.SyncAndFailed()) {
        return false;
    }
    Rect placed;
    const auto arrived = [&] {
        return HandleRectOf(x, place.window, placed) && placed.left == screenRect.left &&
               placed.top == screenRect.top && placed.Width() == screenRect.Width() &&
               placed.Height() == screenRect.Height();
    };
    if (!WaitUntil(x, arrived) && HandleRectOf(x, place.window, placed)) {
        XMoveWindow(x.display, place.window, 2 * screenRect.left - placed.left,
                    2 * screenRect.top - placed.top);
        WaitUntil(x, arrived);
    }
    return true;
}

bool X11Windows::ShowWindow(WindowHandle window, ShowCommand command) {
    looks_->End();
    Native& x = connection_.GetNative();
    Placement place;
    if (!Locate(x, *looks_, window, place)) {
        return false;
    }
    const Window target = place.window;
    const bool managed = place.IsTopLevel() && HasEwmhWindowManager(x);
    switch (command) {
    case ShowCommand::Hide:
        if (place.IsTopLevel()) {
            // Withdrawn, so that the window manager lets go of it too.
            XWithdrawWindow(x.display, target, x.screen);
        } else {
            XUnmapWindow(x.display, target);
        }
        WaitUntil(x, [&] { return !IsMappedAndViewable(*looks_, target); });
        return true;
    case ShowCommand::Show:
        if (WmStateOf(x, target) == IconicState) {
            return true; // shown in its current state: still minimised
        }
        XMapWindow(x.display, target);
        WaitUntil(x, [&] { return IsMappedAndViewable(*looks_, target); });
        if (place.IsTopLevel()) {
            SetForegroundWindow(target);
        }
        return true;
    case ShowCommand::Minimise:
        if (place.IsTopLevel()) {
            // A request to the window manager; without one nothing changes.
            XIconifyWindow(x.display, target, x.screen);
            if (managed) {
                WaitUntil(x, [&] { return WmStateOf(x, target) == IconicState; });
            }
        }
        return true;
    case ShowCommand::Restore:
        XMapRaised(x.display, target);
        WaitUntil(x, [&] { return IsMappedAndViewable(*looks_, target); });
        if (place.IsTopLevel()) {
            SetForegroundWindow(target);
        }
        return true;
    }
    return true;
}

} // namespace platform::x11
