#pragma once

#include "game/game_view.h"

#include <string>

namespace web {

// The page's title: the game's name and a short account of its state, for example
// "Tumbra Quarn - screen 4 - wallet 15 - spins 9 - score 120 - reel 7 J - 52 S". It holds no
// clock, so it changes only when something happens in the game; the browser shows it as the
// window's name, where a test reads it to follow the game. ASCII only.
std::string PageTitle(const game::GameView& view);

} // namespace web
