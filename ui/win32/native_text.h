#pragma once

#include <string>
#include <string_view>
#include <windows.h>

namespace ui::win32 {

// The program keeps its texts in UTF-8; the system's wide functions take UTF-16. Text that is
// not valid UTF-8 converts to an empty string rather than to a partial one.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// The text of a window or control in UTF-8 (GetWindowTextW); empty for a window that is gone.
std::string WindowTextUtf8(HWND window);
// Sets the text unless the window already shows it, so that a control does not announce a
// change that did not happen. False when the window refused it.
bool SetWindowTextUtf8(HWND window, std::string_view text);

} // namespace ui::win32
