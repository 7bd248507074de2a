// The play loop: the monitor tick while auto-play is off, the auto-play tick with its hold watch
// while it is on, the polls that wait for the engine's worker, the foreground keeper, and the
// switch between the two modes.

#include "app/base_template_dlg.h"
#include "input/point_geometry.h"

namespace app {

// A larger PlaySpeed plays more slowly: 1 gives 400 ms between ticks, 5 gives 2000 ms.
std::uint32_t CBaseTemplateDlg::AutoPlayPeriod() const {
    return static_cast<std::uint32_t>(state_.settings.PlaySpeed) * kAutoPlayPeriodPerSpeedMs;
}

bool CBaseTemplateDlg::MovePointPresent() const {
    return state_.model.MovePoints.HasFirstPoint();
}

// The old text has to be compared before SetSkinText replaces it. The text is set each time, but
// the listener hears only of changes, so a status repeated at every tick is reported once.
void CBaseTemplateDlg::SetStatus(const char* text) {
    const bool changed = TextItem(0) != text;
    SetSkinText(0, text, true);
    if (changed && services_.requests.events != nullptr) {
        services_.requests.events->StatusChanged(text);
    }
}

void CBaseTemplateDlg::ServeRunRequests() {
    const RunRequests& requests = services_.requests;
    if (IsEnded()) {
        return;
    }
    // Checked before the auto-play request, so a run that has reached its limit closes instead of
    // starting to play. With a limit of 3, the third counted game closes the window.
    if (requests.gamesToPlay > 0 && state_.statistics.GameCount >= requests.gamesToPlay) {
        OnClose();
        return;
    }
    if (requests.autoPlayWhenLocated && !autoPlayRequestServed_ && reader.IsLocated()) {
        // Once only: a user who stops auto-play afterwards is not overruled.
        autoPlayRequestServed_ = true;
        // SwitchAutoPlay toggles, so calling it with auto-play already on would stop it.
        if (!state_.loop.AutoPlayOn) {
            SwitchAutoPlay();
        }
    }
}

bool CBaseTemplateDlg::BugReportWindowOpen() {
    return services_.windows.FindTopLevelWindow(SupportLibrary::kBugReportWindowClass,
                                                SupportLibrary::kBugReportWindowTitle) !=
           platform::kNoWindow;
}

// The timer is stopped first and armed again after the work, so a slow screen read does not let
// ticks pile up. While the bug report window is open the tick only keeps itself going.
void CBaseTemplateDlg::MonitorTick() {
    services_.timers.KillTimer(MonitorTimer);
    if (!BugReportWindowOpen()) {
        if (reader.IsLocated() || reader.LocateGameArea()) {
            MonitorStep();
        } else if (!reader.HasWindow()) {
            SetStatus("Game Not Found");
        } else if (!reader.IsLocated()) {
            SetStatus(reader.ZoomResetPending ? "searching for game area"
                                              : "Searching for game area");
        }
    }
    ArmLoopTimer(MonitorTimer, kMonitorPeriodMs);
}

void CBaseTemplateDlg::MonitorStep() {
    LoopState& loop = state_.loop;
    if (!loop.AutoPlayOn) {
        const engine::ScreenStatus screenState = reader.ReadScreen();
        UpdateStatistics(screenState);
        display.SetScreenState(screenState);
        if (state_.settings.AlwaysHint) {
            // Handed over as the engine answered, even while its worker still runs.
            display.SetHint(engine.DecideActions(screenState));
        }
    }
    if (engine.EngineBusy.load(std::memory_order_acquire)) {
        SetStatus("Thinking...");
    } else if (loop.AutoPlayOn) {
        SetStatus("Playing...");
    } else {
        SetStatus("Monitoring game...");
    }
}

// While StepPoll waits for the worker, StepReady is false and the step is skipped, but the hold
// watch still runs. The timer is armed again only if auto-play is still on, since anything before
// that may have switched it off.
void CBaseTemplateDlg::AutoPlayTick() {
    services_.timers.KillTimer(AutoPlayTimer);
    if (StepReady) {
        AutoPlayStep();
    }
    if (!reader.HasWindow()) {
        SwitchAutoPlay();
    }
    HoldWatch();
    if (state_.loop.AutoPlayOn && !ArmLoopTimer(AutoPlayTimer, AutoPlayPeriod())) {
        StopAutoPlayWithoutTimer();
    }
}

// Arming is confirmed by asking the timers afterwards; on failure the status says so, and the
// caller decides whether its mode can go on.
bool CBaseTemplateDlg::ArmLoopTimer(std::uint32_t id, std::uint32_t periodMs) {
    services_.timers.SetTimer(id, periodMs);
    if (services_.timers.IsArmed(id)) {
        return true;
    }
    SetStatus(kNoTimerStatus);
    return false;
}

// Call this only with auto-play on, because the switch toggles. The status is set last so that it
// outlasts whatever the switch shows.
void CBaseTemplateDlg::StopAutoPlayWithoutTimer() {
    // Without its tick auto-play would stand still with STOP showing: it ends, and the monitor
    // takes over.
    SwitchAutoPlay();
    SetStatus(kNoTimerStatus);
}

// Ends auto-play when the button stays down for 3000 ms with the pointer within 15 pixels of the
// anchor. A move of 20 pixels sets a new anchor and restarts the time; a move of 10 changes
// neither. A tick that finds the button up also restarts the time.
void CBaseTemplateDlg::HoldWatch() {
    PlayLoopState& loop = state_.playLoop;
    const std::uint32_t now = Now();
    if (!loop.HoldWatchStarted) {
        loop.HoldSince = now;
        loop.HoldWatchStarted = true;
    }
    if (!services_.mouse.IsMouseButtonDown(false) || !state_.loop.AutoPlayOn) {
        loop.HoldSince = now;
        return;
    }
    platform::Point pointer;
    services_.input.CursorPos(pointer);
    if (input::PointDistance(loop.HoldAnchor, pointer) > kHoldMoveLimit) {
        loop.HoldAnchor = pointer;
        loop.HoldSince = now;
    }
    if (platform::TicksSince(now, loop.HoldSince) < kHoldStopMs) {
        return;
    }
    // Holding the button on the AutoPlay button itself is a click on it in the making.
    services_.input.CursorPos(pointer);
    // The system is asked first which window lies at the point, so another window covering the
    // button counts as elsewhere.
    const bool onAutoPlayButton = services_.windows.WindowFromPoint(pointer) == Handle() &&
                                  WindowFromPoint(pointer).control == &AutoPlayButton();
    if (!onAutoPlayButton) {
        SwitchAutoPlay();
    }
}

void CBaseTemplateDlg::AutoPlayStep() {
    const engine::ScreenStatus screenState = reader.ReadScreen();
    UpdateStatistics(screenState);
    display.SetScreenState(screenState);
    // Decided before the engine is asked, so without AlwaysPlayAgain no click can start another
    // game.
    if (!state_.settings.AlwaysPlayAgain &&
        engine::IsElementPresent(screenState, kNextGameElement)) {
        SwitchAutoPlay();
        return;
    }
    // Stays false until the clicks are done, here or in StepPoll, which keeps a second step or a
    // hint from starting meanwhile.
    StepReady = false;
    const engine::ActionList actions = engine.DecideActions(screenState);
    if (engine.EngineBusy.load(std::memory_order_acquire)) {
        services_.timers.SetTimer(StepPollTimer, kEnginePollMs);
        return;
    }
    reader.ExecuteActions(actions);
    ShowInputOutcome();
    StepReady = true;
    // A play-hint run ends once its move was played, not when the system refused the clicks.
    if (state_.loop.PlayHintMode &&
        ((!actions.empty() && !reader.InputRefused) ||
         platform::TicksSince(Now(), state_.playLoop.PlayHintStart) >= kPlayHintTimeoutMs)) {
        // Without a played move the run ends at the first step finished 3000 ms or more after its
        // start: begun at tick 1000, from tick 4000 on.
        SwitchAutoPlay();
    }
}

// Only the blocked-input message is taken back after a success; other statuses are left as they
// are.
void CBaseTemplateDlg::ShowInputOutcome() {
    if (reader.InputRefused) {
        SetStatus(kInputBlockedStatus);
    } else if (TextItem(0) == kInputBlockedStatus) {
        SetStatus("Playing...");
    }
}

// Finishes the step that AutoPlayStep left to the worker. The poll timer stays armed until the
// worker is done.
void CBaseTemplateDlg::StepPoll() {
    if (engine.EngineBusy.load(std::memory_order_acquire)) {
        return;
    }
    services_.timers.KillTimer(StepPollTimer);
    const engine::ActionList actions{engine::PlayMovePoints};
    // Renews the reader's state, which the clicks check.
    reader.ReadScreen();
    if (MovePointPresent()) {
        // The user may have stopped auto-play while the worker was thinking; its move is then not
        // clicked.
        if (state_.loop.AutoPlayOn) {
            reader.ExecuteActions(actions);
            ShowInputOutcome();
        }
        if (state_.loop.PlayHintMode && !reader.InputRefused) {
            SwitchAutoPlay();
        }
    }
    // Set even when there was no move, so the next tick can ask the engine again.
    StepReady = true;
    if (state_.loop.AutoPlayOn && !ArmLoopTimer(AutoPlayTimer, AutoPlayPeriod())) {
        StopAutoPlayWithoutTimer();
    }
}

void CBaseTemplateDlg::HintPoll() {
    if (engine.EngineBusy.load(std::memory_order_acquire)) {
        return;
    }
    services_.timers.KillTimer(HintPollTimer);
    const engine::ActionList actions{engine::PlayMovePoints};
    const engine::ScreenStatus screenState = reader.ReadScreen();
    if (MovePointPresent()) {
        display.SetScreenState(screenState);
        display.SetHint(actions);
    }
}

// Acts in two stages: the first check that finds the game in the background only grants 3000 ms,
// and the game is brought forward if it is still behind after that. A button held down postpones
// this, so a drag elsewhere is not interrupted.
void CBaseTemplateDlg::ForegroundKeeper() {
    services_.timers.KillTimer(ForegroundTimer);
    PlayLoopState& loop = state_.playLoop;
    if (reader.IsGameForeground() || services_.mouse.IsMouseButtonDown(false)) {
        services_.timers.SetTimer(ForegroundTimer, kForegroundCheckMs);
    } else if (loop.ForegroundGrace) {
        reader.BringGameToFront();
        loop.ForegroundGrace = false;
        services_.timers.SetTimer(ForegroundTimer, kForegroundCheckMs);
    } else {
        loop.ForegroundGrace = true;
        services_.timers.SetTimer(ForegroundTimer, kForegroundGraceMs);
    }
}

// Switching on needs the game area located afresh, and without it nothing here changes; switching
// off has no condition.
void CBaseTemplateDlg::SwitchAutoPlay() {
    LoopState& loop = state_.loop;
    platform::Timers& timers = services_.timers;
    if (!loop.AutoPlayOn && !reader.LocateGameArea()) {
        return;
    }
    loop.AutoPlayOn = !loop.AutoPlayOn;
    const bool on = loop.AutoPlayOn;

    if (on) {
        // A play-hint run leaves the pointer alone. Otherwise it moves up, for example from y 300
        // to 275.
        if (!loop.PlayHintMode) {
            platform::Point pointer;
            if (services_.input.CursorPos(pointer)) {
                services_.input.SetCursorPos({pointer.x, pointer.y - kPointerLiftPixels});
            }
        }
        timers.SetTimer(AutoPlayTimer, kFirstAutoPlayTickMs);
        StartPlayTimeLimit();
        AutoPlayStart = services_.clock.Now();
        timers.SetTimer(ClockTimer, kClockPeriodMs);
        timers.KillTimer(MonitorTimer);
    } else {
        // Cleared at every switch-off, so the next AutoPlay press is not taken for a play-hint
        // run.
        loop.PlayHintMode = false;
        timers.KillTimer(AutoPlayTimer);
        timers.KillTimer(PlayTimeTimer);
        timers.KillTimer(ClockTimer);
        timers.SetTimer(MonitorTimer, kMonitorPeriodMs);
    }

    settings::Settings& settings = state_.settings;
    // Applies in both directions of the switch: a PlayTime of 5 turns AlwaysPlayAgain on, 6 leaves
    // it. With it on, AutoPlayStep does not stop at the next-game element.
    if (settings.PlayTime < 6 && !settings.AlwaysPlayAgain) {
        settings.AlwaysPlayAgain = true;
    }

    if (on) {
        if (!reader.IsGameForeground()) {
            reader.BringGameToFront();
        }
        timers.SetTimer(ForegroundTimer, kForegroundCheckMs);
    } else {
        timers.KillTimer(ForegroundTimer);
    }
    ShowAutoPlayState(on);
    // Checked once everything is set up, so the stop undoes all of it. The nested switch takes the
    // off branch and goes no deeper.
    if (on && !timers.IsArmed(AutoPlayTimer)) {
        StopAutoPlayWithoutTimer();
    }
}

} // namespace app
