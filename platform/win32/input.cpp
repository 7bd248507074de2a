#include "platform/win32/input.h"

#include <windows.h>

namespace platform::win32 {

bool Win32Input::CursorPos(Point& out) {
    POINT position{};
    if (!GetCursorPos(&position)) {
        return false;
    }
    out = Point{position.x, position.y};
    return true;
}

bool Win32Input::SetCursorPos(Point screenPoint) {
    return ::SetCursorPos(screenPoint.x, screenPoint.y) != FALSE;
}

bool Win32Input::SendMouseInput(const MouseInput& input) {
    INPUT record{};
    record.type = INPUT_MOUSE;
    record.mi.dx = input.dx;
    record.mi.dy = input.dy;
    record.mi.mouseData = input.mouseData;
    record.mi.dwFlags = input.flags;
    record.mi.time = 0;
    record.mi.dwExtraInfo = 0;
    return SendInput(1, &record, sizeof record) == 1;
}

bool Win32Input::SendKeyInput(const KeyInput& input) {
    INPUT record{};
    record.type = INPUT_KEYBOARD;
    record.ki.wVk = input.virtualKey;
    record.ki.wScan = 0;
    record.ki.dwFlags = input.flags;
    record.ki.time = 0;
    record.ki.dwExtraInfo = 0;
    return SendInput(1, &record, sizeof record) == 1;
}

std::uint16_t Win32Input::AsyncKeyState(int virtualKey) {
    // Virtual-key codes are 1..254; anything else is no key at all.
    if (virtualKey <= 0 || virtualKey > 0xFE) {
        return 0;
    }
    const auto state = static_cast<std::uint16_t>(GetAsyncKeyState(virtualKey));
    return state & kKeyStateDown;
}

bool Win32Input::ButtonsSwapped() {
    return GetSystemMetrics(SM_SWAPBUTTON) != 0;
}

std::int32_t Win32Input::ScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}

std::int32_t Win32Input::ScreenHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}

} // namespace platform::win32
