#pragma once

#include "game/canvas.h"
#include "game/game_view.h"

namespace game {

// Draws the whole 848 x 600 content area for the view. A pure function of the view: the same
// view gives the same pixels.
void RenderView(const GameView& view, Canvas& canvas);

// The screens, one drawer each (render_<screen>.cpp).
void DrawWelcomeScreen(const GameView& view, Canvas& canvas);
void DrawRoomScreen(const GameView& view, Canvas& canvas);
void DrawShopScreen(const GameView& view, Canvas& canvas);
void DrawPlayingScreen(const GameView& view, Canvas& canvas);
void DrawGameOverScreen(const GameView& view, Canvas& canvas);
void DrawWheelScreen(const GameView& view, Canvas& canvas);
void DrawLevelUpScreen(const GameView& view, Canvas& canvas);

} // namespace game
