// The statistics bar, the clock line and the play-time limit of the main window.

#include "app/base_template_dlg.h"

#include <algorithm>

namespace app {

// Counts an end screen once, however often it is seen: the first sighting clears GameEndArmed, and
// later calls return early until a different screen sets it again.
void CBaseTemplateDlg::UpdateStatistics(const engine::ScreenStatus& screenState) {
    Statistics& statistics = state_.statistics;
    if (!engine::IsElementPresent(screenState, kNextGameElement)) {
        // Counting is armed again only by another screen seen with the game in front.
        if (reader.IsGameForeground()) {
            statistics.GameEndArmed = true;
        }
        return;
    }
    if (!statistics.GameEndArmed) {
        return;
    }
    statistics.GameEndArmed = false;
    // With the anchor in the left third the game count stays as it is, but score and tokens are
    // still taken into the totals.
    if (!reader.AnchorInLeftThird) {
        ++statistics.GameCount;
    }
    // Negative readings count as 0, so they can't lower the token total.
    const std::int32_t won = std::max(reader.ReadTokensWon(), 0);
    const std::int32_t score = std::max(reader.ReadScore(), 0);
    statistics.HighScore = std::max(statistics.HighScore, score);
    statistics.TokenTotal += won;
    SetSkinText(2, GamesText(statistics.GameCount), true);
    SetSkinText(3, HighScoreText(statistics.HighScore), true);
    SetSkinText(4, TokensText(statistics.TokenTotal), true);
    if (services_.requests.events != nullptr) {
        // Called last, so that the listener gets totals that already contain this game.
        services_.requests.events->GameCounted(statistics, score, won);
    }
}

void CBaseTemplateDlg::ClockTick() {
    if (!ClockEnabled) {
        return;
    }
    // The time is worked out anew from the start on each tick, so late or missed ticks add no
    // error.
    SetSkinText(1, ElapsedClockText(AutoPlayStart, services_.clock.Now()), true);
}

void CBaseTemplateDlg::StartPlayTimeLimit() {
    const PlayTimeLimit limit = PlayTimeLimitFor(state_.settings.PlayTime);
    switch (limit.action) {
    case PlayTimeLimit::Action::Arm:
        services_.timers.SetTimer(PlayTimeTimer, limit.periodMs);
        break;
    case PlayTimeLimit::Action::Kill:
        services_.timers.KillTimer(PlayTimeTimer);
        break;
    case PlayTimeLimit::Action::Leave:
        break;
    }
}

} // namespace app
