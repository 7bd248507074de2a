#pragma once

#include "platform/tray_icon.h"

#include <windows.h>

namespace platform::win32 {

// The notification area through Shell_NotifyIconA. The record's icon is the module's icon
// resource at the system's small-icon size; the shell keeps its own copy.
class Win32TrayIcon : public TrayIcon {
public:
    // `module` holds the icons; nullptr means the executable.
    explicit Win32TrayIcon(HMODULE module = nullptr);

    bool Add(const TrayIconRecord& record) override;
    bool Delete(const TrayIconRecord& record) override;

private:
    bool Notify(DWORD message, const TrayIconRecord& record);

    HMODULE module_;
};

} // namespace platform::win32
