#include "game/practice_game.h"
#include "hosts/web/page_title.h"

#include <gtest/gtest.h>

namespace {

using game::Screen;

struct TitleCase {
    const char* what;
    game::GameView view;
    const char* title;
};

game::GameView ViewOf(Screen screen, int wallet) {
    game::GameView view;
    view.screen = screen;
    view.wallet = wallet;
    return view;
}

// The title carries the state a test follows, and nothing that moves with the clock.
TEST(PageTitle, NamesTheGameAndTheStateOfEachScreen) {
    game::GameView shop = ViewOf(Screen::CardShop, 15);
    shop.pickedTile = 2;
    shop.boosterBought = true;
    game::GameView playing = ViewOf(Screen::Playing, 20);
    playing.spinsLeft = 9;
    playing.score = 120;
    playing.reel = {game::ReelSymbol{game::SymbolKind::Number, 7},
                    game::ReelSymbol{game::SymbolKind::Joker, 0}, game::ReelSymbol{},
                    game::ReelSymbol{game::SymbolKind::Number, 52},
                    game::ReelSymbol{game::SymbolKind::SuperJoker, 0}};
    playing.clockMs = 123456;
    playing.symbolMsLeft = 3200;
    game::GameView rolling = playing;
    rolling.rolling = true;
    game::GameView over = ViewOf(Screen::GameOver, 23);
    over.score = 340;
    over.tokensWon = 3;
    game::GameView paid = ViewOf(Screen::BonusWheel, 28);
    paid.wheelDone = true;
    paid.wheelPrize = 5;
    game::GameView turning = ViewOf(Screen::BonusWheel, 20);
    turning.offer = game::WheelOffer::Paid;
    turning.wheelSpinning = true;
    turning.wheelAngle = 900;
    game::GameView offered = ViewOf(Screen::BonusWheel, 20);
    offered.offer = game::WheelOffer::Free;
    game::GameView level = ViewOf(Screen::LevelUp, 27);
    level.level = 2;

    const TitleCase cases[] = {
        {"welcome", ViewOf(Screen::Welcome, 20), "Tumbra Quarn - screen 1 - wallet 20"},
        {"room", ViewOf(Screen::Room, 20), "Tumbra Quarn - screen 2 - wallet 20"},
        {"shop, nothing picked", ViewOf(Screen::CardShop, 20),
         "Tumbra Quarn - screen 3 - wallet 20 - no card"},
        {"shop, card and booster", shop, "Tumbra Quarn - screen 3 - wallet 15 - card 3 - booster"},
        {"reel shown", playing,
         "Tumbra Quarn - screen 4 - wallet 20 - spins 9 - score 120 - reel 7 J - 52 S"},
        {"reel rolling", rolling,
         "Tumbra Quarn - screen 4 - wallet 20 - spins 9 - score 120 - reel rolling"},
        {"game over", over, "Tumbra Quarn - screen 5 - wallet 23 - score 340 - tokens 3"},
        {"wheel offered", offered, "Tumbra Quarn - screen 6 - wallet 20 - wheel free spin"},
        {"wheel turning", turning, "Tumbra Quarn - screen 6 - wallet 20 - wheel turning"},
        {"wheel paid", paid, "Tumbra Quarn - screen 6 - wallet 28 - wheel prize 5"},
        {"wheel without spin", ViewOf(Screen::BonusWheel, 1),
         "Tumbra Quarn - screen 6 - wallet 1 - wheel no spin"},
        {"level up", level, "Tumbra Quarn - screen 7 - wallet 27 - level 2"},
    };
    for (const TitleCase& c : cases) {
        EXPECT_EQ(web::PageTitle(c.view), c.title) << c.what;
    }
}

// The title follows a real game: it changes when the reel stops, and not while time passes
// without an event.
TEST(PageTitle, FollowsAGameButNotItsClock) {
    game::PracticeGame game(7);
    game.Click(game::kPlayNowButton.left + 5, game::kPlayNowButton.top + 5);
    game.Click(game::kEnterButton.left + 5, game::kEnterButton.top + 5);
    game.Click(game::kGoButton.left + 5, game::kGoButton.top + 5);
    game.Click(game::kSpinButton.left + 5, game::kSpinButton.top + 5);
    const std::string rolling = web::PageTitle(game.View());
    EXPECT_NE(rolling.find("spins 9 - score 0 - reel rolling"), std::string::npos) << rolling;
    game.Advance(game::PracticeGame::kRollMs);
    const std::string stopped = web::PageTitle(game.View());
    EXPECT_EQ(stopped.find("rolling"), std::string::npos) << stopped;
    game.Advance(100);
    EXPECT_EQ(web::PageTitle(game.View()), stopped);
}

} // namespace
