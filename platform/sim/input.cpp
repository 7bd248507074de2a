#include "platform/sim/input.h"

#include "platform/normalised_coordinates.h"

#include <algorithm>
#include <utility>

namespace platform::sim {

namespace {

bool IsMouseButton(int virtualKey) {
    return virtualKey == kVkLeftButton || virtualKey == kVkRightButton ||
           virtualKey == kVkMiddleButton;
}

// The button flags of a mouse record in the order they take effect, with the physical button
// each one moves.
struct ButtonFlag {
    std::uint32_t flag;
    int virtualKey;
    bool down;
};
constexpr ButtonFlag kButtonFlags[] = {
    {kMouseLeftDown, kVkLeftButton, true},     {kMouseLeftUp, kVkLeftButton, false},
    {kMouseRightDown, kVkRightButton, true},   {kMouseRightUp, kVkRightButton, false},
    {kMouseMiddleDown, kVkMiddleButton, true}, {kMouseMiddleUp, kVkMiddleButton, false},
};

} // namespace

SimInput::SimInput(SimWindowSystem& windows, SimSchedule& schedule, SimClock& clock)
    : windows_(windows), schedule_(schedule),
      clock_(clock), pointer_{windows.ScreenWidth() / 2, windows.ScreenHeight() / 2} {}

SimInputRecord SimInput::NewRecord(SimInputKind kind) const {
    SimInputRecord record;
    record.elapsed = clock_.Elapsed();
    record.tick = clock_.TickCount();
    record.kind = kind;
    record.position = pointer_;
    return record;
}

Point SimInput::Clamp(std::int64_t x, std::int64_t y) const {
    const std::int64_t maxX = std::max(windows_.ScreenWidth() - 1, 0);
    const std::int64_t maxY = std::max(windows_.ScreenHeight() - 1, 0);
    return Point{static_cast<std::int32_t>(std::clamp<std::int64_t>(x, 0, maxX)),
                 static_cast<std::int32_t>(std::clamp<std::int64_t>(y, 0, maxY))};
}

int SimInput::LogicalButton(int virtualKey) const {
    if (virtualKey == kVkMiddleButton) {
        return 2;
    }
    const bool physicalLeft = virtualKey == kVkLeftButton;
    return physicalLeft != swapped_ ? 0 : 1;
}

void SimInput::SetKeyState(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey < static_cast<int>(keys_.size())) {
        keys_[static_cast<std::size_t>(virtualKey)] = down;
    }
}

bool SimInput::TakeDrop() {
    if (dropsPending_ <= 0) {
        return false;
    }
    --dropsPending_;
    return true;
}

void SimInput::LogAndDeliverMouse(SimInputRecord record,
                                  const std::vector<SimMouseMessage>& messages) {
    record.position = pointer_;
    record.target = windows_.WindowFromPoint(pointer_);
    log_.push_back(record);
    if (watcher_) {
        watcher_(record);
    }
    // A handler may send input of its own: the messages go to the window found above, each
    // with the pointer position of this event, unless a window holds the capture when the
    // message arrives (a handler may take or release it on the way).
    for (SimMouseMessage message : messages) {
        message.screen = record.position;
        const WindowHandle capture = windows_.MouseCapture();
        windows_.DeliverMouse(capture != kNoWindow ? capture : record.target, message);
    }
}

bool SimInput::CursorPos(Point& out) {
    schedule_.RunDue();
    out = pointer_;
    return true;
}

bool SimInput::SetCursorPos(Point screenPoint) {
    schedule_.RunDue();
    pointer_ = Clamp(screenPoint.x, screenPoint.y);
    LogAndDeliverMouse(NewRecord(SimInputKind::SetCursor), {SimMouseMessage{}});
    return true;
}

bool SimInput::SendMouseInput(const MouseInput& input) {
    schedule_.RunDue();
    if (hook_ && mouseEventsToHook_-- == 0) {
        std::exchange(hook_, nullptr)();
    }
    SimInputRecord record = NewRecord(SimInputKind::Mouse);
    record.mouse = input;
    if (TakeDrop()) {
        record.dropped = true;
        log_.push_back(record);
        return false;
    }
    std::vector<SimMouseMessage> messages;
    if ((input.flags & kMouseMove) != 0) {
        if ((input.flags & kMouseAbsolute) != 0) {
            pointer_ = Point{PixelFromNormalised(input.dx, windows_.ScreenWidth()),
                             PixelFromNormalised(input.dy, windows_.ScreenHeight())};
        } else {
            pointer_ =
                Clamp(std::int64_t{pointer_.x} + input.dx, std::int64_t{pointer_.y} + input.dy);
        }
        messages.push_back(SimMouseMessage{});
    }
    for (const ButtonFlag& button : kButtonFlags) {
        if ((input.flags & button.flag) != 0) {
            SetKeyState(button.virtualKey, button.down);
            SimMouseMessage message;
            message.action = button.down ? SimMouseAction::ButtonDown : SimMouseAction::ButtonUp;
            message.button = LogicalButton(button.virtualKey);
            messages.push_back(message);
        }
    }
    LogAndDeliverMouse(std::move(record), messages);
    return true;
}

bool SimInput::SendKeyInput(const KeyInput& input) {
    schedule_.RunDue();
    SimInputRecord record = NewRecord(SimInputKind::Key);
    record.key = input;
    record.target = windows_.ForegroundWindow();
    if (TakeDrop()) {
        record.dropped = true;
        log_.push_back(record);
        return false;
    }
    const bool down = (input.flags & kKeyUp) == 0;
    SetKeyState(input.virtualKey, down);
    log_.push_back(record);
    windows_.DeliverKey(record.target, SimKeyMessage{input.virtualKey, down});
    return true;
}

std::uint16_t SimInput::AsyncKeyState(int virtualKey) {
    schedule_.RunDue();
    if (virtualKey < 0 || virtualKey >= static_cast<int>(keys_.size())) {
        return 0;
    }
    return keys_[static_cast<std::size_t>(virtualKey)] ? kKeyStateDown : 0;
}

bool SimInput::ButtonsSwapped() {
    schedule_.RunDue();
    return swapped_;
}

std::int32_t SimInput::ScreenWidth() {
    return windows_.ScreenWidth();
}

std::int32_t SimInput::ScreenHeight() {
    return windows_.ScreenHeight();
}

void SimInput::UserMovePointer(Point screenPoint) {
    pointer_ = Clamp(screenPoint.x, screenPoint.y);
    LogAndDeliverMouse(NewRecord(SimInputKind::UserPointer), {SimMouseMessage{}});
}

void SimInput::UserSetKey(int virtualKey, bool down) {
    SetKeyState(virtualKey, down);
    SimInputRecord record = NewRecord(SimInputKind::UserButton);
    record.key = KeyInput{static_cast<std::uint16_t>(virtualKey), down ? 0u : kKeyUp};
    if (IsMouseButton(virtualKey)) {
        SimMouseMessage message;
        message.action = down ? SimMouseAction::ButtonDown : SimMouseAction::ButtonUp;
        message.button = LogicalButton(virtualKey);
        LogAndDeliverMouse(std::move(record), {message});
        return;
    }
    record.target = windows_.ForegroundWindow();
    log_.push_back(record);
    windows_.DeliverKey(record.target, SimKeyMessage{record.key.virtualKey, down});
}

} // namespace platform::sim
