#pragma once

#include "platform/input.h"
#include "platform/x11/x11_connection.h"

namespace platform::x11 {

// The pointer, synthetic input and key state on X11. The calls map as follows:
//
// - CursorPos: XQueryPointer on the root window. SetCursorPos: XWarpPointer to the point,
//   clamped to the screen.
// - SendMouseInput, SendKeyInput: the XTEST extension, which puts device events into the
//   server's input stream as if the mouse or keyboard had made them; they reach the window
//   under the pointer or the focus window, and grabs, as a user's would. Without XTEST both fail.
// - AsyncKeyState: XQueryPointer's button mask for the mouse buttons, XQueryKeymap for keys.
// - ButtonsSwapped: the pointer mapping (XGetPointerMapping) sends physical button 1 to logical
//   button 3, the left-handed setting.
// - ScreenWidth, ScreenHeight: the size of the default screen.
//
// Mouse buttons are the physical ones, as with SendInput: kMouseLeftDown presses X button 1,
// which the pointer mapping may turn into another logical button.
class X11Input : public Input {
public:
    explicit X11Input(X11Connection& connection);

    bool CursorPos(Point& out) override;
    bool SetCursorPos(Point screenPoint) override;
    bool SendMouseInput(const MouseInput& input) override;
    // The key code that produces the virtual key's X key symbol in the current keyboard
    // mapping; false for a virtual key that no key produces.
    bool SendKeyInput(const KeyInput& input) override;
    std::uint16_t AsyncKeyState(int virtualKey) override;
    bool ButtonsSwapped() override;
    std::int32_t ScreenWidth() override;
    std::int32_t ScreenHeight() override;

private:
    X11Connection& connection_;
};

} // namespace platform::x11
