#include "platform/win32/shell.h"

#include <cstdint>
#include <windows.h>

// Needs the declarations of windows.h before it.
#include <shellapi.h>

namespace platform::win32 {

bool Win32Shell::OpenDocument(const std::string& target) {
    if (target.empty()) {
        return false;
    }
    const HINSTANCE result =
        ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success; the others are error codes.
    return reinterpret_cast<std::intptr_t>(result) > 32;
}

} // namespace platform::win32
