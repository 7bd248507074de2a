#pragma once

#include "game/game_view.h"

namespace game {

// What the games played so far add up to, as a player's statistics count them: the games
// ended, the best score of one game and the tokens won in all of them.
struct GameTotals {
    int games = 0;
    int highScore = 0;
    int tokens = 0;

    // Takes in the game's state. An ended game is counted once, on the first state that shows
    // it ended; the next game starts only on clicks, so a host that looks after every click and
    // every advance of the clock sees each end.
    void Count(const GameView& view);

    friend bool operator==(const GameTotals&, const GameTotals&) = default;
};

} // namespace game
