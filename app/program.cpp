/*
 * Wires the program together and offers two ways to drive it. The platform's services feed the
 * capture, mouse and support objects, and all of these are gathered into one record that every
 * main window receives with the shared state. Run leaves the window to the application, while
 * CreateMainWindow gives it to a host that delivers the events itself.
 */
#include "app/program.h"

#include <utility>

namespace app {

// Members are initialised in the order the class declares them, not as listed here: random_ must
// precede mouse_, and services_ must follow the objects it is given.
Program::Program(const PlatformServices& platform, ProgramChoices choices)
    : capture_(platform.windows, platform.screen, platform.resources),
      mouse_(platform.input, platform.windows, platform.clock, random_),
      support_(platform.shell, platform.dialogs, platform.clock, platform.bugReportFolder),
      services_{platform.windows,
                platform.input,
                platform.clock,
                platform.timers,
                platform.resources,
                platform.cursors,
                platform.sound,
                platform.shell,
                platform.trayIcon,
                platform.popupMenus,
                platform.fileOpenDialog,
                platform.dialogs,
                support_,
                capture_,
                mouse_,
                random_,
                platform.iniPath,
                platform.exeDirectory,
                choices.glyphTemplates,
                std::move(choices.engineSeed),
                choices.requests,
                std::move(choices.engineLauncher)},
      application_(state_, services_, platform.runner) {}

bool Program::Run() {
    return application_.InitInstance();
}

CBaseTemplateDlg& Program::CreateMainWindow() {
    if (steppedWindow_ == nullptr) {
        steppedWindow_ = std::make_unique<CBaseTemplateDlg>(state_, services_);
    }
    return *steppedWindow_;
}

CBaseTemplateDlg* Program::MainWindow() const {
    return steppedWindow_ != nullptr ? steppedWindow_.get() : application_.MainWindow();
}

} // namespace app
