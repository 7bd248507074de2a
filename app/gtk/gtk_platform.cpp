#include "app/gtk/gtk_platform.h"

#include "app/main_menus.h"
#include "platform/executable_path.h"
#include "platform/user_folders.h"
#include "settings/settings_file_location.h"

#include <filesystem>
#include <gtk/gtk.h>
#include <utility>

namespace app::gtk {

std::unique_ptr<GtkPlatform> GtkPlatform::Create(int& argc, char**& argv, std::string& why) {
    // The game is read and played through X11, so the program's own windows must be X11
    // windows too: under Wayland they go through XWayland.
    gdk_set_allowed_backends("x11");
    // The windows are drawn with cairo alone. Left to itself GTK opens OpenGL to choose its
    // visuals, which on a machine without a GPU maps the software renderer (some 55 MB of
    // the program's resident memory). A user's own GDK_GL setting is kept.
    g_setenv("GDK_GL", "disable", FALSE);
    if (!gtk_init_check(&argc, &argv)) {
        why = "no X display to run on (DISPLAY is not set or cannot be opened). Tolvin reads "
              "and plays the game through X11; on a Wayland session it needs XWayland.";
        return nullptr;
    }
    GdkDisplay* display = gdk_display_get_default();
    auto connection =
        platform::x11::X11Connection::Open(display != nullptr ? gdk_display_get_name(display) : "");
    if (connection == nullptr) {
        why = "cannot connect to the X display.";
        return nullptr;
    }
    settings::SettingsFileLocation settingsFile = settings::FindSettingsFile();
    if (settingsFile.path.empty()) {
        why = "no place for the settings file: " + settingsFile.failure;
        return nullptr;
    }
    return std::unique_ptr<GtkPlatform>(
        new GtkPlatform(std::move(connection), std::move(settingsFile.path)));
}

GtkPlatform::GtkPlatform(std::unique_ptr<platform::x11::X11Connection> connection,
                         std::string iniPath)
    : connection_(std::move(connection)), x11Windows_(*connection_), capture_(*connection_),
      input_(*connection_), windows_(x11Windows_, ownWindows_), tray_(resources_),
      fileOpen_(ownWindows_), text_(platform::CreateSystemTextService()),
      dialogs_(text_.get(), resources_), host_(ownWindows_, timers_, cursors_, text_.get()),
      exeDirectory_(std::filesystem::path(platform::ExecutablePath()).parent_path().string()),
      iniPath_(std::move(iniPath)) {
    tray_.SetCallback([this](const platform::TrayIconRecord& icon, std::uint32_t message) {
        if (mainWindow_ != nullptr && host_.MainDialog() == mainWindow_ &&
            icon.owner == mainWindow_->Handle()) {
            mainWindow_->OnTrayNotify(icon.id, message);
            host_.Synchronise();
        }
    });
    popups_.SetCommandSink([this](platform::WindowHandle owner, int commandId) {
        host_.DeliverCommandTo(owner, commandId);
    });
}

GtkPlatform::~GtkPlatform() = default;

PlatformServices GtkPlatform::Services() {
    const std::filesystem::path exeDirectory(exeDirectory_);
    const std::filesystem::path stateFolder = platform::UserStateFolder();
    return PlatformServices{
        .windows = windows_,
        .screen = capture_,
        .input = input_,
        .clock = clock_,
        .timers = timers_,
        .resources = resources_,
        .cursors = cursors_,
        .sound = sound_,
        .shell = shell_,
        .trayIcon = tray_,
        .popupMenus = popups_,
        .fileOpenDialog = fileOpen_,
        .dialogs = dialogs_,
        .runner = *this,
        .iniPath = iniPath_,
        .exeDirectory = exeDirectory_,
        .bugReportFolder =
            (stateFolder.empty() ? exeDirectory / "reports" : stateFolder / "tolvin" / "reports")
                .string()};
}

void GtkPlatform::RunMainWindow(CBaseTemplateDlg& dialog) {
    mainWindow_ = &dialog;
    host_.Run(dialog, &MainMenu(), &dialog);
    mainWindow_ = nullptr;
}

} // namespace app::gtk
