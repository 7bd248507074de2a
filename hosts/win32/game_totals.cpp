#include "hosts/win32/game_totals.h"

#include <algorithm>

namespace game {

void GameTotals::Count(const GameView& view) {
    if (view.gamesPlayed <= games) {
        return;
    }
    games = view.gamesPlayed;
    highScore = std::max(highScore, view.score);
    tokens += view.tokensWon;
}

} // namespace game
