#include "platform/win32/cursors.h"

#include <string>
#include <windows.h>

namespace platform::win32 {

namespace {

constexpr WORD kHelpHandCursorId = 106;

} // namespace

CursorHandle Win32Cursors::LoadHandCursor() {
    char folder[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryA(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return kDefaultCursor;
    }
    const std::string path = std::string(folder, length) + "\\winhlp32.exe";
    HMODULE helpProgram = LoadLibraryA(path.c_str());
    if (helpProgram == nullptr) {
        return kDefaultCursor;
    }
    CursorHandle copy = kDefaultCursor;
    if (HCURSOR cursor = LoadCursorA(helpProgram, MAKEINTRESOURCEA(kHelpHandCursorId))) {
        copy = reinterpret_cast<CursorHandle>(CopyIcon(cursor));
    }
    FreeLibrary(helpProgram);
    return copy;
}

void Win32Cursors::DestroyCursor(CursorHandle cursor) {
    if (cursor != kDefaultCursor) {
        ::DestroyCursor(reinterpret_cast<HCURSOR>(cursor));
    }
}

} // namespace platform::win32
