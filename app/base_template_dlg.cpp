/*
 * Builds the main window, starts its timers and routes timer expiries and button commands to the
 * handlers that do the work. OnInitDialog loads the settings first, then applies them, prepares
 * the first texts and the notification-area record, and starts the monitor and clock-start timers
 * last. From then on OnTimer drives the program: it runs one handler, serves the run's requests
 * and syncs the display panel. OnCommand does the same for buttons, without serving requests. The
 * handlers share the settings, model and loop state in ProgramState.
 */
#include "app/base_template_dlg.h"

#include "app/program_identity.h"
#include "settings/config.h"
#include "settings/program_paths.h"
#include "settings/settings_store.h"
#include "ui/main_window_template.h"

namespace app {

// The base class is built before the members, so it reads the services parameter; by the time the
// engine, reader and display are built, the parameter has been moved from and services_ must be
// used. Members are built in the order the header declares them, which puts the reader before the
// display that takes it, so keep that order.
CBaseTemplateDlg::CBaseTemplateDlg(ProgramState& state, MainWindowServices services)
    : ui::CSkinDialog(ui::MainWindowTemplate(), ui::kMainWindowSkinBitmapId, nullptr,
                      ui::SkinDialogServices{services.resources, services.cursors, state.loop}),
      state_(state), services_(std::move(services)),
      engine(state.model, state.settings, services_.engineSeed, services_.engineLauncher),
      reader(services_.windows, services_.input, services_.clock, services_.capture, state.loop,
             state.settings, state.model, services_.mouse, services_.glyphTemplates),
      display(services_.resources, reader, state.model, state.settings), displayControl_(display) {
    services_.resources.LoadBitmapResource(kApplicationIconId, icon);
}

// Runs before the members are destroyed, so these timers are stopped while the engine, reader and
// display still exist.
CBaseTemplateDlg::~CBaseTemplateDlg() {
    KillAllTimers();
}

void CBaseTemplateDlg::KillAllTimers() {
    for (const std::uint32_t id :
         {TrayHideTimer, MonitorTimer, AutoPlayTimer, PlayTimeTimer, ClockTimer, ClockStartTimer,
          ForegroundTimer, HintPollTimer, StepPollTimer}) {
        services_.timers.KillTimer(id);
    }
}

void CBaseTemplateDlg::DoDataExchange() {
    CSkinDialog::DoDataExchange();
    AttachControl(ui::kDisplayControlId, displayControl_);
}

bool CBaseTemplateDlg::OnInitDialog() {
    // The buttons attached with their first faces, and the display panel on its control.
    CSkinDialog::OnInitDialog();
    reader.BaseState = engine::EmptyScreenStatus();
    services_.random.Seed(static_cast<std::uint32_t>(CalendarSeconds(services_.clock.Now())));

    // Has to come before the top-most placement and the start-up sound, which both depend on the
    // loaded settings.
    settings::LoadSettings(state_.settings, settings::CConfig(services_.iniPath));
    ApplyTopMostState(true);
    const settings::Settings& settings = state_.settings;
    if (settings.PlaySoundOnStart && !settings.SoundFile.empty()) {
        services_.sound.PlayWaveFile(
            settings::SoundFileToPlay(services_.exeDirectory, settings.SoundFile));
    }

    // Stays off until the clock-start timer expires and OnTimer turns it on.
    ClockEnabled = false;
    StepReady = true;
    SetSkinText(2, GamesText(0), true);
    SetSkinText(3, HighScoreText(0), true);
    SetSkinText(4, TokensText(0), true);

    state_.loop.MainWindowHandle = Handle();
    trayRecord_.owner = Handle();
    trayRecord_.id = kTrayIconId;
    trayRecord_.flags =
        platform::kTrayIconHasMessage | platform::kTrayIconHasIcon | platform::kTrayIconHasTip;
    trayRecord_.callbackMessage = kTrayCallbackMessage;
    trayRecord_.iconResource = kApplicationIconId;
    trayRecord_.tip = kProgramName;

    LayOutMainWindow();
    displayControl_.Sync();

    services_.timers.SetTimer(MonitorTimer, kMonitorPeriodMs);
    services_.timers.SetTimer(ClockStartTimer, kClockStartDelayMs);
    return true;
}

void CBaseTemplateDlg::OnTimer(std::uint32_t id) {
    // An expiry can still arrive after the dialog has ended; it must not start new work.
    if (IsEnded()) {
        return;
    }
    switch (id) {
    case TrayHideTimer:
        TrayHide();
        break;
    case MonitorTimer:
        MonitorTick();
        break;
    case AutoPlayTimer:
        AutoPlayTick();
        break;
    case PlayTimeTimer:
        // The game in progress is played to its end; its end screen then stops auto-play.
        services_.timers.KillTimer(PlayTimeTimer);
        state_.settings.AlwaysPlayAgain = false;
        break;
    case ClockTimer:
        ClockTick();
        break;
    case ClockStartTimer:
        // Timers repeat until killed, so stopping this one in its own handler makes it fire just
        // once.
        services_.timers.KillTimer(ClockStartTimer);
        ClockEnabled = true;
        break;
    case ForegroundTimer:
        ForegroundKeeper();
        break;
    case HintPollTimer:
        HintPoll();
        break;
    case StepPollTimer:
        StepPoll();
        break;
    default:
        break;
    }
    // Comes after the handler so that requests see what this tick changed, and before the sync so
    // that the panel shows their effect.
    ServeRunRequests();
    displayControl_.Sync();
}

void CBaseTemplateDlg::OnCommand(int commandId) {
    switch (commandId) {
    case ui::kAutoPlayButtonId:
        SwitchAutoPlay();
        break;
    case ui::kShowHintButtonId:
        ShowHint();
        break;
    case ui::kPlayHintButtonId:
        PlayHint();
        break;
    case ui::kTestButtonId:
        break;
    default:
        // Menu and notification-area commands get the first chance; what they do not recognise
        // goes to the base dialog.
        if (!OnChromeCommand(commandId)) {
            CSkinDialog::OnCommand(commandId);
        }
        break;
    }
    displayControl_.Sync();
}

} // namespace app
