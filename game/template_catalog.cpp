#include "game/template_catalog.h"

#include "game/card.h"
#include "game/random.h"

#include <array>

namespace game {

namespace {

constexpr int kWX = kWheelAnchor.x;
constexpr int kWY = kWheelAnchor.y;

constexpr std::array<TemplateCut, 30> kCuts = {{
    // Screen 1: the panel's corner and the START button's face.
    {994, 23, 23, Scene::Welcome, kWelcomePanel.left, kWelcomePanel.top, 0},
    {995, 33, 28, Scene::Welcome, kPlayNowButton.left + 4, kPlayNowButton.top, 25},
    // Screen 2: the room's corner seal and the ENTER button's gloss in both rooms.
    {189, 19, 18, Scene::RoomSkyline, kRoomAnchor.x - 9, kRoomAnchor.y - 9, 0},
    {190, 19, 30, Scene::RoomSkyline, kEnterButton.left + 3, kEnterButton.top + 2, 25},
    {191, 19, 30, Scene::RoomLagoon, kEnterButton.left + 3, kEnterButton.top + 2, 25},
    // Screen 3: the badge, the tiles' title bars, the booster's edge and GO's bar.
    {182, 18, 19, Scene::ShopOpen, kShopAnchor.x - 9, kShopAnchor.y - 9, 25},
    {185, 48, 9, Scene::ShopOpen, ShopTileBar(0).x - 24, ShopTileBar(0).y - 4, 25},
    {186, 48, 9, Scene::ShopOpenLagoon, ShopTileBar(0).x - 24, ShopTileBar(0).y - 4, 25},
    {187, 21, 9, Scene::ShopOpen, kBoosterBar.x - 10, kBoosterBar.y - 4, 25},
    {183, 30, 7, Scene::ShopOpen, (kGoButton.left + kGoButton.right) / 2 - 15, kGoButton.top + 8,
     25},
    {184, 30, 7, Scene::ShopPicked, (kGoButton.left + kGoButton.right) / 2 - 15, kGoButton.top + 8,
     25},
    // Screen 4: the reel's gem, the spin control, the jokers and the stripe marks.
    {157, 13, 13, Scene::PlayingWithSymbols, kPlayAnchor.x - 6, kPlayAnchor.y - 6, 25},
    {175, 16, 9, Scene::PlayingWithSymbols, kSpinButton.left + 53, kSpinButton.top + 2, 25},
    {176, 12, 14, Scene::PlayingEmptyReel, kSpinButton.left + 57, kSpinButton.top + 2, 25},
    {192, 13, 6, Scene::PlayingWithSymbols, (SlotBox(1).left + SlotBox(1).right) / 2 - 6,
     (SlotBox(1).top + SlotBox(1).bottom) / 2 - 13, 25},
    {193, 13, 5, Scene::PlayingWithSymbols, (SlotBox(3).left + SlotBox(3).right) / 2 - 6,
     (SlotBox(3).top + SlotBox(3).bottom) / 2 - 13, 25},
    {194, 12, 3, Scene::PlayingWithSymbols, StripeMarkBox(0).left, StripeMarkBox(0).top, 25},
    {195, 12, 3, Scene::PlayingWithSymbols, StripeMarkBox(1).left, StripeMarkBox(1).top, 25},
    // Screen 5: the left end of NEXT GAME in its three shades.
    {998, 7, 23, Scene::GameOverNoTumbra, kOverAnchor.x - 3, kOverAnchor.y - 11, 35},
    {997, 6, 25, Scene::GameOverSomeTumbras, kOverAnchor.x - 3, kOverAnchor.y - 12, 35},
    {996, 7, 25, Scene::GameOverManyTumbras, kOverAnchor.x - 3, kOverAnchor.y - 12, 35},
    // Screen 6: the wheel button's icon, the gift icon, the lamp, PLAY and the labels.
    {171, 18, 18, Scene::WheelFreeSpin, kWX - 9, kWY - 9, 25},
    {196, 19, 19, Scene::WheelFreeSpin, kGiftIcon.x - 9, kGiftIcon.y - 9, 25},
    {172, 6, 17, Scene::WheelPaidOut, kWX + 129, kWY - 6, 25},
    {181, 39, 15, Scene::WheelPaidSpin, kWX + 192, kWY - 6, 25},
    {177, 37, 11, Scene::WheelPaidSpin, kWX + 15, kWY - 5, 25},
    {178, 37, 13, Scene::WheelFreeSpin, kWX + 22, kWY - 6, 25},
    // Screen 7: CONTINUE in its two shades.
    {173, 12, 27, Scene::LevelUpOdd, kContinueButton.left + 2, kContinueButton.top, 25},
    {174, 12, 27, Scene::LevelUpEven, kContinueButton.left + 2, kContinueButton.top, 25},
    // The site's home icon, on every screen.
    {988, 23, 23, Scene::Welcome, kHomeIcon.left, kHomeIcon.top, 25},
}};

GameView PlayingView(bool withSymbols) {
    GameView view;
    view.screen = Screen::Playing;
    view.wallet = 20;
    SeededRandom random(4);
    view.card = DealCard(random);
    for (int cell : {0, 6, 7, 12, 13, 19, 21}) {
        view.card.marked[static_cast<std::size_t>(cell)] = true;
    }
    view.spinEnabled = true;
    view.spinsLeft = 6;
    view.score = 270;
    view.tumbras = 1;
    view.tokensWon = 1;
    if (withSymbols) {
        view.reel = {ReelSymbol{SymbolKind::Number, view.card.numbers[5]},
                     ReelSymbol{SymbolKind::Joker, 0}, ReelSymbol{SymbolKind::Number, 38},
                     ReelSymbol{SymbolKind::SuperJoker, 0}, ReelSymbol{SymbolKind::Blank, 0}};
        view.symbolMsLeft = 3200;
        view.stripes = {StripeKind::Red, StripeKind::Blue, StripeKind::None, StripeKind::None,
                        StripeKind::None};
    }
    return view;
}

GameView GameOverView(int tumbras) {
    GameView view;
    view.screen = Screen::GameOver;
    view.wallet = 31;
    view.score = 480 + 350 * tumbras;
    view.tumbras = tumbras;
    view.tokensWon = tumbras + (tumbras >= 3 ? 2 : 0);
    view.gamesPlayed = 1;
    return view;
}

GameView WheelView(WheelOffer offer, bool done) {
    GameView view;
    view.screen = Screen::BonusWheel;
    view.wallet = 24;
    view.offer = offer;
    view.wheelDone = done;
    view.wheelPrize = done ? 5 : 0;
    view.wheelAngle = done ? 4680 : 0;
    return view;
}

} // namespace

std::span<const TemplateCut> TemplateCuts() {
    return kCuts;
}

GameView SceneView(Scene scene) {
    GameView view;
    view.wallet = 20;
    switch (scene) {
    case Scene::Welcome:
        break;
    case Scene::RoomSkyline:
    case Scene::RoomLagoon:
        view.screen = Screen::Room;
        view.roomIndex = scene == Scene::RoomLagoon ? 1 : 0;
        break;
    case Scene::ShopOpen:
    case Scene::ShopPicked:
    case Scene::ShopOpenLagoon: {
        view.screen = Screen::CardShop;
        view.roomIndex = scene == Scene::ShopOpenLagoon ? 1 : 0;
        SeededRandom random(7);
        for (CardCells& card : view.shopCards) {
            card = DealCard(random);
        }
        view.tilesShown = scene != Scene::ShopPicked;
        view.pickedTile = view.tilesShown ? -1 : 2;
        break;
    }
    case Scene::PlayingWithSymbols:
        return PlayingView(true);
    case Scene::PlayingEmptyReel:
        return PlayingView(false);
    case Scene::GameOverNoTumbra:
        return GameOverView(0);
    case Scene::GameOverSomeTumbras:
        return GameOverView(2);
    case Scene::GameOverManyTumbras:
        return GameOverView(4);
    case Scene::WheelFreeSpin:
        return WheelView(WheelOffer::Free, false);
    case Scene::WheelPaidSpin:
        return WheelView(WheelOffer::Paid, false);
    case Scene::WheelPaidOut:
        return WheelView(WheelOffer::Free, true);
    case Scene::LevelUpOdd:
    case Scene::LevelUpEven:
        view.screen = Screen::LevelUp;
        view.level = scene == Scene::LevelUpOdd ? 3 : 2;
        view.levelBonus = 2 * view.level;
        break;
    }
    return view;
}

} // namespace game
