#pragma once

#include "app/base_template_app.h"
#include "app/base_template_dlg.h"
#include "app/main_thread_random.h"
#include "app/program_state.h"
#include "app/run_requests.h"
#include "app/tolvin_support.h"
#include "engine/crt_random.h"
#include "engine/engine.h"
#include "input/mouse_automation.h"
#include "platform/clock.h"
#include "platform/cursors.h"
#include "platform/file_open_dialog.h"
#include "platform/input.h"
#include "platform/popup_menus.h"
#include "platform/resources.h"
#include "platform/screen_capture.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/timers.h"
#include "platform/tray_icon.h"
#include "platform/window_system.h"
#include "recog/glyph_templates.h"
#include "screen/capture.h"
#include "ui/dialog_host.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace app {

// What a desktop backend hands the program: its services, the runner that shows the main window,
// and the places the program reads and writes. Each backend fills one; everything it refers to
// must outlive the Program built from it.
struct PlatformServices {
    platform::WindowSystem& windows;
    platform::ScreenCapture& screen;
    platform::Input& input;
    platform::Clock& clock;
    platform::Timers& timers;
    platform::Resources& resources;
    platform::Cursors& cursors;
    platform::Sound& sound;
    platform::Shell& shell;
    platform::TrayIcon& trayIcon;
    platform::PopupMenus& popupMenus;
    platform::FileOpenDialog& fileOpenDialog;
    ui::DialogHost& dialogs;
    MainWindowRunner& runner;
    // The settings file, the executable's folder (where a sound file without a drive is played
    // from) and the folder the bug reports are saved in.
    std::string iniPath;
    std::string exeDirectory;
    std::string bugReportFolder;
};

// How this run goes: the program's own sources of chance and of digit shapes (tests replace
// them to make runs repeatable or to hold the engine's workers), and what the command line asked.
struct ProgramChoices {
    // Seeds each engine worker's generator.
    engine::Engine::SeedSource engineSeed = engine::CalendarSecondsSeed;
    std::span<const std::int32_t> glyphTemplates = recog::GlyphTemplates;
    RunRequests requests{};
    // Starts each engine worker's thread.
    engine::Engine::WorkerLauncher engineLauncher = engine::Engine::LaunchThread;
};

// The whole program on one platform: the process-wide state, the reader's screen copies, the
// clicks and their generator, the support library, and the application with its main window.
// It owns all of them; nothing of the program lives outside it.
class Program {
public:
    explicit Program(const PlatformServices& platform, ProgramChoices choices = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs the application: its start-up hands the main window to the platform's runner, which
    // returns once the window has closed. Answers what the start-up answers: false, the process
    // ends.
    bool Run();

    // For a host that drives the program step by step instead of through its runner (the
    // simulated desktop on virtual time): builds the main window without opening it; the host
    // opens it and delivers its events. The window belongs to the program and goes with it. A
    // second call answers the same window; Run is not used alongside.
    CBaseTemplateDlg& CreateMainWindow();

    ProgramState& State() { return state_; }
    // The main window while it exists (during Run, or once created); null otherwise.
    CBaseTemplateDlg* MainWindow() const;

private:
    ProgramState state_;
    screen::Capture capture_;
    MainThreadRandom random_;
    input::MouseAutomation mouse_;
    TolvinSupport support_;
    MainWindowServices services_;
    CBaseTemplateApp application_;
    // Last, so that it goes first: its engine waits for a worker still running, which reads
    // the state.
    std::unique_ptr<CBaseTemplateDlg> steppedWindow_;
};

} // namespace app
