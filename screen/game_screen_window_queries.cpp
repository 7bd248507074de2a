/*
 * Tells whether a game window is held, located and in front; an origin with either coordinate 0
 * counts as not located.
 */
#include "screen/game_screen.h"

namespace screen {

bool GameScreen::HasWindow() const {
    return GameWindow != platform::kNoWindow;
}

bool GameScreen::IsLocated() const {
    return GameWindow != platform::kNoWindow && GameOrigin.x != 0 && GameOrigin.y != 0;
}

bool GameScreen::IsGameForeground() {
    return IsLocated() && windows_.ForegroundWindow() == GameWindow;
}

void GameScreen::BringGameToFront() {
    windows_.SetForegroundWindow(GameWindow);
}

} // namespace screen
