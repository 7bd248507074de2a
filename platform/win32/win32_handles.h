#pragma once

#include "platform/types.h"

#include <windows.h>

namespace platform::win32 {

// A WindowHandle carries an HWND's value unchanged.
inline HWND ToHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

inline WindowHandle ToWindowHandle(HWND window) {
    return reinterpret_cast<WindowHandle>(window);
}

} // namespace platform::win32
