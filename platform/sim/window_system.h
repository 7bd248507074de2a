#pragma once

#include "platform/sim/sim_schedule.h"
#include "platform/sim/sim_window.h"
#include "platform/window_system.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::sim {

// A window as the screen composes it: where it is, the part of it that shows (inside the
// screen and inside every ancestor), and how to draw it.
struct SimPaintItem {
    WindowHandle window = kNoWindow;
    Rect screenRect;
    Rect clip;
    Colour background = 0;
    SimPainter painter;
};

// The windows of the simulated desktop: a tree of windows under the desktop window, the
// Z-order of the top-level windows (top-most band first) and of every window's children, and
// the foreground window. The program sees it through WindowSystem; the test or the simulated
// programs that own the windows create and change them through the other operations.
class SimWindowSystem : public WindowSystem {
public:
    static constexpr WindowHandle kDesktopHandle = 0x10010;
    // Where Windows parks a minimised top-level window, and the size it gives it there.
    static constexpr std::int32_t kIconicPosition = -32000;
    static constexpr std::int32_t kIconicWidth = 160;
    static constexpr std::int32_t kIconicHeight = 28;
    // Limits that keep every rectangle's arithmetic in range: positions are clamped to
    // +-kCoordinateLimit, sizes to 0..kMaxWindowSide.
    static constexpr std::int32_t kCoordinateLimit = 1 << 28;
    static constexpr std::int32_t kMaxWindowSide = 32767;

    SimWindowSystem(SimSchedule& schedule, std::int32_t screenWidth, std::int32_t screenHeight);

    // WindowSystem.
    std::vector<WindowHandle> TopLevelWindows() override;
    std::vector<WindowHandle> DescendantWindows(WindowHandle parent) override;
    // The simulated windows are read from memory: every answer is fresh and costs nothing to
    // ask again, so a query cycle keeps nothing.
    void BeginQueryCycle() override {}
    void EndQueryCycle() override {}
    bool IsWindow(WindowHandle window) override;
    std::string ClassName(WindowHandle window) override;
    std::string Title(WindowHandle window) override;
    bool WindowRect(WindowHandle window, Rect& out) override;
    bool IsVisible(WindowHandle window) override;
    bool IsMinimised(WindowHandle window) override;
    WindowHandle Parent(WindowHandle window) override;
    WindowHandle DesktopWindow() override { return kDesktopHandle; }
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

    // Creates a window at the top of its Z-order band (of its siblings, for a child). It does
    // not become the foreground window. kNoWindow when the parent does not exist.
    WindowHandle AddWindow(SimWindowOptions options);

    // Destroys the window and its descendants; their handles never name a window again. The
    // foreground passes to the next shown top-level window when it was one of them.
    void DestroyWindow(WindowHandle window);

    // The window is destroyed just before the next query that names it, so that query already
    // finds it gone: a window that closes between being listed and being looked at.
    void VanishOnNextQuery(WindowHandle window);

    // The owner's changes, without the activation that ShowWindow brings.
    void SetVisible(WindowHandle window, bool visible);
    void SetMinimised(WindowHandle window, bool minimised);
    void SetTitle(WindowHandle window, std::string title);
    void SetPainter(WindowHandle window, SimPainter painter);
    void SetMouseHandler(WindowHandle window, SimMouseHandler handler);
    void SetKeyHandler(WindowHandle window, SimKeyHandler handler);
    void SetMoveHandler(WindowHandle window, SimMoveHandler handler);

    // Another program takes the front: the window becomes the foreground window and, like an
    // activated window, goes to the top of its band.
    void StealForeground(WindowHandle window);

    // SetForegroundWindow fails while refused, as Windows refuses a program that may not take
    // the front.
    void SetForegroundRefused(bool refused) { foregroundRefused_ = refused; }

    // Whether SetForegroundWindow also raises the window, as on Windows (on by default); wine
    // leaves the Z-order alone.
    void SetRaiseOnForeground(bool raise) { raiseOnForeground_ = raise; }

    // While set, every mouse message goes to `window` wherever the pointer is, as when a program
    // captures the mouse; kNoWindow releases it. A destroyed window loses the capture.
    void SetMouseCapture(WindowHandle window) { capture_ = window; }
    WindowHandle MouseCapture() const { return capture_; }

    // Whether the top-level window is in the top-most band.
    bool IsTopMost(WindowHandle window) const;

    std::int32_t ScreenWidth() const { return screenWidth_; }
    std::int32_t ScreenHeight() const { return screenHeight_; }

    // The windows the screen shows, back to front: shown top-level windows that are not
    // minimised, each followed by its shown children from the bottom of their Z-order up.
    // Windows with nothing showing are left out.
    std::vector<SimPaintItem> PaintOrder() const;

    // Hands a message to the window's handler, if the window exists and has one.
    void DeliverMouse(WindowHandle window, SimMouseMessage message);
    void DeliverKey(WindowHandle window, const SimKeyMessage& message);

private:
    struct Window {
        std::string className;
        std::string title;
        Rect rect; // normal rectangle: screen coordinates, or relative to the parent
        WindowHandle parent = kNoWindow;
        std::vector<WindowHandle> children; // top of the Z-order first
        bool visible = true;
        bool minimised = false;
        bool topMost = false;
        bool vanishOnQuery = false;
        Colour background = 0;
        SimPainter painter;
        SimMouseHandler onMouse;
        SimKeyHandler onKey;
        SimMoveHandler onMoved;
    };

    // A window named by the program: runs what is due and honours VanishOnNextQuery.
    Window* Query(WindowHandle window);
    Window* Get(WindowHandle window);
    const Window* Get(WindowHandle window) const;

    Rect ScreenRectOf(const Window& window) const;
    WindowHandle TopLevelOf(WindowHandle window) const;
    void Raise(WindowHandle window);
    void PlaceInBand(WindowHandle window);
    void SetRect(WindowHandle window, const Rect& storedRect);
    void Activate(WindowHandle window);
    void PassForegroundOnIfLost();
    void AppendDescendants(const Window& window, std::vector<WindowHandle>& out) const;
    void AppendPaintItems(WindowHandle handle, const Rect& clip,
                          std::vector<SimPaintItem>& out) const;
    WindowHandle DeepestAt(WindowHandle handle, Point point) const;

    SimSchedule& schedule_;
    std::int32_t screenWidth_;
    std::int32_t screenHeight_;
    std::map<WindowHandle, Window> windows_;
    std::vector<WindowHandle> zOrder_; // top-level windows, top first
    WindowHandle foreground_ = kNoWindow;
    WindowHandle capture_ = kNoWindow;
    WindowHandle nextHandle_ = kDesktopHandle + 0x12;
    bool foregroundRefused_ = false;
    bool raiseOnForeground_ = true;
};

} // namespace platform::sim
