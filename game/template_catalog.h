#pragma once

#include "game/game_view.h"
#include "game/layout.h"

#include <span>

namespace game {

// The situations of the game from which the template pictures are cut.
enum class Scene {
    Welcome,
    RoomSkyline,
    RoomLagoon,
    ShopOpen,
    ShopPicked,
    ShopOpenLagoon,
    PlayingWithSymbols,
    PlayingEmptyReel,
    GameOverNoTumbra,
    GameOverSomeTumbras,
    GameOverManyTumbras,
    WheelFreeSpin,
    WheelPaidSpin,
    WheelPaidOut,
    LevelUpOdd,
    LevelUpEven,
};
constexpr int kSceneCount = static_cast<int>(Scene::LevelUpEven) + 1;

// Where one template picture is cut from the game: its number, its size, the scene, the
// top-left corner of the cut in content coordinates, and the colour tolerance with which a
// reader searches for it.
struct TemplateCut {
    int number;
    int width;
    int height;
    Scene scene;
    int left;
    int top;
    int tolerance;
};

std::span<const TemplateCut> TemplateCuts();

// The state of the game in a scene.
GameView SceneView(Scene scene);

// The centre of a cut, as a search reports it: (left + w / 2, top + h / 2).
constexpr Spot CutCentre(const TemplateCut& cut) {
    return {cut.left + cut.width / 2, cut.top + cut.height / 2};
}

} // namespace game
