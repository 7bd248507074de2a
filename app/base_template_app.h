#pragma once

#include "app/base_template_dlg.h"
#include "app/program_state.h"

namespace app {

// Puts the main window on the screen and runs it modally: returns only once the window has
// closed (its dialog has ended). Everything the program does happens meanwhile, in the window's
// event handling.
class MainWindowRunner {
public:
    virtual ~MainWindowRunner() = default;
    virtual void RunMainWindow(CBaseTemplateDlg& dialog) = 0;
};

// The application: one main window, run modally for the life of the process.
class CBaseTemplateApp {
public:
    // The state, and what the services refer to, must outlive the application object.
    CBaseTemplateApp(ProgramState& state, const MainWindowServices& services,
                     MainWindowRunner& runner)
        : state_(state), services_(services), runner_(runner) {}

    // Builds the main window, runs it until it closes and destroys it; answers false, so that
    // the process ends instead of entering a message loop of its own.
    bool InitInstance();

    // The main window while it runs; null before and after.
    CBaseTemplateDlg* MainWindow() const { return mainWindow_; }

private:
    ProgramState& state_;
    MainWindowServices services_;
    MainWindowRunner& runner_;
    CBaseTemplateDlg* mainWindow_ = nullptr;
};

} // namespace app
