#pragma once

#include "app/base_template_app.h"
#include "app/base_template_dlg.h"
#include "app/gtk/program_resources.h"
#include "app/program.h"
#include "platform/gtk/cursors.h"
#include "platform/gtk/file_open_dialog.h"
#include "platform/gtk/gtk_own_windows.h"
#include "platform/gtk/popup_menus.h"
#include "platform/gtk/shell.h"
#include "platform/gtk/sound.h"
#include "platform/gtk/timers.h"
#include "platform/gtk/tray_icon.h"
#include "platform/gtk/window_system.h"
#include "platform/system_clock.h"
#include "platform/text_service.h"
#include "platform/x11/input.h"
#include "platform/x11/screen_capture.h"
#include "platform/x11/window_system.h"
#include "platform/x11/x11_connection.h"
#include "ui/gtk/dialog_host.h"
#include "ui/gtk/main_window_host.h"

#include <memory>
#include <string>

namespace app::gtk {

// The Linux desktop as the program's platform: the game side through X11 (the windows, XShm
// captures, XTest input) on a connection of its own, the program's own windows, timers,
// notification-area icon, menus, sound, shell and file chooser through GTK 3 on the X display.
// The notification-area icon's events reach the running main window, as its callback message
// does, and the context menus' commands its window.
class GtkPlatform : public MainWindowRunner {
public:
    // Initialises GTK on X11 (also under Wayland, through XWayland) and connects to the same
    // display. Null, with `why` set, when there is no X display to run on or no place for the
    // settings file.
    static std::unique_ptr<GtkPlatform> Create(int& argc, char**& argv, std::string& why);
    ~GtkPlatform() override;
    GtkPlatform(const GtkPlatform&) = delete;
    GtkPlatform& operator=(const GtkPlatform&) = delete;

    // The record a Program is built from; it refers to this platform.
    PlatformServices Services();

    // MainWindowRunner: shows the main window with the main menu and runs the GTK main loop
    // until it has closed.
    void RunMainWindow(CBaseTemplateDlg& dialog) override;

private:
    GtkPlatform(std::unique_ptr<platform::x11::X11Connection> connection, std::string iniPath);

    std::unique_ptr<platform::x11::X11Connection> connection_;
    platform::x11::X11WindowSystem x11Windows_;
    platform::x11::X11ScreenCapture capture_;
    platform::x11::X11Input input_;
    platform::SystemClock clock_;
    platform::gtk::GtkOwnWindows ownWindows_;
    platform::gtk::GtkWindowSystem windows_;
    platform::gtk::GtkTimers timers_;
    ProgramResources resources_;
    platform::gtk::GtkCursors cursors_;
    platform::gtk::GtkSound sound_;
    platform::gtk::GtkShell shell_;
    platform::gtk::GtkTrayIcon tray_;
    platform::gtk::GtkPopupMenus popups_;
    platform::gtk::GtkFileOpenDialog fileOpen_;
    std::unique_ptr<platform::TextService> text_;
    ui::gtk::GtkDialogHost dialogs_;
    ui::gtk::GtkMainWindowHost host_;
    std::string exeDirectory_;
    // "PlayTolvin.ini" beside a writable program folder, else in the user's configuration.
    std::string iniPath_;
    // The main window while it runs; it takes the icon's events.
    CBaseTemplateDlg* mainWindow_ = nullptr;
};

} // namespace app::gtk
