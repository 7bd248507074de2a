#include "app/win32/win32_platform.h"

#include "app/main_menus.h"
#include "app/program_identity.h"
#include "platform/executable_path.h"
#include "platform/user_folders.h"

namespace app::win32 {

namespace {

// The folder part of a path, without its last separator; empty when it has none.
std::string FolderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string ReportFolder(const std::string& exeDirectory) {
    const std::filesystem::path state = platform::UserStateFolder();
    if (state.empty()) {
        return exeDirectory + "\\Bug reports";
    }
    return (state / "PlayTolvin" / "Bug reports").string();
}

} // namespace

Win32Platform::Win32Platform(HINSTANCE instance)
    : instance_(instance), resources_(instance), trayIcon_(instance),
      text_(platform::CreateSystemTextService()), dialogs_(instance, text_.get()),
      runner_(instance, timers_, text_.get()), exeDirectory_(FolderOf(platform::ExecutablePath())) {
    iniPath_ = exeDirectory_.empty() ? "PlayTolvin.ini" : exeDirectory_ + "\\PlayTolvin.ini";
    bugReportFolder_ = ReportFolder(exeDirectory_);
}

PlatformServices Win32Platform::Services() {
    return PlatformServices{.windows = windows_,
                            .screen = screen_,
                            .input = input_,
                            .clock = clock_,
                            .timers = timers_,
                            .resources = resources_,
                            .cursors = cursors_,
                            .sound = sound_,
                            .shell = shell_,
                            .trayIcon = trayIcon_,
                            .popupMenus = popupMenus_,
                            .fileOpenDialog = fileOpenDialog_,
                            .dialogs = dialogs_,
                            .runner = *this,
                            .iniPath = iniPath_,
                            .exeDirectory = exeDirectory_,
                            .bugReportFolder = bugReportFolder_};
}

void Win32Platform::RunMainWindow(CBaseTemplateDlg& dialog) {
    ui::win32::MainWindowSetup setup;
    setup.menuBar = &MainMenu();
    // The skin is drawn for the template's 8-point "MS Sans Serif" as Windows measures it (6 x 13
    // pixels at 96 DPI), which makes the client area exactly the skin's size. Systems that
    // stand in another font for it (wine) measure 6 x 12 and would cut off the bottom bar.
    setup.baseUnitXAt96Dpi = 6;
    setup.baseUnitYAt96Dpi = 13;
    setup.iconId = kApplicationIconId;
    setup.timerSink = &dialog;
    setup.notifyMessage = CBaseTemplateDlg::kTrayCallbackMessage;
    setup.onNotify = [&dialog](std::uintptr_t iconId, std::intptr_t mouseMessage) {
        return dialog.OnTrayNotify(static_cast<std::uint32_t>(iconId),
                                   static_cast<std::uint32_t>(mouseMessage));
    };
    runner_.Run(dialog, setup);
}

} // namespace app::win32
