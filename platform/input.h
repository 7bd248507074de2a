#pragma once

#include "platform/types.h"

#include <cstdint>

namespace platform {

// Flags of a synthetic mouse event, with the values of MOUSEINPUT.dwFlags.
constexpr std::uint32_t kMouseMove = 0x0001;
constexpr std::uint32_t kMouseLeftDown = 0x0002;
constexpr std::uint32_t kMouseLeftUp = 0x0004;
constexpr std::uint32_t kMouseRightDown = 0x0008;
constexpr std::uint32_t kMouseRightUp = 0x0010;
constexpr std::uint32_t kMouseMiddleDown = 0x0020;
constexpr std::uint32_t kMouseMiddleUp = 0x0040;
// dx and dy are normalised 0..65535 coordinates across the primary screen (see
// normalised_coordinates.h) instead of a movement relative to the pointer.
constexpr std::uint32_t kMouseAbsolute = 0x8000;

// Flag of a synthetic key event, with the value of KEYBDINPUT.dwFlags: the key goes up.
constexpr std::uint32_t kKeyUp = 0x0002;

// Virtual-key codes. The mouse buttons are the physical ones: with swapped buttons, the
// physical right button (kVkRightButton) is the primary one.
constexpr int kVkLeftButton = 0x01;
constexpr int kVkRightButton = 0x02;
constexpr int kVkMiddleButton = 0x04;
constexpr int kVkControl = 0x11;
constexpr int kVkDigit0 = 0x30; // the digit keys are their characters, '0' to '9'

// The most significant bit of AsyncKeyState: the key or button is down at this moment.
constexpr std::uint16_t kKeyStateDown = 0x8000;

// One mouse record of SendInput (type INPUT_MOUSE; time and extra information are always 0).
struct MouseInput {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    std::uint32_t mouseData = 0;
    std::uint32_t flags = 0;
};

// One keyboard record of SendInput (type INPUT_KEYBOARD; scan code, time and extra information
// are always 0).
struct KeyInput {
    std::uint16_t virtualKey = 0;
    std::uint32_t flags = 0; // 0 (down) or kKeyUp
};

// The pointer, the mouse buttons and the keyboard: synthetic input that reaches the window
// under the pointer or the foreground window as if a user had produced it, the state of keys
// and buttons, and the screen metrics that absolute coordinates depend on.
class Input {
public:
    virtual ~Input() = default;

    // The pointer's position in screen coordinates (GetCursorPos); false if unavailable.
    virtual bool CursorPos(Point& out) = 0;

    // Puts the pointer at a screen point, clamped to the screen (SetCursorPos).
    virtual bool SetCursorPos(Point screenPoint) = 0;

    // Sends one mouse event on its own (SendInput with one record). A record with move and
    // button flags moves first, then presses, then releases. Returns whether the event was
    // inserted into the input stream; the caller need not look.
    virtual bool SendMouseInput(const MouseInput& input) = 0;

    // Sends one key event on its own (SendInput with one record); it goes to the foreground
    // window.
    virtual bool SendKeyInput(const KeyInput& input) = 0;

    // The state of a key or physical mouse button at this moment (GetAsyncKeyState): only
    // kKeyStateDown is reported. Does not wait and consumes nothing.
    virtual std::uint16_t AsyncKeyState(int virtualKey) = 0;

    // The user has swapped the mouse buttons (GetSystemMetrics(SM_SWAPBUTTON) non-zero).
    virtual bool ButtonsSwapped() = 0;

    // The primary screen's size in pixels (GetSystemMetrics with SM_CXSCREEN, SM_CYSCREEN).
    virtual std::int32_t ScreenWidth() = 0;
    virtual std::int32_t ScreenHeight() = 0;
};

} // namespace platform
