/*
 * Assembles the simulated services into the record a program is built from, and plays the part of
 * the runner that opens and closes the main window. The constructor fills the desktop's resources,
 * prepares the folder and connects the tray icon and the pop-up menus to the host. Opening a
 * window records it in `mainWindow_`, which is what lets icon events find their way to it.
 */
#include "app/sim/sim_platform.h"

#include "app/main_menus.h"
#include "platform/embedded_resources.h"
#include "tolvin_template_bitmaps.h"
#include "tolvin_ui_bitmaps.h"

#include <utility>

namespace app::sim {
namespace {

// The program's pictures, the templates and the window's own, as the program has them built in.
void AddProgramBitmaps(platform::sim::SimResources& resources) {
    for (const auto& table : {resources::TemplateBitmaps(), resources::UiBitmaps()}) {
        platform::EmbeddedResources embedded(table);
        for (const platform::EmbeddedBitmap& entry : table) {
            platform::Bitmap bitmap;
            // An entry that fails to load is left out, and the loop goes on with the next one.
            if (embedded.LoadBitmapResource(entry.id, bitmap)) {
                resources.AddBitmap(entry.id, std::move(bitmap));
            }
        }
    }
}

} // namespace

SimPlatform::SimPlatform(const std::filesystem::path& folder)
    : iniPath((folder / "PlayTolvin.ini").string()), exeDirectory(folder.string()),
      reportFolder((folder / "reports").string()) {
    AddProgramBitmaps(desktop.Resources());
    // Whatever an earlier run left in `folder` is deleted here, so each platform starts without
    // old settings or reports.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "reports");
    tray.SetCallback([this](const platform::TrayIconRecord& icon, std::uint32_t message) {
        // The comparison with the host's dialog comes before the dereference: a caller that opened
        // the window through OpenMainWindow leaves `mainWindow_` set after it closes, and the
        // pointer alone does not prove that the window is still open.
        if (mainWindow_ != nullptr && host.MainDialog() == mainWindow_ &&
            icon.owner == mainWindow_->Handle()) {
            mainWindow_->OnTrayNotify(icon.id, message);
            host.Synchronise();
        }
    });
    popups.SetCommandSink(host.PopupCommandSink());
}

PlatformServices SimPlatform::Services() {
    return Services(desktop.Windows());
}

PlatformServices SimPlatform::Services(platform::WindowSystem& windows) {
    return PlatformServices{.windows = windows,
                            .screen = desktop.Screen(),
                            .input = desktop.Input(),
                            .clock = clock,
                            .timers = timers,
                            .resources = desktop.Resources(),
                            .cursors = cursors,
                            .sound = desktop.Sound(),
                            .shell = desktop.Shell(),
                            .trayIcon = tray,
                            .popupMenus = popups,
                            .fileOpenDialog = fileOpen,
                            .dialogs = host,
                            .runner = *this,
                            .iniPath = iniPath,
                            .exeDirectory = exeDirectory,
                            .bugReportFolder = reportFolder};
}

platform::WindowHandle SimPlatform::OpenMainWindow(CBaseTemplateDlg& window,
                                                   platform::TimerSink& timerSink) {
    const platform::WindowHandle handle =
        host.OpenMainWindow(window, kMainWindowPosition, &MainMenu(), &timerSink);
    // On failure the earlier pointer stays, so a window that is already open keeps receiving icon
    // events.
    if (handle != platform::kNoWindow) {
        mainWindow_ = &window;
    }
    return handle;
}

void SimPlatform::RunMainWindow(CBaseTemplateDlg& dialog) {
    // The dialog is passed twice because it is also the sink for its own timers.
    if (OpenMainWindow(dialog, dialog) == platform::kNoWindow) {
        return;
    }
    if (script) {
        script(dialog);
    }
    // The script may have ended the dialog itself, in which case there is nothing left to close.
    if (!dialog.IsEnded()) {
        host.CloseMainWindow();
    }
    mainWindow_ = nullptr;
}

} // namespace app::sim
