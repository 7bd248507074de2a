#pragma once

#include "app/display_control.h"
#include "app/main_thread_random.h"
#include "app/main_window_timers.h"
#include "app/program_state.h"
#include "app/run_requests.h"
#include "app/support_library.h"
#include "engine/action_list.h"
#include "engine/engine.h"
#include "engine/screen_status.h"
#include "input/mouse_automation.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/cursors.h"
#include "platform/file_open_dialog.h"
#include "platform/input.h"
#include "platform/popup_menus.h"
#include "platform/resources.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/timers.h"
#include "platform/tray_icon.h"
#include "platform/window_system.h"
#include "screen/capture.h"
#include "screen/game_screen.h"
#include "ui/dialog_host.h"
#include "ui/skin_dialog.h"
#include "ui/tolvin_display.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace app {

// The status line while the system refuses the program's clicks (on Windows, a window of a
// program with higher integrity in front).
inline constexpr const char* kInputBlockedStatus = "Input blocked by another program";
// The status line when a timer of the play loop could not be created.
inline constexpr const char* kNoTimerStatus = "Timer could not be created";

// Everything the main window reaches outside itself; all must outlive it.
struct MainWindowServices {
    platform::WindowSystem& windows;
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
    SupportLibrary& support;
    // The reader's screen copies and the clicks.
    screen::Capture& capture;
    input::MouseAutomation& mouse;
    // The generator the clicks draw from; seeded at start-up.
    MainThreadRandom& random;
    // The settings file, and the folder a sound file without a drive is played from.
    std::string iniPath;
    std::string exeDirectory;
    std::span<const std::int32_t> glyphTemplates;
    // Seeds each engine worker's generator.
    engine::Engine::SeedSource engineSeed = engine::CalendarSecondsSeed;
    // What the command line asked of this run.
    RunRequests requests{};
    // Starts each engine worker's thread.
    engine::Engine::WorkerLauncher engineLauncher = engine::Engine::LaunchThread;
};

// The main window: the skinned dialog with the display panel, the play loop that its timers
// drive, the three play commands, the statistics and the clock, and its chrome (menus, options,
// notification-area icon, About box, support services). It owns the move engine, the reader and
// the display panel; the process-wide state lives in `ProgramState`.
class CBaseTemplateDlg : public ui::CSkinDialog, public platform::TimerSink {
public:
    CBaseTemplateDlg(ProgramState& state, MainWindowServices services);
    ~CBaseTemplateDlg() override;

    // Timer expiries of the main window (platform::TimerSink).
    void OnTimer(std::uint32_t id) override;

    // The notification-area icon's callback message: the icon id and the mouse message.
    // Always answers 0.
    std::intptr_t OnTrayNotify(std::uint32_t iconId, std::uint32_t mouseMessage);

    // ---- Play loop ---------------------------------------------------------------------
    void MonitorStep();
    void AutoPlayStep();
    // The status line after a step's clicks: says so while the system refuses them, and goes
    // back to playing once they pass again.
    void ShowInputOutcome();
    // Arms a timer the play loop lives on; false, with the status saying so, when the system
    // could not create it.
    bool ArmLoopTimer(std::uint32_t id, std::uint32_t periodMs);
    void StopAutoPlayWithoutTimer();
    void SwitchAutoPlay();

    // ---- Commands ----------------------------------------------------------------------
    void ShowHint();
    void PlayHint();

    // ---- Statistics and play time ------------------------------------------------------
    void UpdateStatistics(const engine::ScreenStatus& state);
    void StartPlayTimeLimit();

    // ---- Chrome ------------------------------------------------------------------------
    void OnProgramOptions();
    // Places the window top-most or not, as AlwaysOnTop says; on also brings it to the front.
    void ApplyTopMostState(bool bringToFront);
    void RestoreFromTray(bool bringToFront);

    // The screen element that starts the next game: present while a finished game's end
    // screen shows.
    static constexpr std::size_t kNextGameElement = 9;

    // The notification-area icon: its id and the message its mouse events come back with.
    static constexpr std::uint32_t kTrayIconId = 1;
    static constexpr std::uint32_t kTrayCallbackMessage = 1024 + 25;

    // The application icon; empty where the picture cannot be loaded. The options dialog's two
    // small buttons carry their icons in its template, and each host loads them from there.
    platform::Bitmap icon;

    bool ClockEnabled = false;
    bool StepReady = true;
    platform::LocalTime AutoPlayStart{};

protected:
    bool OnInitDialog() override;
    void DoDataExchange() override;
    void OnCommand(int commandId) override;
    void OnSysCommand(std::uint32_t code) override;
    void OnClose() override;

private:
    // The menu and notification-area commands; false for a command that is not one of them.
    bool OnChromeCommand(int commandId);
    void KillAllTimers();
    void MonitorTick();
    void AutoPlayTick();
    void HoldWatch();
    void StepPoll();
    void HintPoll();
    void ForegroundKeeper();
    void ClockTick();
    void TrayHide();
    bool BugReportWindowOpen();
    void SetStatus(const char* text);
    // Carries out the run's requests that wait for a moment between events: auto-play once the
    // game is located, the end once enough games are counted.
    void ServeRunRequests();
    std::uint32_t Now() { return services_.clock.TickCount(); }
    std::uint32_t AutoPlayPeriod() const;
    bool MovePointPresent() const;
    void ShowTrayMenu();

    ProgramState& state_;
    MainWindowServices services_;

public:
    engine::Engine engine;
    screen::GameScreen reader;
    ui::TolvinDisplay display;

private:
    DisplayControl displayControl_;
    platform::TrayIconRecord trayRecord_;
    bool autoPlayRequestServed_ = false;
};

} // namespace app
