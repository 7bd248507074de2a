#pragma once

#include "platform/input.h"
#include "platform/sim/clock.h"
#include "platform/sim/sim_schedule.h"
#include "platform/sim/window_system.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform::sim {

enum class SimInputKind {
    Mouse,       // a synthetic mouse event (SendMouseInput)
    Key,         // a synthetic key event (SendKeyInput)
    SetCursor,   // the program put the pointer somewhere (SetCursorPos)
    UserPointer, // the user moved the mouse
    UserButton,  // the user pressed or released a button or key
};

// One entry of the input log: what happened, when, where the pointer was afterwards and which
// window received it.
struct SimInputRecord {
    std::uint64_t elapsed = 0; // virtual milliseconds since the simulation began
    std::uint32_t tick = 0;    // the tick count at that moment
    SimInputKind kind = SimInputKind::Mouse;
    MouseInput mouse;        // Mouse
    KeyInput key;            // Key and UserButton (virtual key, kKeyUp when released)
    Point position;          // the pointer after the event
    WindowHandle target = 0; // the window under the pointer (mouse) or in front (keys)
    bool dropped = false;    // the system did not take the event: it had no effect
};

// The pointer, the physical mouse buttons and the keyboard of the simulated desktop. Events
// are applied in order: the pointer moves, keys and buttons change state, and the window
// under the pointer (or the window that captured the mouse) or the foreground window (keys)
// receives a message. Everything is logged with its virtual time.
class SimInput : public Input {
public:
    SimInput(SimWindowSystem& windows, SimSchedule& schedule, SimClock& clock);

    // Input.
    bool CursorPos(Point& out) override;
    bool SetCursorPos(Point screenPoint) override;
    bool SendMouseInput(const MouseInput& input) override;
    bool SendKeyInput(const KeyInput& input) override;
    std::uint16_t AsyncKeyState(int virtualKey) override;
    bool ButtonsSwapped() override;
    std::int32_t ScreenWidth() override;
    std::int32_t ScreenHeight() override;

    // The user's own hand: moves of the mouse, and presses and releases of a physical button
    // (kVkLeftButton, kVkRightButton, kVkMiddleButton) or key. They reach the windows and the
    // log like synthetic input.
    void UserMovePointer(Point screenPoint);
    void UserSetKey(int virtualKey, bool down);

    void SetButtonsSwapped(bool swapped) { swapped_ = swapped; }

    // The next `count` synthetic events are not taken (SendInput inserts nothing, as when
    // another program's window blocks input): logged as dropped, no effect.
    void DropNextInputs(int count) { dropsPending_ = count; }

    // Told every mouse record that takes effect, after the pointer has moved and before any
    // window receives the event: a watcher sees the desktop as the event finds it.
    using MouseWatcher = std::function<void(const SimInputRecord&)>;
    void SetMouseWatcher(MouseWatcher watcher) { watcher_ = std::move(watcher); }

    // Runs `action` once, just before the synthetic mouse event `index` from now (0: the next)
    // takes effect: a fault that strikes in the middle of a click, such as its window closing.
    void BeforeMouseInput(int index, std::function<void()> action) {
        mouseEventsToHook_ = index;
        hook_ = std::move(action);
    }

    const std::vector<SimInputRecord>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

private:
    SimInputRecord NewRecord(SimInputKind kind) const;
    Point Clamp(std::int64_t x, std::int64_t y) const;
    int LogicalButton(int virtualKey) const;
    void SetKeyState(int virtualKey, bool down);
    bool TakeDrop();
    // Logs the record, completed with the pointer and the window under it, and hands the
    // messages to that window.
    void LogAndDeliverMouse(SimInputRecord record, const std::vector<SimMouseMessage>& messages);

    SimWindowSystem& windows_;
    SimSchedule& schedule_;
    SimClock& clock_;
    Point pointer_; // starts in the middle of the screen
    std::array<bool, 256> keys_{};
    bool swapped_ = false;
    int dropsPending_ = 0;
    int mouseEventsToHook_ = 0;
    std::function<void()> hook_;
    std::vector<SimInputRecord> log_;
    MouseWatcher watcher_;
};

} // namespace platform::sim
