#include "game/renderer.h"

#include "game/render_parts.h"

namespace game {

void RenderView(const GameView& view, Canvas& canvas) {
    DrawPage(view, canvas);
    switch (view.screen) {
    case Screen::Welcome:
        DrawWelcomeScreen(view, canvas);
        break;
    case Screen::Room:
        DrawRoomScreen(view, canvas);
        break;
    case Screen::CardShop:
        DrawShopScreen(view, canvas);
        break;
    case Screen::Playing:
        DrawPlayingScreen(view, canvas);
        break;
    case Screen::GameOver:
        DrawGameOverScreen(view, canvas);
        break;
    case Screen::BonusWheel:
        DrawWheelScreen(view, canvas);
        break;
    case Screen::LevelUp:
        DrawLevelUpScreen(view, canvas);
        break;
    }
}

} // namespace game
