#pragma once

#include "app/base_template_app.h"
#include "app/base_template_dlg.h"
#include "app/program.h"
#include "platform/system_clock.h"
#include "platform/text_service.h"
#include "platform/win32/cursors.h"
#include "platform/win32/file_open_dialog.h"
#include "platform/win32/input.h"
#include "platform/win32/popup_menus.h"
#include "platform/win32/resources.h"
#include "platform/win32/screen_capture.h"
#include "platform/win32/shell.h"
#include "platform/win32/sound.h"
#include "platform/win32/timers.h"
#include "platform/win32/tray_icon.h"
#include "platform/win32/window_system.h"
#include "ui/win32/dialog_host.h"
#include "ui/win32/main_window_host.h"

#include <memory>
#include <string>
#include <windows.h>

namespace app::win32 {

// Windows as the program's platform: the system's services, the pictures and icons among the
// executable's resources, and the main window run as a modal dialog. The settings file
// "PlayTolvin.ini" lies beside the executable; bug reports go to the user's local
// application-data folder.
class Win32Platform : public MainWindowRunner {
public:
    explicit Win32Platform(HINSTANCE instance);
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    // The record a Program is built from; it refers to this platform.
    PlatformServices Services();

    // MainWindowRunner: the window's timers, its menu bar, icon 128 and the notification-area
    // icon's callback message go to the main window.
    void RunMainWindow(CBaseTemplateDlg& dialog) override;

private:
    HINSTANCE instance_;
    platform::win32::Win32WindowSystem windows_;
    platform::win32::Win32ScreenCapture screen_;
    platform::win32::Win32Input input_;
    platform::SystemClock clock_;
    platform::win32::Win32Timers timers_;
    platform::win32::Win32Resources resources_;
    platform::win32::Win32Cursors cursors_;
    platform::win32::Win32Sound sound_;
    platform::win32::Win32Shell shell_;
    platform::win32::Win32TrayIcon trayIcon_;
    platform::win32::Win32PopupMenus popupMenus_;
    platform::win32::Win32FileOpenDialog fileOpenDialog_;
    std::unique_ptr<platform::TextService> text_;
    ui::win32::Win32DialogHost dialogs_;
    ui::win32::MainWindowRunner runner_;
    std::string iniPath_;
    std::string exeDirectory_;
    std::string bugReportFolder_;
};

} // namespace app::win32
