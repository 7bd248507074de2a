#pragma once

#include "app/base_template_app.h"
#include "app/base_template_dlg.h"
#include "app/program.h"
#include "platform/sim/clock.h"
#include "platform/sim/cursors.h"
#include "platform/sim/file_open_dialog.h"
#include "platform/sim/popup_menus.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/timers.h"
#include "platform/sim/tray_icon.h"
#include "platform/text_service.h"
#include "platform/timers.h"
#include "platform/types.h"
#include "ui/sim/sim_dialog_host.h"
#include "ui/sim/sim_user.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace app::sim {

// The simulated desktop as the program's platform: the virtual clock and its timers, the desktop
// (windows, screen, input, shell, sound, and the program's pictures among its resources), the
// cursors, the notification area, the pop-up menus, the file-open dialog, the dialog host and the
// user; the settings file, the executable's folder and the report folder lie in a folder of its
// own. The notification-area icon's events reach the open main window, as its callback message
// does.
//
// As the runner, it opens the main window in the host and hands it to `script`, what the user
// does while it is open; a window still open afterwards is closed. Tests that drive the program
// step by step open the window themselves (OpenMainWindow) instead.
class SimPlatform : public MainWindowRunner {
public:
    static constexpr platform::Point kMainWindowPosition{20, 20};

    // Empties and makes `folder` for the program's files.
    explicit SimPlatform(const std::filesystem::path& folder);
    SimPlatform(const SimPlatform&) = delete;
    SimPlatform& operator=(const SimPlatform&) = delete;

    // The record a Program is built from; it refers to this platform. The second form hands the
    // program `windows` instead of the desktop's own window system (a test's observer of it).
    PlatformServices Services();
    PlatformServices Services(platform::WindowSystem& windows);

    // Opens the main window at kMainWindowPosition with the main menu as its menu bar, its
    // timer expiries going to `timerSink`. Returns its window; kNoWindow when a main window is
    // already open.
    platform::WindowHandle OpenMainWindow(CBaseTemplateDlg& window, platform::TimerSink& timerSink);

    // MainWindowRunner.
    void RunMainWindow(CBaseTemplateDlg& dialog) override;
    std::function<void(CBaseTemplateDlg&)> script;

    platform::sim::SimClock clock{1000};
    platform::sim::SimDesktop desktop{clock, 1600, 1200};
    platform::sim::SimTimers timers{clock};
    std::unique_ptr<platform::TextService> text = platform::CreateSystemTextService();
    platform::sim::SimCursors cursors;
    platform::sim::SimTrayIcon tray;
    platform::sim::SimPopupMenus popups;
    platform::sim::SimFileOpenDialog fileOpen;
    ui::sim::SimDialogHost host{desktop, timers, text.get()};
    ui::sim::SimUser user{desktop, host};
    std::string iniPath;
    std::string exeDirectory;
    std::string reportFolder;

private:
    // The main window opened last; it takes the icon's events while the host has it open.
    CBaseTemplateDlg* mainWindow_ = nullptr;
};

} // namespace app::sim
