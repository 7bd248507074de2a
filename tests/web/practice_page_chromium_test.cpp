// The practice game's web page in a real Chromium on a private Xvfb display with openbox: the
// canvas that Chromium draws equals, pixel for pixel, the frame that the game renders natively
// for the same seed and the same clicks, on every screen of two whole games played with XTest
// clicks. Each screen as Chromium drew it is saved as a PNG file for a person to look at, and
// `tolvin-probe screen` reads from a picture of the window what the game holds.

#include "tests/web/chromium_page_fixture.h"
#include "tests/web/png_file.h"

namespace {

using webtest::Centre;

constexpr std::uint64_t kSeed = 20261213;

class PracticePageInChromium : public webtest::ChromiumPageTest {
protected:
    PracticePageInChromium() : ChromiumPageTest(kSeed, "page") {}

    // Plays the game on screen 4 to its end: marks every cell a symbol allows, turns the first
    // stripe mark into a spin, spins while spins are left, then lets the last symbols vanish.
    // Frames are compared only while the reel is idle, as the countdown bar under the symbols
    // moves with the clock: the card after the third spin, the first stripe mark. The reel's
    // first symbols are saved as a picture only.
    void PlayOutGame(const std::string& label) {
        int spins = 0;
        bool cardShown = false;
        bool stripeUsed = false;
        while (game_.CurrentScreen() == game::Screen::Playing) {
            const game::GameView& view = game_.View();
            const int cell = game::FirstMarkableCell(view);
            if (cell >= 0) {
                ASSERT_NO_FATAL_FAILURE(Click(Centre(game::CellBox(cell))));
                ASSERT_NO_FATAL_FAILURE(ExpectSameState());
                continue;
            }
            const bool stripeOffered = !stripeUsed && view.stripes[0] != game::StripeKind::None;
            if ((spins == 3 && !cardShown) || stripeOffered) {
                ASSERT_NO_FATAL_FAILURE(LetSymbolsVanish());
                if (spins == 3 && !cardShown) {
                    cardShown = true;
                    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame(label + "-card-marked"));
                }
                if (stripeOffered) {
                    stripeUsed = true;
                    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame(label + "-stripe-mark"));
                    ASSERT_NO_FATAL_FAILURE(Click(Centre(game::StripeMarkClickArea(0))));
                    ASSERT_NO_FATAL_FAILURE(ExpectSameState());
                }
                continue;
            }
            if (view.spinEnabled) {
                ASSERT_NO_FATAL_FAILURE(Click(Centre(game::kSpinButton)));
                game_.Advance(game::PracticeGame::kRollMs);
                ASSERT_NO_FATAL_FAILURE(ExpectSameState());
                if (++spins == 1) {
                    SaveOnly(label + "-reel");
                }
                continue;
            }
            game_.Advance(game::PracticeGame::kSymbolLifetimeMs + game::PracticeGame::kEndDelayMs);
            ASSERT_NO_FATAL_FAILURE(ExpectSameState());
        }
    }

    // Waits for the symbols left on the reel to vanish. The native game's clock stands where
    // the reel stopped: the last spin's roll is the last time it was moved on.
    void LetSymbolsVanish() {
        if (!game::ReelEmpty(game_.View())) {
            game_.Advance(game::PracticeGame::kSymbolLifetimeMs);
            ASSERT_NO_FATAL_FAILURE(ExpectSameState());
        }
    }
};

TEST_F(PracticePageInChromium, CanvasEqualsTheNativeFrameOnEveryScreen) {
    // The whole window once, with openbox's frame, as a user sees it.
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    ASSERT_NO_FATAL_FAILURE(ExpectSameState());
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("welcome"));
    ASSERT_TRUE(window_->CaptureWindow(width, height, pixels));
    EXPECT_TRUE(webtest::WritePng((shots_ / "window.png").string(), width, height, pixels));

    // Game 1: welcome, room, shop with a card picked, the game, game over, the bonus wheel.
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kPlayNowButton), "room"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kEnterButton), "card-shop"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::ShopTile(2)), "card-picked"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kGoButton), "game-1"));
    ASSERT_NO_FATAL_FAILURE(PlayOutGame("game-1"));
    ASSERT_EQ(game_.CurrentScreen(), game::Screen::GameOver);
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("game-1-over"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kNextGameButton), "bonus-wheel"));
    ASSERT_EQ(game_.CurrentScreen(), game::Screen::BonusWheel);
    ASSERT_NO_FATAL_FAILURE(Hover(Centre(game::kWheelHoverArea)));
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("bonus-wheel-tooltip"));
    ASSERT_TRUE(game::WheelButtonShown(game_.View()));
    ASSERT_NO_FATAL_FAILURE(Click(Centre(game::kWheelButton)));
    game_.Advance(game::PracticeGame::kWheelSpinMs);
    ASSERT_NO_FATAL_FAILURE(ExpectSameState());
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("bonus-wheel-paid"));

    // Game 2: the shop again with the booster bought, the game, game over, level up, and round
    // to the welcome screen and the other room.
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kWheelPlayButton), "card-shop-again"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kBoosterTile), "booster-bought"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kGoButton), "game-2"));
    ASSERT_NO_FATAL_FAILURE(PlayOutGame("game-2"));
    ASSERT_EQ(game_.CurrentScreen(), game::Screen::GameOver);
    ASSERT_NO_FATAL_FAILURE(ExpectSameFrame("game-2-over"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kNextGameButton), "level-up"));
    ASSERT_EQ(game_.CurrentScreen(), game::Screen::LevelUp);
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kContinueButton), "welcome-again"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kPlayNowButton), "room-lagoon"));
    ASSERT_NO_FATAL_FAILURE(ClickAndExpect(Centre(game::kEnterButton), "card-shop-lagoon"));
    EXPECT_TRUE(chromium_->Running()) << "Chromium ended during the games";
}

} // namespace
