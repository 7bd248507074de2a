#include "platform/sim/window_system.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace platform::sim {

namespace {

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::int32_t ClampCoordinate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, -SimWindowSystem::kCoordinateLimit, SimWindowSystem::kCoordinateLimit));
}

// The rectangle with its corner at (left, top) and the size of right - left by bottom - top,
// both brought within the limits.
Rect Bounded(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    const std::int32_t x = ClampCoordinate(left);
    const std::int32_t y = ClampCoordinate(top);
    const auto width = std::clamp<std::int64_t>(right - left, 0, SimWindowSystem::kMaxWindowSide);
    const auto height = std::clamp<std::int64_t>(bottom - top, 0, SimWindowSystem::kMaxWindowSide);
    return Rect{x, y, x + static_cast<std::int32_t>(width), y + static_cast<std::int32_t>(height)};
}

Rect Bounded(const Rect& rect) {
    return Bounded(rect.left, rect.top, rect.right, rect.bottom);
}

void Erase(std::vector<WindowHandle>& list, WindowHandle handle) {
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
}

} // namespace

SimWindowSystem::SimWindowSystem(SimSchedule& schedule, std::int32_t screenWidth,
                                 std::int32_t screenHeight)
    : schedule_(schedule), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

SimWindowSystem::Window* SimWindowSystem::Get(WindowHandle window) {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

const SimWindowSystem::Window* SimWindowSystem::Get(WindowHandle window) const {
    const auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

SimWindowSystem::Window* SimWindowSystem::Query(WindowHandle window) {
    schedule_.RunDue();
    Window* found = Get(window);
    if (found != nullptr && found->vanishOnQuery) {
        DestroyWindow(window);
        return nullptr;
    }
    return found;
}

Rect SimWindowSystem::ScreenRectOf(const Window& window) const {
    if (window.parent == kNoWindow) {
        if (window.minimised) {
            return Rect{kIconicPosition, kIconicPosition, kIconicPosition + kIconicWidth,
                        kIconicPosition + kIconicHeight};
        }
        return window.rect;
    }
    const Rect origin = ScreenRectOf(*Get(window.parent));
    const std::int64_t left = std::int64_t{origin.left} + window.rect.left;
    const std::int64_t top = std::int64_t{origin.top} + window.rect.top;
    return Bounded(left, top, left + window.rect.Width(), top + window.rect.Height());
}

WindowHandle SimWindowSystem::TopLevelOf(WindowHandle window) const {
    const Window* current = Get(window);
    while (current != nullptr && current->parent != kNoWindow) {
        window = current->parent;
        current = Get(window);
    }
    return window;
}

// --- Queries -------------------------------------------------------------------------------

std::vector<WindowHandle> SimWindowSystem::TopLevelWindows() {
    schedule_.RunDue();
    return zOrder_;
}

void SimWindowSystem::AppendDescendants(const Window& window,
                                        std::vector<WindowHandle>& out) const {
    for (WindowHandle child : window.children) {
        out.push_back(child);
        AppendDescendants(*Get(child), out);
    }
}

std::vector<WindowHandle> SimWindowSystem::DescendantWindows(WindowHandle parent) {
    std::vector<WindowHandle> out;
    if (parent == kDesktopHandle) {
        schedule_.RunDue();
        for (WindowHandle top : zOrder_) {
            out.push_back(top);
            AppendDescendants(*Get(top), out);
        }
        return out;
    }
    if (const Window* window = Query(parent)) {
        AppendDescendants(*window, out);
    }
    return out;
}

bool SimWindowSystem::IsWindow(WindowHandle window) {
    return window == kDesktopHandle || Query(window) != nullptr;
}

std::string SimWindowSystem::ClassName(WindowHandle window) {
    if (window == kDesktopHandle) {
        return "#32769";
    }
    const Window* found = Query(window);
    return found != nullptr ? found->className : std::string();
}

std::string SimWindowSystem::Title(WindowHandle window) {
    const Window* found = window == kDesktopHandle ? nullptr : Query(window);
    return found != nullptr ? found->title : std::string();
}

bool SimWindowSystem::WindowRect(WindowHandle window, Rect& out) {
    if (window == kDesktopHandle) {
        out = Rect{0, 0, screenWidth_, screenHeight_};
        return true;
    }
    const Window* found = Query(window);
    if (found == nullptr) {
        return false;
    }
    out = ScreenRectOf(*found);
    return true;
}

bool SimWindowSystem::IsVisible(WindowHandle window) {
    if (window == kDesktopHandle) {
        return true;
    }
    const Window* current = Query(window);
    if (current == nullptr) {
        return false;
    }
    for (; current != nullptr; current = Get(current->parent)) {
        if (!current->visible) {
            return false;
        }
    }
    return true;
}

bool SimWindowSystem::IsMinimised(WindowHandle window) {
    const Window* found = window == kDesktopHandle ? nullptr : Query(window);
    return found != nullptr && found->minimised;
}

WindowHandle SimWindowSystem::Parent(WindowHandle window) {
    const Window* found = window == kDesktopHandle ? nullptr : Query(window);
    return found != nullptr ? found->parent : kNoWindow;
}

WindowHandle SimWindowSystem::DeepestAt(WindowHandle handle, Point point) const {
    for (WindowHandle child : Get(handle)->children) {
        const Window& window = *Get(child);
        if (window.visible && !window.minimised && ScreenRectOf(window).Contains(point)) {
            return DeepestAt(child, point);
        }
    }
    return handle;
}

WindowHandle SimWindowSystem::WindowFromPoint(Point screenPoint) {
    schedule_.RunDue();
    if (!Rect{0, 0, screenWidth_, screenHeight_}.Contains(screenPoint)) {
        return kNoWindow;
    }
    for (WindowHandle top : zOrder_) {
        const Window& window = *Get(top);
        if (window.visible && !window.minimised && window.rect.Contains(screenPoint)) {
            return DeepestAt(top, screenPoint);
        }
    }
    return kDesktopHandle;
}

WindowHandle SimWindowSystem::FindTopLevelWindow(const std::string& className,
                                                 const std::string& title) {
    schedule_.RunDue();
    for (WindowHandle top : zOrder_) {
        const Window& window = *Get(top);
        if (EqualIgnoringCase(window.className, className) &&
            EqualIgnoringCase(window.title, title)) {
            return top;
        }
    }
    return kNoWindow;
}

WindowHandle SimWindowSystem::ForegroundWindow() {
    schedule_.RunDue();
    return foreground_;
}

// --- Changes by the program ----------------------------------------------------------------

bool SimWindowSystem::SetForegroundWindow(WindowHandle window) {
    if (Query(window) == nullptr || foregroundRefused_) {
        return false;
    }
    foreground_ = TopLevelOf(window);
    if (raiseOnForeground_) {
        Raise(foreground_);
    }
    return true;
}

bool SimWindowSystem::BringWindowToTop(WindowHandle window) {
    if (Query(window) == nullptr) {
        return false;
    }
    Raise(window);
    return true;
}

bool SimWindowSystem::SetTopMost(WindowHandle window, bool topMost) {
    Window* found = Query(window);
    if (found == nullptr || found->parent != kNoWindow) {
        return false;
    }
    found->topMost = topMost;
    PlaceInBand(window);
    return true;
}

bool SimWindowSystem::ResizeWindow(WindowHandle window, std::int32_t width, std::int32_t height) {
    const Window* found = Query(window);
    if (found == nullptr) {
        return false;
    }
    const Rect& rect = found->rect;
    SetRect(window, Bounded(rect.left, rect.top, std::int64_t{rect.left} + width,
                            std::int64_t{rect.top} + height));
    return true;
}

bool SimWindowSystem::MoveWindow(WindowHandle window, const Rect& screenRect) {
    const Window* found = Query(window);
    if (found == nullptr) {
        return false;
    }
    Point origin;
    if (found->parent != kNoWindow) {
        const Rect parent = ScreenRectOf(*Get(found->parent));
        origin = Point{parent.left, parent.top};
    }
    SetRect(window, Bounded(std::int64_t{screenRect.left} - origin.x,
                            std::int64_t{screenRect.top} - origin.y,
                            std::int64_t{screenRect.right} - origin.x,
                            std::int64_t{screenRect.bottom} - origin.y));
    return true;
}

bool SimWindowSystem::ShowWindow(WindowHandle window, ShowCommand command) {
    if (Query(window) == nullptr) {
        return false;
    }
    switch (command) {
    case ShowCommand::Hide:
        SetVisible(window, false);
        break;
    case ShowCommand::Show:
        SetVisible(window, true);
        Activate(window);
        break;
    case ShowCommand::Minimise:
        SetMinimised(window, true);
        break;
    case ShowCommand::Restore:
        SetVisible(window, true);
        SetMinimised(window, false);
        Activate(window);
        break;
    }
    return true;
}

// --- Changes by the owners -----------------------------------------------------------------

WindowHandle SimWindowSystem::AddWindow(SimWindowOptions options) {
    if (options.parent != kNoWindow && Get(options.parent) == nullptr) {
        return kNoWindow;
    }
    const WindowHandle handle = nextHandle_;
    nextHandle_ += 2;
    Window window;
    window.className = std::move(options.className);
    window.title = std::move(options.title);
    window.rect = Bounded(options.rect);
    window.parent = options.parent;
    window.visible = options.visible;
    window.minimised = options.minimised;
    window.topMost = options.parent == kNoWindow && options.topMost;
    window.background = options.background;
    window.painter = std::move(options.painter);
    window.onMouse = std::move(options.onMouse);
    window.onKey = std::move(options.onKey);
    window.onMoved = std::move(options.onMoved);
    windows_.emplace(handle, std::move(window));
    if (options.parent != kNoWindow) {
        auto& siblings = Get(options.parent)->children;
        siblings.insert(siblings.begin(), handle);
    } else {
        PlaceInBand(handle);
    }
    return handle;
}

void SimWindowSystem::DestroyWindow(WindowHandle window) {
    Window* found = Get(window);
    if (found == nullptr) {
        return;
    }
    const std::vector<WindowHandle> children = found->children;
    for (WindowHandle child : children) {
        DestroyWindow(child);
    }
    found = Get(window);
    if (found->parent != kNoWindow) {
        Erase(Get(found->parent)->children, window);
    } else {
        Erase(zOrder_, window);
    }
    windows_.erase(window);
    if (capture_ == window) {
        capture_ = kNoWindow;
    }
    PassForegroundOnIfLost();
}

void SimWindowSystem::VanishOnNextQuery(WindowHandle window) {
    if (Window* found = Get(window)) {
        found->vanishOnQuery = true;
    }
}

void SimWindowSystem::SetVisible(WindowHandle window, bool visible) {
    if (Window* found = Get(window)) {
        found->visible = visible;
        PassForegroundOnIfLost();
    }
}

void SimWindowSystem::SetMinimised(WindowHandle window, bool minimised) {
    if (Window* found = Get(window)) {
        found->minimised = minimised;
        PassForegroundOnIfLost();
    }
}

void SimWindowSystem::SetTitle(WindowHandle window, std::string title) {
    if (Window* found = Get(window)) {
        found->title = std::move(title);
    }
}

void SimWindowSystem::SetPainter(WindowHandle window, SimPainter painter) {
    if (Window* found = Get(window)) {
        found->painter = std::move(painter);
    }
}

void SimWindowSystem::SetMouseHandler(WindowHandle window, SimMouseHandler handler) {
    if (Window* found = Get(window)) {
        found->onMouse = std::move(handler);
    }
}

void SimWindowSystem::SetKeyHandler(WindowHandle window, SimKeyHandler handler) {
    if (Window* found = Get(window)) {
        found->onKey = std::move(handler);
    }
}

void SimWindowSystem::SetMoveHandler(WindowHandle window, SimMoveHandler handler) {
    if (Window* found = Get(window)) {
        found->onMoved = std::move(handler);
    }
}

bool SimWindowSystem::IsTopMost(WindowHandle window) const {
    const Window* found = Get(window);
    return found != nullptr && found->topMost;
}

void SimWindowSystem::StealForeground(WindowHandle window) {
    if (Get(window) != nullptr) {
        foreground_ = TopLevelOf(window);
        Raise(foreground_);
    }
}

// --- Z-order and foreground ----------------------------------------------------------------

void SimWindowSystem::PlaceInBand(WindowHandle window) {
    Erase(zOrder_, window);
    // The top of the band: the very top for a top-most window, below the last top-most one
    // otherwise.
    auto position = zOrder_.begin();
    if (!Get(window)->topMost) {
        position = std::find_if(zOrder_.begin(), zOrder_.end(),
                                [this](WindowHandle other) { return !Get(other)->topMost; });
    }
    zOrder_.insert(position, window);
}

void SimWindowSystem::Raise(WindowHandle window) {
    const Window* found = Get(window);
    if (found == nullptr) {
        return;
    }
    if (found->parent == kNoWindow) {
        PlaceInBand(window);
        return;
    }
    auto& siblings = Get(found->parent)->children;
    Erase(siblings, window);
    siblings.insert(siblings.begin(), window);
}

void SimWindowSystem::Activate(WindowHandle window) {
    const WindowHandle top = TopLevelOf(window);
    const Window* found = Get(top);
    if (found != nullptr && found->visible && !found->minimised) {
        foreground_ = top;
        Raise(top);
    }
}

void SimWindowSystem::PassForegroundOnIfLost() {
    const Window* current = Get(foreground_);
    if (current != nullptr && current->visible && !current->minimised) {
        return;
    }
    foreground_ = kNoWindow;
    for (WindowHandle top : zOrder_) {
        const Window& window = *Get(top);
        if (window.visible && !window.minimised) {
            foreground_ = top;
            return;
        }
    }
}

void SimWindowSystem::SetRect(WindowHandle window, const Rect& storedRect) {
    Window* found = Get(window);
    found->rect = storedRect;
    if (found->onMoved) {
        // The handler may lay out children or even close the window: call a copy.
        const SimMoveHandler handler = found->onMoved;
        handler(ScreenRectOf(*found));
    }
}

// --- Composition and delivery --------------------------------------------------------------

void SimWindowSystem::AppendPaintItems(WindowHandle handle, const Rect& clip,
                                       std::vector<SimPaintItem>& out) const {
    const Window& window = *Get(handle);
    const Rect screenRect = ScreenRectOf(window);
    const Rect visible = clip.Intersect(screenRect);
    if (visible.IsEmpty()) {
        return; // children are clipped to their parent: nothing of them shows either
    }
    out.push_back(SimPaintItem{handle, screenRect, visible, window.background, window.painter});
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
        const Window& child = *Get(*it);
        if (child.visible && !child.minimised) {
            AppendPaintItems(*it, visible, out);
        }
    }
}

std::vector<SimPaintItem> SimWindowSystem::PaintOrder() const {
    std::vector<SimPaintItem> out;
    const Rect screen{0, 0, screenWidth_, screenHeight_};
    for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
        const Window& window = *Get(*it);
        if (window.visible && !window.minimised) {
            AppendPaintItems(*it, screen, out);
        }
    }
    return out;
}

void SimWindowSystem::DeliverMouse(WindowHandle window, SimMouseMessage message) {
    const Window* found = Get(window);
    if (found == nullptr || !found->onMouse) {
        return;
    }
    const Rect rect = ScreenRectOf(*found);
    message.window = Point{message.screen.x - rect.left, message.screen.y - rect.top};
    const SimMouseHandler handler = found->onMouse;
    handler(message);
}

void SimWindowSystem::DeliverKey(WindowHandle window, const SimKeyMessage& message) {
    const Window* found = Get(window);
    if (found == nullptr || !found->onKey) {
        return;
    }
    const SimKeyHandler handler = found->onKey;
    handler(message);
}

} // namespace platform::sim
