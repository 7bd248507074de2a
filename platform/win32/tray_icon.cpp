#include "platform/win32/tray_icon.h"

#include "platform/win32/win32_handles.h"

#include <algorithm>
#include <shellapi.h>

namespace platform::win32 {

Win32TrayIcon::Win32TrayIcon(HMODULE module)
    : module_(module != nullptr ? module : GetModuleHandleA(nullptr)) {}

bool Win32TrayIcon::Notify(DWORD message, const TrayIconRecord& record) {
    NOTIFYICONDATAA data{};
    // The record asks for the shell's full-size record. Its size depends on the word size: 508
    // bytes in a 32-bit program, more in a 64-bit one, and the shell checks it.
    data.cbSize = sizeof(NOTIFYICONDATAA);
    data.hWnd = ToHwnd(record.owner);
    data.uID = record.id;
    data.uFlags = record.flags & (NIF_MESSAGE | NIF_ICON | NIF_TIP);
    data.uCallbackMessage = record.callbackMessage;
    HICON icon = nullptr;
    if ((data.uFlags & NIF_ICON) != 0 && record.iconResource > 0 && record.iconResource <= 0xFFFF) {
        icon = static_cast<HICON>(LoadImageA(
            module_, MAKEINTRESOURCEA(static_cast<WORD>(record.iconResource)), IMAGE_ICON,
            GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    }
    data.hIcon = icon;
    const std::size_t tipLength = std::min(record.tip.size(), sizeof(data.szTip) - 1);
    std::copy_n(record.tip.data(), tipLength, data.szTip);
    const bool done = Shell_NotifyIconA(message, &data) != FALSE;
    if (icon != nullptr) {
        DestroyIcon(icon);
    }
    return done;
}

bool Win32TrayIcon::Add(const TrayIconRecord& record) {
    return Notify(NIM_ADD, record);
}

bool Win32TrayIcon::Delete(const TrayIconRecord& record) {
    return Notify(NIM_DELETE, record);
}

} // namespace platform::win32
