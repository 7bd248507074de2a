// The Show Hint and Play Hint buttons; the AutoPlay button is SwitchAutoPlay itself.

#include "app/base_template_dlg.h"

namespace app {

void CBaseTemplateDlg::ShowHint() {
    if (!reader.IsLocated() || state_.loop.AutoPlayOn || !StepReady) {
        return;
    }
    const engine::ScreenStatus screenState = reader.ReadScreen();
    display.SetScreenState(screenState);
    UpdateStatistics(screenState);
    const engine::ActionList actions = engine.DecideActions(screenState);
    if (engine.EngineBusy.load(std::memory_order_acquire)) {
        // The hint poll shows the worker's move once it is there.
        services_.timers.SetTimer(HintPollTimer, kEnginePollMs);
    } else {
        display.SetHint(actions);
    }
}

void CBaseTemplateDlg::PlayHint() {
    if (!reader.IsLocated() || state_.loop.AutoPlayOn || !StepReady) {
        return;
    }
    state_.playLoop.PlayHintStart = Now();
    state_.loop.PlayHintMode = true;
    SwitchAutoPlay();
}

} // namespace app
