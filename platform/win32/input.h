#pragma once

#include "platform/input.h"

namespace platform::win32 {

// The system's pointer, synthetic input queue, key state and screen metrics (user32).
class Win32Input : public Input {
public:
    bool CursorPos(Point& out) override;
    bool SetCursorPos(Point screenPoint) override;
    // SendInput with one INPUT_MOUSE record; time and extra information 0.
    bool SendMouseInput(const MouseInput& input) override;
    // SendInput with one INPUT_KEYBOARD record; scan code, time and extra information 0.
    bool SendKeyInput(const KeyInput& input) override;
    std::uint16_t AsyncKeyState(int virtualKey) override;
    bool ButtonsSwapped() override;
    std::int32_t ScreenWidth() override;
    std::int32_t ScreenHeight() override;
};

} // namespace platform::win32
