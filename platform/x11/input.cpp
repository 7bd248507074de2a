#include "platform/x11/input.h"

#include "platform/normalised_coordinates.h"
#include "platform/x11/x11_native.h"
#include "platform/x11/x11_virtual_keys.h"

#include <X11/extensions/XTest.h>
#include <algorithm>
#include <array>

namespace platform::x11 {

namespace {

using Native = X11Connection::Native;

// X numbers the physical buttons 1 (left), 2 (middle) and 3 (right).
constexpr unsigned int kLeftButton = 1;
constexpr unsigned int kMiddleButton = 2;
constexpr unsigned int kRightButton = 3;

// The button flags of a mouse record in the order they take effect, with the physical button
// each one moves.
struct ButtonFlag {
    std::uint32_t flag;
    unsigned int button;
    bool down;
};
constexpr ButtonFlag kButtonFlags[] = {
    {kMouseLeftDown, kLeftButton, true},     {kMouseLeftUp, kLeftButton, false},
    {kMouseRightDown, kRightButton, true},   {kMouseRightUp, kRightButton, false},
    {kMouseMiddleDown, kMiddleButton, true}, {kMouseMiddleUp, kMiddleButton, false},
};

// The logical button that a physical one produces under the current pointer mapping.
unsigned int LogicalButton(Native& x, unsigned int physical) {
    std::array<unsigned char, 256> map{};
    const int count = XGetPointerMapping(x.display, map.data(), static_cast<int>(map.size()));
    if (physical == 0 || static_cast<int>(physical) > count) {
        return physical;
    }
    return map[physical - 1];
}

// The state bit of a logical button in XQueryPointer's mask; buttons above 5 have none.
unsigned int ButtonMask(unsigned int logical) {
    switch (logical) {
    case 1:
        return Button1Mask;
    case 2:
        return Button2Mask;
    case 3:
        return Button3Mask;
    case 4:
        return Button4Mask;
    case 5:
        return Button5Mask;
    default:
        return 0;
    }
}

// The physical button that a mouse-button virtual key names; 0 for any other key.
unsigned int PhysicalButtonOf(int virtualKey) {
    switch (virtualKey) {
    case kVkLeftButton:
        return kLeftButton;
    case kVkRightButton:
        return kRightButton;
    case kVkMiddleButton:
        return kMiddleButton;
    default:
        return 0;
    }
}

} // namespace

X11Input::X11Input(X11Connection& connection) : connection_(connection) {}

bool X11Input::CursorPos(Point& out) {
    Native& x = connection_.GetNative();
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    // False when the pointer is on another screen of the display.
    if (XQueryPointer(x.display, x.root, &root, &child, &rootX, &rootY, &windowX, &windowY,
                      &mask) == False) {
        return false;
    }
    out = Point{rootX, rootY};
    return true;
}

bool X11Input::SetCursorPos(Point screenPoint) {
    Native& x = connection_.GetNative();
    const int pointX = std::clamp(screenPoint.x, 0, ScreenWidth() - 1);
    const int pointY = std::clamp(screenPoint.y, 0, ScreenHeight() - 1);
    X11ErrorTrap trap(x.display);
    XWarpPointer(x.display, None, x.root, 0, 0, 0, 0, pointX, pointY);
    return !trap.SyncAndFailed();
}

bool X11Input::SendMouseInput(const MouseInput& input) {
    Native& x = connection_.GetNative();
    if (!x.hasXTest) {
        return false;
    }
    X11ErrorTrap trap(x.display);
    if ((input.flags & kMouseMove) != 0) {
        if ((input.flags & kMouseAbsolute) != 0) {
            // XTest moves to a pixel, so the question of which pixel a normalised coordinate
            // reaches does not arise on X11 as it does with SendInput: the shared record
            // carries 0..65535 values, and they are turned back into the pixel that SendInput
            // would land on, which is exactly the pixel the caller had in mind.
            const int pointX = PixelFromNormalised(input.dx, ScreenWidth());
            const int pointY = PixelFromNormalised(input.dy, ScreenHeight());
            XTestFakeMotionEvent(x.display, x.screen, pointX, pointY, CurrentTime);
        } else {
            XTestFakeRelativeMotionEvent(x.display, input.dx, input.dy, CurrentTime);
        }
    }
    for (const ButtonFlag& button : kButtonFlags) {
        if ((input.flags & button.flag) != 0) {
            XTestFakeButtonEvent(x.display, button.button, button.down ? True : False, CurrentTime);
        }
    }
    // Handled by the server before returning, like SendInput's insertion into the queue.
    return !trap.SyncAndFailed();
}

bool X11Input::SendKeyInput(const KeyInput& input) {
    Native& x = connection_.GetNative();
    const std::vector<KeySym> symbols = KeySymsOfVirtualKey(input.virtualKey);
    if (!x.hasXTest || symbols.empty()) {
        return false;
    }
    const KeyCode code = XKeysymToKeycode(x.display, symbols.front());
    if (code == 0) {
        return false;
    }
    const Bool down = (input.flags & kKeyUp) == 0 ? True : False;
    X11ErrorTrap trap(x.display);
    XTestFakeKeyEvent(x.display, code, down, CurrentTime);
    return !trap.SyncAndFailed();
}

std::uint16_t X11Input::AsyncKeyState(int virtualKey) {
    Native& x = connection_.GetNative();
    // Virtual-key codes are 1..254; anything else is no key at all.
    if (virtualKey <= 0 || virtualKey > 0xFE) {
        return 0;
    }
    if (const unsigned int physical = PhysicalButtonOf(virtualKey); physical != 0) {
        Window root = None;
        Window child = None;
        int rootX = 0;
        int rootY = 0;
        int windowX = 0;
        int windowY = 0;
        unsigned int mask = 0;
        XQueryPointer(x.display, x.root, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
        return (mask & ButtonMask(LogicalButton(x, physical))) != 0 ? kKeyStateDown : 0;
    }
    char keys[32] = {};
    XQueryKeymap(x.display, keys);
    for (const KeySym symbol : KeySymsOfVirtualKey(virtualKey)) {
        const KeyCode code = XKeysymToKeycode(x.display, symbol);
        if (code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0) {
            return kKeyStateDown;
        }
    }
    return 0;
}

bool X11Input::ButtonsSwapped() {
    return LogicalButton(connection_.GetNative(), kLeftButton) == kRightButton;
}

std::int32_t X11Input::ScreenWidth() {
    const Native& x = connection_.GetNative();
    return DisplayWidth(x.display, x.screen);
}

std::int32_t X11Input::ScreenHeight() {
    const Native& x = connection_.GetNative();
    return DisplayHeight(x.display, x.screen);
}

} // namespace platform::x11
